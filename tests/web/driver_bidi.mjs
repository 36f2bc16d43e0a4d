// The browser driver over WebDriver BiDi, for Firefox (Gecko) through npm puppeteer-core
// and Debian's firefox-esr. What running it here taught:
// - Headless Firefox has no WebGL on this kind of machine: it runs headful under Xvfb.
// - BiDi touch actions need the preference dom.w3c_touch_events.enabled.
// - Without an audio device AudioContext.resume() never settles, and no sound plays: the
//   pass starts a PulseAudio server of its own with a null sink (see engine_pass.mjs).
// - The tab Firefox opens by itself refuses full screen under automation; a tab made
//   with browser.newPage() grants it, and real full screen resizes the page (the game's
//   first tap asks for it), which Chromium's emulated phone never does.
// - The language is the preference intl.accept_languages (navigator.languages).
import puppeteer from 'puppeteer-core';

export function bidiDriver(env) {
  const launched = [];
  return {
    name: 'firefox',
    touch: true,
    realFullScreen: true,
    async open(lang) {
      const browser = await puppeteer.launch({
        browser: 'firefox', protocol: 'webDriverBiDi', executablePath: process.env.TP_FIREFOX || '/usr/bin/firefox-esr',
        headless: false, env, args: ['--width=1000', '--height=600'],
        extraPrefsFirefox: {
          'dom.w3c_touch_events.enabled': 1,
          'intl.accept_languages': lang === 'ja' ? 'ja-JP, ja' : 'en-US, en',
          'full-screen-api.warning.timeout': 0,
          'full-screen-api.transition-duration.enter': '0 0',
          'full-screen-api.transition-duration.leave': '0 0',
        },
      });
      launched.push(browser);
      const tab = await wrap(browser, await browser.newPage());
      for (const p of await browser.pages()) if (p !== tab.page) await p.close().catch(() => {});
      tab.closeAll = () => browser.close();
      return tab;
    },
    async close() { for (const b of launched) await b.close().catch(() => {}); },
  };
}

async function wrap(browser, page) {
  const log = { errors: [], lines: [] };
  page.on('console', (m) => (m.type() === 'error' ? log.errors : log.lines).push(m.text()));
  page.on('pageerror', (e) => log.errors.push(String(e)));
  const requests = [];
  page.on('request', (r) => requests.push(r.url()));
  // No emulated viewport: it would keep the page's size through full screen.
  // One finger's whole gesture in one action list. (Not puppeteer's touchscreen: the
  // altitudeAngle it sends makes Gecko refuse every touch with NS_ERROR_ILLEGAL_VALUE;
  // and Gecko takes touches at whole pixels only.)
  const at = (x, y, duration = 0) => ({ type: 'pointerMove', x: Math.round(x), y: Math.round(y), duration });
  const down = { type: 'pointerDown', button: 0, width: 1, height: 1, pressure: 0.5 };
  const up = { type: 'pointerUp', button: 0 };
  const touch = (actions) => page.mainFrame().browsingContext.performActions([
    { type: 'pointer', id: 'finger', parameters: { pointerType: 'touch' }, actions },
  ]);
  return {
    page,
    goto: (url) => page.goto(url),
    reload: () => page.reload(),
    url: () => page.url(),
    eval: (fn, arg) => page.evaluate(fn, arg),
    wait: (ms) => new Promise((r) => setTimeout(r, ms)),
    log: async () => log,
    tap: (x, y) => touch([at(x, y), down, { type: 'pause', duration: 40 }, up]),
    drag: (from, to) => touch([at(...from), down, { type: 'pause', duration: 40 },
                               ...[1, 2, 3, 4, 5].map((i) => at(from[0] + (to[0] - from[0]) * i / 5, from[1] + (to[1] - from[1]) * i / 5, 30)),
                               up]),
    key: (name) => page.keyboard.press(name),
    screenshot: () => page.screenshot(),
    requests: () => requests,
    // An emulated viewport, from then on kept. Out of full screen first: asked in full
    // screen (the game's first tap asks for it), browsingContext.setViewport never answered.
    async resize(width, height) {
      await page.evaluate(() => document.fullscreenElement && document.exitFullscreen());
      await page.setViewport({ width, height });
    },
    newTab: async () => wrap(browser, await browser.newPage()),
    async away(ms) {
      const other = await browser.newPage();
      await new Promise((r) => setTimeout(r, ms));
      await other.close();
      await page.bringToFront();
    },
    close: () => page.close(),
  };
}
