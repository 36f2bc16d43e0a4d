// The browser pass's steps for a board left alone: its animation frames still run the
// game, but a frame that shows nothing new makes no WebGL call at all and the canvas
// keeps its picture; a touch paints the very next frames; a restored WebGL context and a
// tab shown again paint the unchanged board at once.
//   idlePainting(browser, url, helpers): helpers are browser_pass.mjs's own
//   (phone, toMainScene, query, until, touch, screenshot, check).

// Counts every call the page makes on a WebGL context (window.tpGlCalls).
const countGlCalls = `(() => {
  window.tpGlCalls = 0;
  const proto = WebGLRenderingContext.prototype;
  for (const name of Object.getOwnPropertyNames(proto)) {
    const d = Object.getOwnPropertyDescriptor(proto, name);
    if (!d || typeof d.value !== 'function' || name === 'constructor') continue;
    const f = d.value;
    proto[name] = function (...args) { window.tpGlCalls++; return f.apply(this, args); };
  }
})();`;

export async function idlePainting(browser, url, { phone, toMainScene, query, until, touch, screenshot, check }) {
  const s = await phone(browser, 'en-US', countGlCalls);
  try {
    await toMainScene(s, url, 'en', 'idle', false);
    // The closed pop-ups' last frames and the background's slide-in: until half a second
    // passes without a frame painted. Measured early: about 13 s into the scene the first
    // passing train may come on screen, and a moving train paints every frame.
    let calm = await query(s.page);
    for (let i = 0; i < 16; i++) {
      await s.page.waitForTimeout(500);
      const q = await query(s.page);
      const still = q.painted === calm.painted;
      calm = q;
      if (still) break;
    }
    const glBefore = await s.page.evaluate(() => window.tpGlCalls);
    await s.page.waitForTimeout(2500);
    const later = await query(s.page);
    const glCalls = await s.page.evaluate(() => window.tpGlCalls) - glBefore;
    const ran = later.frames - calm.frames;
    check(ran > 60, `idle: the game's frames run on while the board is left alone (${ran} in 2.5 s)`);
    check(later.painted === calm.painted && later.skipped - calm.skipped === ran,
          `idle: none of them is painted (${later.painted - calm.painted} painted, ${later.skipped - calm.skipped} skipped)`);
    check(glCalls === 0, `idle: the skipped frames make no WebGL call (${glCalls})`);
    await screenshot(s.page, 'main_idle_en.png');  // the canvas still shows the board

    // A finger on a car: the first frame after its move paints. (The game asked for that
    // frame before the move came, so its step runs before the callback asked for here.)
    const { from, to } = later.board.next;
    await s.page.evaluate(() => window.addEventListener('touchmove', () => {
      window.tpAtMove = window.tpQuery();
      requestAnimationFrame(() => { window.tpAfterMove = window.tpQuery(); });
    }, { capture: true, once: true }));
    await touch(s.cdp, 'touchStart', [from]);
    await touch(s.cdp, 'touchMove', [[(from[0] + to[0]) / 2, (from[1] + to[1]) / 2]]);
    await s.page.waitForFunction(() => window.tpAfterMove !== undefined, null, { timeout: 5000 });
    const [atMove, next] = await s.page.evaluate(() => [window.tpAtMove, window.tpAfterMove]);
    check(next.frames === atMove.frames + 1 && next.painted === atMove.painted + 1,
          `idle: the frame after a finger's move paints (${next.painted - atMove.painted} painted in ${next.frames - atMove.frames} frames)`);
    await touch(s.cdp, 'touchEnd', []);
    await s.page.waitForTimeout(1500);

    // A restored context has lost what the canvas showed: the unchanged board paints again.
    const rested = await query(s.page);
    await s.page.evaluate(() => {
      window.tpLose = document.getElementById('canvas').getContext('webgl').getExtension('WEBGL_lose_context');
      window.tpLose.loseContext();
    });
    await s.page.waitForTimeout(200);
    await s.page.evaluate(() => window.tpLose.restoreContext());
    const restored = await until(s.page, 'frames after the restore', (q) => q.frames > rested.frames + 10, 5000);
    check(restored.painted > rested.painted, `idle: a restored context paints the board again (${restored.painted - rested.painted} painted)`);

    // So does a tab shown again, told as a phone's browser tells it.
    await s.page.waitForTimeout(1500);
    const setHidden = (hidden) => s.page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    const shown = await query(s.page);
    await setHidden(true);
    await s.page.waitForTimeout(300);
    await setHidden(false);
    const back = await until(s.page, 'frames after the tab is shown', (q) => q.frames > shown.frames + 10, 5000);
    check(back.painted > shown.painted, `idle: a tab shown again paints the board again (${back.painted - shown.painted} painted)`);
    check(s.log.errors.length === 0, 'idle: no console error' + (s.log.errors.length ? ': ' + s.log.errors.join(' | ') : ''));
  } finally {
    await s.context.close();
  }
}
