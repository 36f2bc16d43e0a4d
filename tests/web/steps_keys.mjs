// The game played from the keyboard alone in a desktop browser (a 1280 x 720 window with a
// mouse, no touch), in Japanese and in English: Tab to the start button and Enter, the
// start-day how-to (whose text says the keys work here) and its interstitial answered with
// Enter, the cursor on the board, a lifted car put back with Escape, a mouse click hiding
// the cursor; in Japanese the whole first deal solved from the keys and the settings menu
// opened and closed with Tab and Space/Enter. Screenshots of the ring and the cursor in
// both languages. A phone's touch screen is no computer: the keyboard line stays off there.

const settle = (page, ms = 120) => page.waitForTimeout(ms);

// Tab until the ring stands on a control whose name starts with `name`.
async function focusOn(page, query, name) {
  for (let i = 0; i < 25; i++) {
    const q = await query(page);
    if (q.keys && q.keys.focused && q.keys.focused.startsWith(name)) return true;
    await page.keyboard.press('Tab');
    await settle(page);
  }
  return false;
}

// The keys that solve the board: for each home place in turn its car is carried along its
// row to the place's column and then up, one neighbour at a time, never through a place
// already put right. Places and cars as the page query gives them (page points).
function keysThatSolve(board, cursor) {
  const near = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1]) < 5;
  const carAt = board.homes.map((h) => board.cars.findIndex((c) => c && near(c, h)));
  const keys = [];
  const walk = (to) => {
    for (; Math.floor(cursor / 3) < Math.floor(to / 3); cursor += 3) keys.push('ArrowDown');
    for (; Math.floor(cursor / 3) > Math.floor(to / 3); cursor -= 3) keys.push('ArrowUp');
    for (; cursor % 3 < to % 3; cursor++) keys.push('ArrowRight');
    for (; cursor % 3 > to % 3; cursor--) keys.push('ArrowLeft');
  };
  const carry = (from, to, arrow) => {
    walk(from);
    keys.push('Enter', arrow, 'Space');
    [carAt[from], carAt[to]] = [carAt[to], carAt[from]];
    cursor = to;
  };
  for (let t = 0; t < 9; t++) {
    let s = carAt.indexOf(t);
    for (; s % 3 > t % 3; s--) carry(s, s - 1, 'ArrowLeft');
    for (; s % 3 < t % 3; s++) carry(s, s + 1, 'ArrowRight');
    for (; s > t; s -= 3) carry(s, s - 3, 'ArrowUp');
  }
  return keys;
}

