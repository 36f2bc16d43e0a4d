// The browser pass's step for the smallest texts: on a landscape phone 812 x 375 CSS
// pixels (an iPhone held sideways) every screen that draws text is opened, in Japanese
// and in English, and every label the game draws there (the page's tpQuery() lists them
// with their font sizes, boxes and the room their lines take) must be at least 12 CSS
// pixels and keep its lines inside its box.
//   textSizes(browser, url, helpers): helpers are browser_pass.mjs's own
//   (phone, query, until, drag, screenshot, check, noConsoleErrors).

const kSmallest = 12;  // CSS pixels
const kPhone = { width: 812, height: 375, ratio: 3 };
// A label's lines may reach this far past its box before they count as overflowing
// (rounding of the page's coordinates).
const kSlack = 1;

// Runs in the page before its scripts, once per tab: a save file where an earlier build
// kept it (the game moves it into its database at the start).
const seeded = (values) => `if (!sessionStorage.getItem('seeded')) {
    sessionStorage.setItem('seeded', '1');
    localStorage.setItem('trainpuzzle/save.json', ${JSON.stringify(JSON.stringify({ format: 'trainpuzzle-save', version: 1, values }))});
  }`;

export async function textSizes(browser, url, h) {
  const { phone, query, until, drag, screenshot, check, noConsoleErrors } = h;
  const smallest = {};

  // Holds what is drawn now to the size and the box; `where` names the screen.
  async function measure(s, lang, where) {
    const q = await query(s.page);
    const labels = q.labels || [];
    const tag = `text sizes (${lang}) ${where}`;
    check(labels.length > 0, `${tag}: the page lists the drawn labels (${labels.length})`);
    const small = labels.filter((l) => l.px < kSmallest);
    const over = labels.filter((l) => l.ink[0] > l.box[2] + kSlack || l.ink[1] > l.box[3] + kSlack);
    const show = (l) => `"${l.text.replace(/\n/g, ' ').slice(0, 24)}" ${l.px.toFixed(1)}`;
    check(small.length === 0, `${tag}: every text is at least ${kSmallest} CSS px` +
          (small.length ? ` (smaller: ${small.map(show).join(', ')})` : ''));
    check(over.length === 0, `${tag}: every text stays inside its box` +
          (over.length ? ` (over: ${over.map((l) => `${show(l)} px, ${l.ink.map((v) => v.toFixed(1)).join('x')} in ${l.box[2].toFixed(1)}x${l.box[3].toFixed(1)}`).join('; ')})` : ''));
    for (const l of labels)
      if (!smallest[lang] || l.px < smallest[lang].px) smallest[lang] = { px: l.px, text: l.text, where };
    await screenshot(s.page, `text_${lang}_${where.replace(/[^a-z0-9]+/g, '_')}.png`);
    return q;
  }

  // Taps the named control (or the first whose name starts with `name` and "*") where a
  // finger reaches it; the pop-in then settles.
  const named = (name) => (b) => (name.endsWith('*') ? b.name.startsWith(name.slice(0, -1)) : b.name === name) &&
                                 b.reachable !== false;
  async function tap(s, name, settle = 900) {
    const q = await until(s.page, `the control ${name}`, (q) => q.buttons.some(named(name)));
    const b = q.buttons.find(named(name));
    await s.page.touchscreen.tap(b.at[0], b.at[1]);
    await s.page.waitForTimeout(settle);
  }
  const shows = (name) => (q) => q.buttons.some(named(name));

  async function open(lang, init) {
    const s = await phone(browser, lang === 'ja' ? 'ja-JP' : 'en-US', init, kPhone);
    await s.page.goto(url);
    await until(s.page, 'the first frame', (q) => q.frames >= 1);
    await s.page.evaluate(() => window.tpReleaseFrames());
    await until(s.page, 'the title scene', (q) => q.scene === 'TitleScene' && !q.loading && shows('start_btn*')(q));
    await s.page.waitForFunction(() => !document.getElementById('loading'), null, { timeout: 5000 }).catch(() => {});
    await s.page.waitForTimeout(900);
    return s;
  }

  async function toBoard(s) {
    await tap(s, 'start_btn*', 0);
    await until(s.page, 'the main scene', (q) => q.scene === 'MainScene' && !q.loading && q.board);
    await s.page.waitForTimeout(1200);
  }

  for (const lang of ['ja', 'en']) {
    // The way a player goes on the first start of a day.
    const s = await open(lang);
    await measure(s, lang, 'title');
    await tap(s, 'SET_btn');
    await measure(s, lang, 'title menu');
    await tap(s, 'close_btn');
    // Another tab of the game says so at the top of its screen.
    const other = await s.context.newPage();
    await other.goto(url);
    await until(other, 'the other tab\'s notice', (q) => q.buttons.some((b) => /notice/i.test(b.name)) &&
                                                    q.labels && q.labels.length > 1, 15000)
      .then(async () => { await other.waitForTimeout(900); await measure({ page: other }, lang, 'other tab notice'); },
            (e) => check(false, `text sizes (${lang}): ${e.message}`));
    await other.close();

    await toBoard(s);
    let q = await query(s.page);
    if (shows('close_btn')(q)) {
      await measure(s, lang, 'how-to page');
      await tap(s, 'close_btn', 300);
      q = await until(s.page, 'the interstitial', shows('AdCloseButton'), 3000).catch(() => q);
    }
    if (shows('AdCloseButton')(q)) {
      await s.page.waitForTimeout(300);
      await measure(s, lang, 'interstitial');
      await tap(s, 'AdCloseButton');
    }
    await measure(s, lang, 'main scene');
    await tap(s, 'notice_btn');
    await measure(s, lang, 'notice');
    await tap(s, 'Chuui');
    await tap(s, 'SET_btn');
    await measure(s, lang, 'main menu');
    await tap(s, 'Set_BTN_btn');
    await measure(s, lang, 'main menu, count fixed');
    await tap(s, 'SET_menu_reset_btn');
    await measure(s, lang, 'reset confirmation');
    q = await query(s.page);
    const cancel = q.buttons.find((b) => b.target && b.reachable && b.name !== 'comp_reset_BTN');
    if (cancel) await tap(s, cancel.name);
    await tap(s, 'SET_btn');
    await tap(s, 'Review_btn');
    await measure(s, lang, 'rating dialog');
    q = await query(s.page);
    const closeRating = q.buttons.find((b) => b.target && b.reachable && /close|later|no/i.test(b.name));
    if (closeRating) await tap(s, closeRating.name);
    await s.context.setOffline(true);
    await until(s.page, 'the network alert', (q) => q.buttons.some((b) => b.name === 'netAlt') ||
                                                 q.texts.some((t) => /ネットワーク|network/i.test(t)), 5000)
      .then(async () => { await s.page.waitForTimeout(900); await measure(s, lang, 'network alert'); },
            (e) => check(false, `text sizes (${lang}): ${e.message}`));
    await s.context.setOffline(false);
    await noConsoleErrors(s, `text sizes (${lang})`);
    await s.context.close();

    // A player in the EEA at the last stage but one: the consent form, then the clear that
    // reaches the level cap and its notice.
    const eea = await open(lang, `window.tpSettings = { consent_region: 'eea' }; ${seeded({
      clear_count_save: { type: 'int', value: 230 }, level_save: { type: 'int', value: 8 } })}`);
    await toBoard(eea);
    await until(eea.page, 'the consent form', shows('ConsentAccept'), 8000)
      .then(async () => { await eea.page.waitForTimeout(600); await measure(eea, lang, 'consent form'); await tap(eea, 'ConsentAccept'); },
            (e) => check(false, `text sizes (${lang}): ${e.message}`));
    // Whatever else covers the board goes the way a player closes it.
    for (let i = 0; i < 6; i++) {
      q = await query(eea.page);
      const close = q.buttons.find((b) => b.reachable && /close/i.test(b.name));
      if (!close || !q.board.popup_on && !shows('AdCloseButton')(q)) break;
      await tap(eea, close.name);
    }
    q = await query(eea.page);
    for (let drags = 0; !(q.board.sorotta_on && q.board.solved) && drags < 40 && q.board.next; drags++) {
      await drag(eea, q.board.next.from, q.board.next.to);
      await eea.page.waitForTimeout(120);
      q = await query(eea.page);
    }
    await until(eea.page, 'the level-cap notice', (q) => q.buttons.some((b) => b.name === 'close_btn' && b.reachable) &&
                                                     q.texts.length > 0 && Number(q.clear_count) === 231, 8000)
      .then(async () => { await eea.page.waitForTimeout(900); await measure(eea, lang, 'level-cap notice'); },
            (e) => check(false, `text sizes (${lang}): ${e.message}`));
    // In the EEA the settings menu holds the consent entry too.
    await tap(eea, 'close_btn');
    await tap(eea, 'SET_btn');
    await measure(eea, lang, 'main menu with the consent entry');
    await noConsoleErrors(eea, `text sizes (${lang}, EEA)`);
    await eea.context.close();
  }
  for (const [lang, l] of Object.entries(smallest))
    console.log(`     smallest text (${lang}): ${l.px.toFixed(1)} CSS px, "${l.text.replace(/\n/g, ' ').slice(0, 40)}" on the ${l.where}`);
}
