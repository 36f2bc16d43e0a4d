// The browser driver over Playwright and Chromium, for the game walk (game_walk.mjs): a
// phone held sideways (844 x 390 CSS pixels at a pixel ratio of 3, touch only), its touches
// sent through the DevTools protocol. Every driver gives the same few calls: see
// game_walk.mjs for what each must do.

// `launch(lang)` starts a Chromium in that language (--accept-lang): a context's emulated
// locale reaches the page but not the service worker, which would keep the other
// language's pictures for the start without the network.
export function playwrightDriver(launch) {
  return {
    name: 'chromium',
    touch: true,
    realFullScreen: false,  // the emulated phone's viewport never resizes
    // Chromium starts a controlled visit's update check about a minute after the visit
    // opened (measured: 58 s, with or without a DevTools client attached).
    updateWithinMs: 90000,
    async open(lang) {
      const browser = await launch(lang);
      const context = await browser.newContext({
        viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
        locale: lang === 'ja' ? 'ja-JP' : 'en-US',
      });
      const tab = await wrap(context, await context.newPage());
      tab.closeAll = () => browser.close();
      return tab;
    },
    async close() {},
  };
}

async function wrap(context, page) {
  const log = { errors: [], lines: [] };
  page.on('console', (m) => (m.type() === 'error' ? log.errors : log.lines).push(m.text()));
  page.on('pageerror', (e) => log.errors.push(String(e)));
  const requests = [];
  page.on('request', (r) => requests.push(r.url()));
  const cdp = await context.newCDPSession(page);
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map(([x, y], i) => ({ x, y, id: i + 1, radiusX: 4, radiusY: 4, force: 1 })),
  });
  return {
    page,
    goto: (url) => page.goto(url),
    reload: () => page.reload(),
    url: () => page.url(),
    eval: (fn, arg) => page.evaluate(fn, arg),
    wait: (ms) => page.waitForTimeout(ms),
    log: async () => log,
    tap: (x, y) => page.touchscreen.tap(x, y),
    async drag(from, to) {
      await touch('touchStart', [from]);
      await page.waitForTimeout(40);
      for (let i = 1; i <= 5; i++) {
        await touch('touchMove', [[from[0] + (to[0] - from[0]) * i / 5, from[1] + (to[1] - from[1]) * i / 5]]);
        await page.waitForTimeout(30);
      }
      await touch('touchEnd', []);
    },
    key: (name) => page.keyboard.press(name),
    screenshot: () => page.screenshot(),
    requests: () => requests,
    resize: (width, height) => page.setViewportSize({ width, height }),
    offline: (on) => context.setOffline(on),
    safeArea: (insets) => cdp.send('Emulation.setSafeAreaInsetsOverride', { insets }),
    newTab: async () => wrap(context, await context.newPage()),
    close: () => page.close(),
  };
}
