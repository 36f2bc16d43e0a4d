// Three tabs of the game in one browser: the first owns the storage, the two others wait
// for it with their progress in memory. When the owner closes, the one waiting tab that
// gets the storage reloads and takes it over; the other goes on waiting, without a reload
// of its own and still saying that the game is open in another tab.
export async function waitingTabs(browser, url, { phone, toMainScene, until, check }) {
  const s = await phone(browser, 'en-US');
  await toMainScene(s, url, 'en', 'three tabs', false);
  const notice = (q) => q.texts.some((t) => t.includes('open in another tab'));
  const waiting = [];
  for (let i = 0; i < 2; i++) {
    const page = await s.context.newPage();
    const tab = { page, loads: 0 };
    page.on('load', () => { tab.loads++; });
    await page.goto(url);
    await until(page, `waiting tab ${i + 1}'s notice`, (q) => q.scene === 'TitleScene' && notice(q));
    waiting.push(tab);
  }
  await s.page.close();
  // Beyond the 10 s that a waiting tab holds the storage for a tab taking it over.
  await waiting[0].page.waitForTimeout(13000);
  const reloads = waiting.map((t) => t.loads - 1);
  check(reloads.filter((n) => n === 1).length === 1 && reloads.filter((n) => n === 0).length === 1,
        `three tabs: one waiting tab reloads when the owner closes, the other does not (reloads ${reloads})`);
  const states = [];
  for (const t of waiting) states.push(notice(await until(t.page, 'a title', (q) => q.scene === 'TitleScene')));
  const taker = reloads.indexOf(1);
  check(taker >= 0 && !states[taker] && states[1 - taker],
        'three tabs: the tab that reloaded owns the storage, the other still says the game is open in another tab');
  await s.context.close();
}