async function onePlayer(browser, url, lang, { check, until, query, screenshot }) {
  const locale = lang === 'ja' ? 'ja-JP' : 'en-US';
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, locale });
  const page = await context.newPage();
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  const tag = `keys ${lang}`;
  try {
    await page.goto(url);
    await until(page, 'the title', (q) => q.scene === 'TitleScene' && !q.loading &&
                                          q.buttons.some((b) => b.name.startsWith('start_btn')));
    await page.waitForTimeout(500);
    check(await focusOn(page, query, 'start_btn'), `${tag}: Tab brings the ring to the start button`);
    await screenshot(page, `keys_title_${lang}.png`);
    await page.keyboard.press('Enter');
    await until(page, 'the main scene', (q) => q.scene === 'MainScene' && !q.loading && q.board);

    const howto = await until(page, 'the how-to with the ring on its close',
                              (q) => q.board.popup_on && q.keys.focused === 'close_btn', 8000);
    await page.waitForTimeout(800);  // popped in
    const line = lang === 'ja' ? 'キーボード' : 'Keyboard: arrow keys';
    check(howto.texts.some((t) => t.includes(line)), `${tag}: the how-to says the keyboard plays on a computer`);
    await screenshot(page, `keys_ring_${lang}.png`);
    await page.keyboard.press('Enter');
    await until(page, 'the how-to to close', (q) => !q.board.popup_on, 4000);
    const ad = await until(page, 'the ring on the interstitial\'s close',
                           (q) => q.keys.focused === 'AdCloseButton', 6000).catch(() => null);
    if (ad) {
      await page.keyboard.press('Enter');
      await until(page, 'the interstitial to close', (q) => !q.buttons.some((b) => b.name === 'AdInterstitial'), 4000);
    }
    let q = await until(page, 'the cursor on the board', (q) => q.keys.cursor !== null, 4000);
    check(q.keys.cursor === 0, `${tag}: the cursor starts on the top left place (${q.keys.cursor})`);
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('Space');
    await page.keyboard.press('ArrowRight');
    q = await until(page, 'a car lifted by the keys', (q) => q.keys.held && q.keys.cursor === 2, 3000);
    await page.waitForTimeout(200);
    await screenshot(page, `keys_cursor_${lang}.png`);
    await page.keyboard.press('Escape');
    q = await until(page, 'Escape to put it back', (q) => !q.keys.held, 3000);
    check(q.keys.cursor === 1 && !q.board.popup_on && q.scene === 'MainScene',
          `${tag}: Escape puts the lifted car back and closes nothing (cursor ${q.keys.cursor})`);
    const box = q.board.homes[8];
    await page.mouse.click(box[0] + 400, box[1] - 40);  // beside the board: nothing to press
    q = await until(page, 'the mouse to hide the cursor', (q) => q.keys.cursor === null, 3000);
    check(true, `${tag}: a mouse click hides the cursor`);
    await page.keyboard.press('ArrowLeft');  // shows it again, where it stood
    q = await until(page, 'the cursor back', (q) => q.keys.cursor !== null, 3000);
    check(q.keys.cursor === 1, `${tag}: the next key shows the cursor where it stood (${q.keys.cursor})`);

    if (lang === 'ja') {
      const before = Number(q.clear_count);
      for (const key of keysThatSolve(q.board, q.keys.cursor)) {
        await page.keyboard.press(key);
        await settle(page, 60);
      }
      q = await until(page, 'the deal solved from the keys', (q) => Number(q.clear_count) === before + 1, 6000);
      check(true, `${tag}: the deal is solved from the keys alone (stage ${q.clear_count})`);
      await until(page, 'the next deal', (q) => !q.board.sorotta_on, 8000);
      check(await focusOn(page, query, 'SET_btn'), `${tag}: Tab reaches the settings button`);
      await page.keyboard.press('Space');
      q = await until(page, 'the menu', (q) => q.buttons.some((b) => b.name === 'TOPIRO_btn') && q.board.popup_on, 4000);
      await page.waitForTimeout(800);
      check(await focusOn(page, query, 'close_btn'), `${tag}: Tab reaches the menu's close`);
      await page.keyboard.press('Enter');
      q = await until(page, 'the menu to close', (q) => !q.board.popup_on, 4000);
      check(!q.buttons.some((b) => b.name === 'TOPIRO_btn'), `${tag}: Enter on the menu's close closes it`);
    }
    check(errors.length === 0, `${tag}: no console error` + (errors.length ? ': ' + errors.join(' | ') : ''));
  } finally {
    await context.close();
  }
}

export async function keyboardPlay(browser, url, helpers) {
  for (const lang of ['ja', 'en']) await onePlayer(browser, url, lang, helpers);
  // A phone held sideways has no hovering pointer: the page tells the game there is no keyboard.
  const phone = await browser.newContext({ viewport: { width: 844, height: 390 }, isMobile: true, hasTouch: true });
  try {
    const page = await phone.newPage();
    await page.goto(url);
    const computer = await page.evaluate(() => matchMedia('(any-hover: hover) and (any-pointer: fine)').matches);
    helpers.check(!computer, 'keys: a touch-only phone is not taken for a computer with a keyboard');
  } finally {
    await phone.close();
  }
}
