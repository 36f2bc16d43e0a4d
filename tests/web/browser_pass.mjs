// The browser pass: the web build played in headless Chromium on a phone-sized landscape
// screen with touch. One whole way in Japanese (intro, title, the start button touched,
// the first deal solved by touch drags chosen from the page's tpQuery(), the clear's
// sounds, a reload keeping the clear count), the first screens in English, and the
// storage steps of steps_storage.mjs. Every page
// must log no console error, and a screenshot of each scene must not be blank.
//   node tests/web/browser_pass.mjs SITE_DIR [SHOTS_DIR]
import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { storageSteps, storedValues } from './steps_storage.mjs';
import { idlePainting } from './steps_idle.mjs';
import { keyboardPlay } from './steps_keys.mjs';
import { adSteps } from './steps_ads.mjs';
import { playwrightDriver } from './driver_playwright.mjs';
import { colours as colourCount, gameWalk } from './game_walk.mjs';
import { scratch, walkServers } from './sites.mjs';
import { loadingSteps } from './steps_loading.mjs';
import { textSizes } from './steps_text_size.mjs';
import { waitingTabs } from './storage_tabs.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = process.argv[2];
const shots = process.argv[3] || path.join(site, '..', 'shots');
mkdirSync(shots, { recursive: true });
const chromiumPath = process.env.TP_CHROMIUM || '/usr/bin/chromium';
// The whole pass stops here at the latest, whatever hangs.
const deadline = setTimeout(() => { console.error('browser pass: over 1500 s, stopped'); process.exit(1); }, 1500000);

let failures = 0;
let passes = 0;
function check(ok, what) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (ok) passes++;
  else failures++;
}

function serve() {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(here, '..', '..', 'tools', 'web_server.py'), site, '0',
                                     '--mount', 'standins=' + path.join(here, 'standins')],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
    server.stdout.on('data', (d) => {
      const m = /localhost:(\d+)/.exec(String(d));
      if (m) resolve({ server, url: `http://localhost:${m[1]}/` });
    });
    server.on('exit', (code) => reject(new Error('the web server stopped: ' + code)));
  });
}

// Runs in the page before its scripts: animation frames stop after the first until
// tpStepFrame() lets one more through or tpReleaseFrames() lets all of them.
const holdFrames = `(() => {
  let allowed = 1;
  const held = [];
  const raf = window.requestAnimationFrame.bind(window);
  const pass = (cb) => raf((t) => { allowed--; cb(t); });
  window.requestAnimationFrame = (cb) => {
    if (allowed > 0) return pass(cb);
    held.push(cb);
    return 0;
  };
  window.tpStepFrame = () => { allowed++; if (held.length) pass(held.shift()); };
  window.tpReleaseFrames = () => { allowed = Infinity; held.splice(0).forEach(pass); };
})();`;

// A phone held sideways: 844 x 390 CSS pixels at a pixel ratio of 3, touch only (or
// another touch screen of `size`).
async function phone(browser, locale, init, size = { width: 844, height: 390, ratio: 3 }) {
  const context = await browser.newContext({
    viewport: { width: size.width, height: size.height }, deviceScaleFactor: size.ratio, isMobile: true, hasTouch: true,
    locale,
  });
  context.on('page', pollingWaits);
  const page = pollingWaits(await context.newPage());
  const log = { errors: [], lines: [] };
  page.on('console', (m) => {
    if (m.type() === 'error') log.errors.push(m.text());
    else log.lines.push(m.text());
  });
  page.on('pageerror', (e) => log.errors.push(String(e)));
  await page.addInitScript(holdFrames);
  if (init) await page.addInitScript(init);
  const cdp = await context.newCDPSession(page);
  return { context, page, log, cdp };
}

const query = (page) => page.evaluate(() => window.tpQuery && window.tpQuery());

// The page's Content-Security-Policy refuses scripts made from strings, which is how
// Playwright's waitForFunction runs its test in the page: every page of the pass polls
// with evaluate instead (which the policy lets through), with the same arguments.
function pollingWaits(page) {
  page.waitForFunction = async (test, arg, options = {}) => {
    const ms = options.timeout ?? 30000;
    const end = Date.now() + ms;
    for (;;) {
      const value = await page.evaluate(test, arg);
      if (value) return value;
      if (Date.now() > end) throw new Error(`page.waitForFunction: Timeout ${ms}ms exceeded.`);
      await page.waitForTimeout(typeof options.polling === 'number' ? options.polling : 50);
    }
  };
  return page;
}

async function until(page, what, test, ms = 15000) {
  const end = Date.now() + ms;
  for (;;) {
    const q = await query(page);
    if (q && test(q)) return q;
    if (Date.now() > end) throw new Error('waited ' + ms + ' ms for ' + what + '; the page shows ' + JSON.stringify(q));
    await page.waitForTimeout(50);
  }
}

// A screenshot is blank when (nearly) every pixel has the same colour: count colours.
async function screenshot(page, file) {
  const png = await page.screenshot({ path: path.join(shots, file) });
  const colours = await colourCount({ eval: (fn, arg) => page.evaluate(fn, arg) }, png);
  check(colours > 20, `${file} is not blank (${colours} colours)`);
}

// Chromium's touch input: `points` are the fingers on the screen after the event (each
// [x, y], finger ids from 1); a finger missing from the last event has lifted.
async function touch(cdp, type, points) {
  await cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map(([x, y], i) => ({ x, y, id: i + 1, radiusX: 4, radiusY: 4, force: 1 })),
  });
}

// A finger pressed at `from`, slid to `to` over several frames, lifted there. With
// `other`, a second finger lands there after the first and wanders off across the board,
// lifting before the first: the game must follow only the first.
async function drag(s, from, to, other) {
  await touch(s.cdp, 'touchStart', [from]);
  await s.page.waitForTimeout(40);
  if (other) await touch(s.cdp, 'touchStart', [from, other]);
  for (let i = 1; i <= 5; i++) {
    const at = [from[0] + (to[0] - from[0]) * i / 5, from[1] + (to[1] - from[1]) * i / 5];
    const second = other && i < 4 ? [[other[0] - 40 * i, other[1] + 20 * i]] : [];
    await touch(s.cdp, 'touchMove', [at, ...second]);
    await s.page.waitForTimeout(30);
  }
  await touch(s.cdp, 'touchEnd', []);
}

const fmtTime = (t) => t.toFixed(2);
const near = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1]) < 3;

// The page's loading screen takes every press until it goes (at the title drawn whole).
const loadingGone = (page) => page.waitForFunction(() => {
  const l = document.getElementById('loading');
  return !l || l.classList.contains('done');
}, null, { timeout: 15000 });

async function tapButton(s, prefix) {
  await loadingGone(s.page);
  const q = await until(s.page, `a ${prefix} button`, (q) => q.buttons.some((b) => b.name.startsWith(prefix)));
  const b = q.buttons.find((b) => b.name.startsWith(prefix));
  await s.page.touchscreen.tap(b.at[0], b.at[1]);
}

// From the page's opening to the main scene's first deal; returns the main scene's query.
async function toMainScene(s, url, lang, tag, shots = true) {
  // The intro runs first, beneath the page's loading screen, and leaves at once: its
  // frames run back to back in the first animation frame (the page's frames are held
  // after that one, see holdFrames), unpainted, so the first frame drawn is the title's.
  await s.page.goto(url);
  const first = await until(s.page, 'the first frame', (q) => q.frames >= 1);
  await until(s.page, 'the title scene\'s line', () => s.log.lines.some((l) => / scene: TitleScene$/.test(l)));
  const seen = s.log.lines.filter((l) => / scene: /.test(l)).map((l) => l.replace(/.* scene: /, ''));
  check(seen[0] === 'IntroScene' && seen[1] === 'TitleScene' && first.scene === 'TitleScene',
        `${tag}: the intro, then the title, whose frame is the first drawn (${seen.join(' ')}; ${first.scene} at frame ${first.frames})`);
  await s.page.evaluate(() => window.tpReleaseFrames());

  const title = await until(s.page, 'the title scene', (q) => q.scene === 'TitleScene' && !q.loading &&
                                                         q.buttons.some((b) => b.name.startsWith('start_btn')));
  await s.page.waitForTimeout(400);  // its pictures
  if (shots) await screenshot(s.page, `title_${lang}.png`);
  const want = lang === 'ja' ? 'スタート' : 'START';
  check(title.texts.includes(want), `${tag}: the title's button reads ${want} (${title.texts.join(' / ')})`);
  check(title.language === lang, `${tag}: the game's language is ${lang}`);
  check(await s.page.evaluate(() => document.documentElement.lang) === lang, `${tag}: the page's language is ${lang}`);

  await tapButton(s, 'start_btn');
  const main = await until(s.page, 'the main scene with its deal', (q) => q.scene === 'MainScene' && !q.loading &&
                                                                    q.board && !q.board.sorotta_on);
  await s.page.waitForTimeout(600);  // the loading panel fades, the pictures arrive
  // The first start of a day opens the how-to over the board, and its close brings an
  // interstitial ad: each is closed by touch, as a player would, until the board is free.
  const covered = (q) => q.board.popup_on || q.buttons.some((b) => b.name === 'AdInterstitial');
  let q = await query(s.page);
  for (let i = 0; i < 8; i++) {
    if (!covered(q)) {
      if (i > 0) break;
      await s.page.waitForTimeout(300);
      q = await query(s.page);
      if (!covered(q)) break;
    }
    const close = q.buttons.find((b) => /close/i.test(b.name));
    check(close !== undefined, `${tag}: what covers the board has a close button (${q.buttons.map((b) => b.name).join(' ')})`);
    if (!close) break;
    await s.page.touchscreen.tap(close.at[0], close.at[1]);
    await s.page.waitForTimeout(900);
    q = await query(s.page);
  }
  return q;
}

async function noConsoleErrors(s, tag) {
  check(s.log.errors.length === 0, `${tag}: no console error` + (s.log.errors.length ? ': ' + s.log.errors.join(' | ') : ''));
}

async function wholeWay(browser, url) {
  const s = await phone(browser, 'ja-JP');
  const main = await toMainScene(s, url, 'ja', 'ja');
  await screenshot(s.page, 'main_ja.png');
  const before = Number(main.clear_count);
  check(Number.isInteger(before) && before >= 1, `ja: the stage number shows (${main.clear_count})`);

  let q = main;
  let drags = 0;
  while (!(q.board.sorotta_on && q.board.solved) && drags < 40) {
    check(q.board.next !== null, `ja: the page tells the next drag (drag ${drags + 1})`);
    if (!q.board.next) break;
    const { from, to } = q.board.next;
    const moving = q.board.cars.findIndex((c) => near(c, from));
    // The first drag has a second finger on another car; it must change nothing.
    const other = drags === 0 ? q.board.homes.find((h) => !near(h, from) && !near(h, to)) : undefined;
    await drag(s, from, to, other);
    drags++;
    await s.page.waitForTimeout(120);
    q = await query(s.page);
    if (drags === 1 && !near(from, to)) {
      // The drop point is as far as the drag reaches; the car lands on the place nearest to
      // it (its own place again after the short drag that finishes a deal dealt solved).
      const target = q.board.homes
        .reduce((a, b) => (Math.hypot(a[0] - to[0], a[1] - to[1]) <= Math.hypot(b[0] - to[0], b[1] - to[1]) ? a : b));
      check(near(q.board.cars[moving], target), 'ja: the first drag, with a second finger down, moved only the first finger\'s car' +
            (near(q.board.cars[moving], target) ? '' : ` (${JSON.stringify({ from, to, moving, other, after: q.board.cars })})`));
    }
  }
  check(q.board.sorotta_on && q.board.solved, `ja: the first deal is solved by ${drags} touch drags`);
  await until(s.page, 'the clear count to rise', (q) => Number(q.clear_count) === before + 1, 4000)
    .then(() => check(true, `ja: the stage number rises to ${before + 1}`),
          (e) => check(false, 'ja: ' + e.message));
  const sounds = await s.page.evaluate(async () => {
    for (let i = 0; i < 60 && !window.tpSoundsPlayed.includes('soukouon'); i++) await new Promise((r) => setTimeout(r, 50));
    return window.tpSoundsPlayed;
  });
  for (const clip of ['pingpong', 'soukouon'])
    check(sounds.includes(clip), `ja: the clear's ${clip} is played by Web Audio (${sounds.join(' ')})`);

  // A hidden tab sleeps. Headless Chromium does not hide a tab put behind another, so the
  // page is told it is hidden the way a phone's browser tells it.
  const setHidden = (hidden) => s.page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  const asleep = await query(s.page);
  await s.page.waitForTimeout(500);
  const still = await query(s.page);
  check(still.frames === asleep.frames && still.time === asleep.time,
        `ja: a hidden tab runs no game frames (${still.frames - asleep.frames} in 0.5 s)`);
  await setHidden(false);
  await until(s.page, 'frames after the tab is shown', (q) => q.frames > still.frames + 5, 5000)
    .then((awake) => {
      // No frame makes up for the time away: each advances the game by at most 0.1 s.
      const gained = awake.time - still.time, frames = awake.frames - still.frames;
      check(gained <= frames * 0.1 + 1e-6, `ja: shown again, the game goes on from where it slept (${fmtTime(gained)} s in ${frames} frames)`);
    }, (e) => check(false, 'ja: ' + e.message));

  await s.page.reload();
  await until(s.page, 'the first frame after the reload', (q) => q.frames >= 1);
  await s.page.evaluate(() => window.tpReleaseFrames());
  await tapButton(s, 'start_btn');
  const again = await until(s.page, 'the main scene after the reload', (q) => q.scene === 'MainScene' && q.board);
  check(Number(again.clear_count) === before + 1, `ja: after a reload the stage number is still ${before + 1} (${again.clear_count})`);
  await noConsoleErrors(s, 'ja');
  await s.context.close();
}

async function english(browser, url) {
  const s = await phone(browser, 'en-US');
  const main = await toMainScene(s, url, 'en', 'en');
  await screenshot(s.page, 'main_en.png');
  check(main.language === 'en', 'en: the main scene is in English');
  // The compass: no orientation event yet reads north; a phone's absolute orientation
  // turned by alpha 90 (counter-clockwise) faces west.
  check(main.texts.includes('N'), `en: without a compass the heading reads N (${main.texts.join(' / ')})`);
  await s.page.evaluate(() => window.dispatchEvent(
    new DeviceOrientationEvent('deviceorientationabsolute', { alpha: 90, beta: 0, gamma: 0, absolute: true })));
  await until(s.page, 'the heading to turn west', (q) => q.texts.includes('W'), 3000)
    .then(() => check(true, 'en: an absolute orientation of alpha 90 reads W'), (e) => check(false, 'en: ' + e.message));

  // Turned upright: the canvas follows at the pixel ratio, the board is letterboxed into
  // the middle of the narrow screen.
  await s.page.setViewportSize({ width: 390, height: 844 });
  await s.page.waitForTimeout(300);
  const upright = await query(s.page);
  const canvas = await s.page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  // The phone's ratio of 3 is capped at 2: no sharper to the eye, 2.25 x the pixels to fill.
  check(canvas[0] === 780 && canvas[1] === 1688, `en: upright, the canvas has the screen's size at a pixel ratio of 2 (${canvas.join('x')})`);
  const ys = upright.board.homes.map((h) => h[1]);
  check(upright.board.homes.every((h) => h[0] > 0 && h[0] < 390) && Math.min(...ys) > 422 - 110 && Math.max(...ys) < 422 + 110,
        'en: upright, the board stands in the 16:9 band in the middle');
  await noConsoleErrors(s, 'en');
  await s.context.close();
}

// ---- The screen: background to the edges, the safe area, full screen, upright phones,
// touch targets.

// The share of nearly black pixels (red, green and blue adding up to less than `dark`) in
// each rectangle (CSS pixels) of a screenshot saved as `file`.
async function blackShares(page, file, rects, dark = 30) {
  const png = await page.screenshot({ path: path.join(shots, file) });
  return page.evaluate(async ({ b64, rects, dark }) => {
    const img = await createImageBitmap(await (await fetch('data:image/png;base64,' + b64)).blob());
    const k = img.width / window.innerWidth;
    const c = new OffscreenCanvas(img.width, img.height);
    const ctx = c.getContext('2d');
    ctx.drawImage(img, 0, 0);
    return rects.map(([x, y, w, h]) => {
      const px = ctx.getImageData(Math.round(x * k), Math.round(y * k), Math.round(w * k), Math.round(h * k)).data;
      let black = 0, all = 0;
      for (let i = 0; i < px.length; i += 4 * 13, all++) if (px[i] + px[i + 1] + px[i + 2] < dark) black++;
      return black / all;
    });
  }, { b64: png.toString('base64'), rects, dark });
}

const pct = (v) => (v * 100).toFixed(0) + ' %';

// Wider and taller screens than 16:9 show the scene's background where the black bars
// were; on a notched phone the controls and the banner stay inside the safe area.
async function fillTheScreen(browser, url) {
  const wide = await phone(browser, 'ja-JP', undefined, { width: 915, height: 412, ratio: 2.6 });
  await toMainScene(wide, url, 'ja', 'wide phone', false);
  // The 16:9 play area is 732 wide here: 91 px on each side used to be black.
  const [left, right] = await blackShares(wide.page, 'main_915x412.png', [[0, 0, 85, 412], [830, 0, 85, 412]]);
  check(left < 0.02 && right < 0.02, `wide phone: background beside the play area (black: ${pct(left)} left, ${pct(right)} right)`);

  // A notched phone: 47 px of notch on each side, 21 px of home indicator below.
  await wide.cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 0, left: 47, right: 47, bottom: 21 } });
  await wide.page.waitForTimeout(300);
  const q = await query(wide.page);
  const outside = q.buttons.filter((b) => b.target && b.area &&
    (b.area[0] < 47 - 0.5 || b.area[0] + b.area[2] > 915 - 47 + 0.5 || b.area[1] + b.area[3] > 412 - 21 + 0.5));
  const banner = q.buttons.find((b) => b.name === 'AdBanner');
  check(banner && outside.length === 0,
        'notched phone: every control and the banner stand inside the safe area' +
        (outside.length ? ` (outside: ${outside.map((b) => b.name + ' ' + b.area.join(',')).join('; ')})` : '') +
        (banner ? ` (banner bottom at ${(banner.area[1] + banner.area[3]).toFixed(1)} of 391)` : ' (no banner)'));
  await blackShares(wide.page, 'main_915x412_notched.png', []);
  await noConsoleErrors(wide, 'wide phone');
  await wide.context.close();

  const tablet = await phone(browser, 'en-US', undefined, { width: 1024, height: 768, ratio: 2 });
  await toMainScene(tablet, url, 'en', 'tablet', false);
  // The play area is 576 tall here: 96 px above and below used to be black.
  const [top, bottom] = await blackShares(tablet.page, 'main_1024x768.png', [[0, 0, 1024, 90], [0, 678, 1024, 90]]);
  check(top < 0.02 && bottom < 0.02, `4:3 tablet: background above and below the play area (black: ${pct(top)} above, ${pct(bottom)} below)`);
  await noConsoleErrors(tablet, 'tablet');
  await tablet.context.close();
}

// The house interstitial fills the whole screen too: around its 16:9 picture a wider
// phone (19.5:9) and a 4:3 tablet show the game's background, not near-black bars.
async function interstitialBars(browser, url) {
  for (const [size, bars] of [
    [{ width: 844, height: 390, ratio: 3 }, [[0, 0, 70, 390], [774, 0, 70, 390]]],  // 693 wide: 75 px each side
    [{ width: 1024, height: 768, ratio: 2 }, [[0, 0, 1024, 90], [0, 678, 1024, 90]]],  // 576 tall: 96 px above and below
  ]) {
    const where = `interstitial at ${size.width}x${size.height}`;
    const s = await phone(browser, 'en-US', undefined, size);
    await s.page.goto(url);
    await until(s.page, 'the first frame', (q) => q.frames >= 1);
    await s.page.evaluate(() => window.tpReleaseFrames());
    await tapButton(s, 'start_btn');
    await until(s.page, 'the main scene', (q) => q.scene === 'MainScene' && !q.loading && q.board);
    await s.page.waitForTimeout(900);
    // The first start of the day opens the how-to; its close brings the interstitial.
    const howto = await until(s.page, 'the how-to page', (q) => q.buttons.some((b) => b.name === 'close_btn' && b.reachable));
    const close = howto.buttons.find((b) => b.name === 'close_btn' && b.reachable);
    await s.page.touchscreen.tap(close.at[0], close.at[1]);
    await until(s.page, 'the interstitial', (q) => q.buttons.some((b) => b.name === 'AdCloseButton'), 5000);
    await s.page.waitForTimeout(500);
    // The bars were rgb(13, 15, 23): counted as dark below 80.
    const shares = await blackShares(s.page, `interstitial_${size.width}x${size.height}.png`, bars, 80);
    check(shares.every((v) => v < 0.02), `${where}: the game's background around the ad (black: ${shares.map(pct).join(', ')})`);
    await noConsoleErrors(s, where);
    await s.context.close();
  }
}

const promptShown = (page) => page.evaluate(() => {
  const p = document.getElementById('tp-turn');
  return !!p && getComputedStyle(p).display !== 'none';
});

// Held upright, a phone shows the prompt to turn it over the running game; turned, the
// prompt goes. The START tap asks for full screen, and a refusal changes nothing.
async function turnThePhone(browser, url) {
  const s = await phone(browser, 'ja-JP', undefined, { width: 390, height: 844, ratio: 3 });
  await s.page.goto(url);
  await until(s.page, 'the first frame', (q) => q.frames >= 1);
  await s.page.evaluate(() => window.tpReleaseFrames());
  const title = await until(s.page, 'the title scene', (q) => q.scene === 'TitleScene' && !q.loading);
  await s.page.waitForTimeout(400);
  check(await promptShown(s.page), 'upright: the turn-the-phone prompt shows');
  const words = await s.page.evaluate(() => document.querySelector('#tp-turn p').textContent);
  check(/横向き/.test(words), `upright: the prompt speaks the game's language (${words})`);
  await screenshot(s.page, 'portrait_ja.png');
  const later = await query(s.page);
  check(later.time > title.time, `upright: the game goes on beneath the prompt (${fmtTime(title.time)} → ${fmtTime(later.time)} s)`);

  await s.page.setViewportSize({ width: 844, height: 390 });
  await s.page.waitForTimeout(300);
  check(!(await promptShown(s.page)), 'turned sideways: the prompt is gone');
  await tapButton(s, 'start_btn');
  await until(s.page, 'the main scene', (q) => q.scene === 'MainScene');
  const asked = await s.page.evaluate(() => [window.tpFullScreen, !!document.fullscreenElement]);
  check(asked[0] !== undefined, `the START tap asks for full screen (${asked[0]}; full screen now: ${asked[1]})`);
  await noConsoleErrors(s, 'upright');
  await s.context.close();

  // A browser that refuses full screen and the lock: the game plays on, nothing is logged.
  const r = await phone(browser, 'en-US', `Element.prototype.requestFullscreen = function () {
      return Promise.reject(new DOMException('not allowed here', 'NotAllowedError'));
    };`);
  await toMainScene(r, url, 'en', 'full screen refused', false);
  const refused = await r.page.evaluate(() => window.tpFullScreen);
  check(refused === 'refused', `full screen refused: taken silently (${refused})`);
  // Turned upright on an English phone: the prompt in English.
  await r.page.setViewportSize({ width: 390, height: 844 });
  await r.page.waitForTimeout(300);
  const english = await r.page.evaluate(() => document.querySelector('#tp-turn p').textContent);
  check(await promptShown(r.page) && /Turn your phone/.test(english), `upright in English: the prompt reads "${english.replace(/\n/g, ' ')}"`);
  await screenshot(r.page, 'portrait_en.png');
  await noConsoleErrors(r, 'full screen refused');
  await r.context.close();
}

const overlap = (a, b) => a[0] < b[0] + b[2] - 0.5 && b[0] < a[0] + a[2] - 0.5 && a[1] < b[1] + b[3] - 0.5 &&
                          b[1] < a[1] + a[3] - 0.5;

// Every control a player can reach on a small landscape phone (667 x 375) takes touches
// over at least 44 x 44 CSS pixels, and no two of them overlap.
async function touchTargets(browser, url) {
  const s = await phone(browser, 'en-US', undefined, { width: 667, height: 375, ratio: 2 });
  const measured = new Set();
  const measure = async (where) => {
    const q = await query(s.page);
    const targets = q.buttons.filter((b) => b.target && b.reachable);
    const small = targets.filter((b) => b.area[2] < 44 || b.area[3] < 44);
    check(small.length === 0, `${where}: every control is at least 44 x 44 px (` +
          targets.map((b) => `${b.name} ${b.area[2].toFixed(0)}x${b.area[3].toFixed(0)}`).join(', ') + ')');
    const pairs = [];
    for (let i = 0; i < targets.length; i++)
      for (let j = i + 1; j < targets.length; j++)
        if (overlap(targets[i].area, targets[j].area)) pairs.push(targets[i].name + '/' + targets[j].name);
    check(pairs.length === 0, `${where}: no two controls overlap` + (pairs.length ? ` (${pairs.join(', ')})` : ''));
    targets.forEach((b) => measured.add(b.name));
    return q;
  };
  const tap = async (name) => {
    const q = await until(s.page, `the control ${name}`, (q) => q.buttons.some((b) => b.name === name && b.reachable));
    const b = q.buttons.find((b) => b.name === name && b.reachable);
    await s.page.touchscreen.tap(b.at[0], b.at[1]);
    await s.page.waitForTimeout(900);  // the pop-in settles
  };

  await s.page.goto(url);
  await until(s.page, 'the first frame', (q) => q.frames >= 1);
  await s.page.evaluate(() => window.tpReleaseFrames());
  await until(s.page, 'the title scene', (q) => q.scene === 'TitleScene' && !q.loading &&
                                            q.buttons.some((b) => b.name.startsWith('start_btn')));
  await s.page.waitForTimeout(900);
  await measure('title');
  await tap('SET_btn');
  await measure('title menu');
  await tap('close_btn');
  await tapButton(s, 'start_btn');
  await until(s.page, 'the main scene', (q) => q.scene === 'MainScene' && !q.loading && q.board && !q.board.sorotta_on);
  await s.page.waitForTimeout(900);
  // The first start of the day: the how-to, then the interstitial its close brings.
  let q = await query(s.page);
  if (q.buttons.some((b) => b.name === 'close_btn' && b.reachable)) {
    await measure('how-to page');
    await tap('close_btn');
    q = await until(s.page, 'the interstitial', (q) => q.buttons.some((b) => b.name === 'AdCloseButton'), 3000).catch(() => q);
  }
  if (q.buttons.some((b) => b.name === 'AdCloseButton')) {
    await s.page.waitForTimeout(300);
    await measure('interstitial');
    await tap('AdCloseButton');
  }
  await measure('main scene');
  await tap('notice_btn');
  await measure('notice');
  await tap('Chuui');
  await tap('SET_btn');
  await measure('main menu');
  await tap('SET_menu_reset_btn');
  await measure('reset confirmation');
  q = await query(s.page);
  const cancel = q.buttons.find((b) => b.target && b.reachable && b.name !== 'comp_reset_BTN');
  if (cancel) await tap(cancel.name);
  await tap('SET_btn');
  await tap('Review_btn');
  await measure('rating dialog');
  console.log('     measured: ' + [...measured].sort().join(' '));
  await noConsoleErrors(s, 'touch targets');
  await s.context.close();
}

// Two tabs of the game in one browser share its storage: the first owns it; the second
// says so on screen, plays with its progress in memory and writes nothing; when the first
// closes, the second reloads and takes the storage over.
async function twoTabs(browser, url) {
  const s = await phone(browser, 'en-US');
  await toMainScene(s, url, 'en', 'two tabs', false);
  const stored = storedValues;
  const before = await stored(s.page);
  const second = await s.context.newPage();
  const lines = [];
  second.on('console', (m) => lines.push(m.text()));
  await second.goto(url);
  const notice = (q) => q.texts.some((t) => t.includes('open in another tab'));
  await until(second, 'the second tab\'s title and notice', (q) => q.scene === 'TitleScene' && notice(q))
    .then(() => check(true, 'two tabs: the second tab shows that the game is open in another tab'),
          (e) => check(false, 'two tabs: ' + e.message));
  await second.waitForTimeout(500);
  await screenshot(second, 'other_tab_en.png');
  check(lines.some((l) => l.includes('notice: progress will not be saved: the game is open in another tab')),
        'two tabs: the second tab prints the notice');
  check(await stored(s.page) === before, 'two tabs: the second tab writes nothing to the storage');
  const reloaded = second.waitForEvent('load', { timeout: 15000 });
  await s.page.close();
  await reloaded;
  await until(second, 'the second tab to take over', (q) => q.scene === 'TitleScene' && !notice(q) && q.frames < 200, 15000)
    .then(() => check(true, 'two tabs: once the first tab closes, the second reloads without the notice'),
          (e) => check(false, 'two tabs: ' + e.message));
  const took = await stored(second);
  await tapButton({ page: second }, 'start_btn');
  await until(second, 'the main scene in the tab that took over', (q) => q.scene === 'MainScene', 15000).catch(() => {});
  await second.waitForTimeout(600);
  check(await stored(second) !== took, 'two tabs: the tab that took over writes to the storage');
  await s.context.close();
}

async function threeTabs(browser, url) { await waitingTabs(browser, url, { phone, toMainScene, until, check }); }

// ---- The phone web app: a lost GPU context, a cancelled touch ----

// The GPU context taken away as a phone's browser does (WEBGL_lose_context) and given
// back: the game waits without drawing or advancing, then shows the same scene in full
// and plays on. A touch the system cancels releases the car and logs nothing.
async function contextLoss(browser, url) {
  const s = await phone(browser, 'en-US');
  await toMainScene(s, url, 'en', 'context loss', false);
  // A touch the system cancels ends the drag as a release does (no car stays held
  // between places), and its event is not cancelled (that logs a console error).
  let q = await query(s.page);
  const half = [(q.board.next.from[0] + q.board.next.to[0]) / 2, (q.board.next.from[1] + q.board.next.to[1]) / 2];
  await touch(s.cdp, 'touchStart', [q.board.next.from]);
  await s.page.waitForTimeout(40);
  await touch(s.cdp, 'touchMove', [half]);
  await s.page.waitForTimeout(60);
  await touch(s.cdp, 'touchCancel', []);
  await s.page.waitForTimeout(400);
  q = await query(s.page);
  const settled = (cars) => cars.every((c) => q.board.homes.some((h) => near(c, h)));
  check(settled(q.board.cars), `context loss: a cancelled touch leaves no car held (${JSON.stringify(q.board.cars)})`);
  check(!s.log.errors.some((e) => e.includes('touchcancel')), 'context loss: the touchcancel is not cancelled' +
        (s.log.errors.length ? ': ' + s.log.errors.join(' | ') : ''));

  // An English phone fetches no Japanese picture ahead, and decodes only what it drew.
  await s.page.waitForTimeout(1500);  // the prefetch of the later scenes' pictures
  const pictures = await s.page.evaluate(() => window.tpPictures());
  const fetched = pictures.filter((p) => p.fetched), decoded = pictures.filter((p) => p.texture);
  check(fetched.length > 100 && !fetched.some((p) => p.url.endsWith('_j.png')),
        `context loss: ${fetched.length} pictures fetched ahead, none of them Japanese`);
  check(decoded.length > 0 && decoded.length < fetched.length / 2,
        `context loss: only the pictures drawn are decoded (${decoded.length} of ${fetched.length})`);

  const beforeLoss = await query(s.page);
  await s.page.evaluate(() => {
    const gl = document.getElementById('canvas').getContext('webgl');
    window.tpLoseContext = gl.getExtension('WEBGL_lose_context');
    window.tpLoseContext.loseContext();
  });
  await s.page.waitForTimeout(200);
  const lost = await query(s.page);
  await s.page.waitForTimeout(400);
  const still = await query(s.page);
  check(still.frames === lost.frames && still.time === lost.time,
        `context loss: while the context is lost no game frame runs (${still.frames - lost.frames} in 0.4 s)`);
  await s.page.evaluate(() => window.tpLoseContext.restoreContext());
  const back = await until(s.page, 'frames after the restore', (q) => q.frames > still.frames + 20, 5000);
  await s.page.waitForTimeout(500);  // the pictures decoded again from their kept bytes
  check(back.scene === beforeLoss.scene && back.clear_count === beforeLoss.clear_count,
        `context loss: restored, the same scene (${back.scene}, stage ${back.clear_count})`);
  await screenshot(s.page, 'main_restored_en.png');
  const remade = (await s.page.evaluate(() => window.tpPictures())).filter((p) => p.texture).length;
  check(remade > 0, `context loss: the pictures on the screen are made again from their kept bytes (${remade})`);
  check(s.log.lines.some((l) => l.includes('the WebGL context is lost')) && s.log.lines.some((l) => l.includes('the WebGL context is back')),
        'context loss: the loss and the restore are logged');

  // Play on: a drag moves a car.
  q = await query(s.page);
  if (!q.board.sorotta_on && q.board.next) {
    const { from, to } = q.board.next;
    const moving = q.board.cars.findIndex((c) => near(c, from));
    await drag(s, from, to);
    await s.page.waitForTimeout(300);
    const after = await query(s.page);
    check(!near(after.board.cars[moving], from) || after.board.sorotta_on,
          `context loss: after the restore a drag still moves a car (${JSON.stringify(after.board.cars[moving])})`);
  }
  await noConsoleErrors(s, 'context loss');
  await s.context.close();
}

// ---- The phone web app: loading screen, offline start, a new build, installability ----

// The loading screen stands from the first paint, in the device's language, with a bar
// that moves on through the start-up, and is gone once the title scene shows.
const recordBar = `document.addEventListener('DOMContentLoaded', () => {
  window.tpBar = [];
  const fill = document.getElementById('loading-fill');
  const note = () => window.tpBar.push(parseFloat(fill.style.width || '0'));
  note();
  new MutationObserver(note).observe(fill, { attributes: true });
});`;

async function loadingScreen(browser, url) {
  for (const [locale, name] of [['ja-JP', 'トレインパズル'], ['en-US', 'Train Puzzle']]) {
    const s = await phone(browser, locale, recordBar);
    await s.page.goto(url, { waitUntil: 'domcontentloaded' });
    const first = await s.page.evaluate(() => document.getElementById('loading-name').textContent);
    check(first === name, `loading screen (${locale}): the game's name ${name} from the first paint (${first})`);
    await until(s.page, 'the first frame', (q) => q.frames >= 1);
    const held = await s.page.evaluate(() => !!document.getElementById('loading'));
    check(held, `loading screen (${locale}): still up over the intro`);
    if (locale === 'ja-JP') await screenshot(s.page, 'loading_ja.png');
    await s.page.evaluate(() => window.tpReleaseFrames());
    await until(s.page, 'the title scene', (q) => q.scene === 'TitleScene');
    await s.page.waitForFunction(() => !document.getElementById('loading'), null, { timeout: 3000 })
      .then(() => check(true, `loading screen (${locale}): gone once the title shows`),
            (e) => check(false, `loading screen (${locale}): still up at the title: ${e.message}`));
    const bar = await s.page.evaluate(() => window.tpBar);
    const rising = bar.every((w, i) => i === 0 || w > bar[i - 1]);
    // (Steps of one task show as one: the observer sees the last of them.)
    check(bar[0] === 0 && bar.at(-1) === 100 && bar.some((w) => w > 0 && w < 100) && rising,
          `loading screen (${locale}): the bar moves from 0 to 100 % in steps (${bar.join(' ')})`);
    await noConsoleErrors(s, `loading screen (${locale})`);
    await s.context.close();
  }
}

// Waits for the service worker that the page registers at the title to be in charge.
const offlineReady = (page) => page.evaluate(async () => {
  const reg = await navigator.serviceWorker.ready;
  for (let i = 0; i < 100 && !navigator.serviceWorker.controller; i++) await new Promise((r) => setTimeout(r, 50));
  return { controlled: !!navigator.serviceWorker.controller, caches: (await caches.keys()).filter((k) => k.startsWith('trainpuzzle-')),
           scope: reg.scope };
});

// After one visit the game starts with the network off, and its own network alert shows.
// The copy of an older build (another name) is gone once this build's is in charge.
async function offlineStart(browser, url) {
  const s = await phone(browser, 'ja-JP', `if (!sessionStorage.getItem('old build')) {
      sessionStorage.setItem('old build', '1');
      caches.open('trainpuzzle-0123456789abcdef').then((c) => c.put('index.html', new Response('an older build')));
    }`);
  await s.page.goto(url);
  await until(s.page, 'the first frame', (q) => q.frames >= 1);
  await s.page.evaluate(() => window.tpReleaseFrames());
  await until(s.page, 'the title scene', (q) => q.scene === 'TitleScene');
  const ready = await offlineReady(s.page);
  const version = await s.page.evaluate(async () => /"version":"([0-9a-f]+)"/.exec(await (await fetch('sw.js')).text())[1]);
  check(ready.controlled && ready.caches.length === 1 && ready.caches[0] === 'trainpuzzle-' + version,
        `offline: after one visit this build's copy (trainpuzzle-${version}) alone is in charge (${ready.caches.join(' ')})`);
  // NOTE: a DevTools session of the page's own makes a reloaded page read online again.
  await s.cdp.detach();
  await s.context.setOffline(true);
  await s.page.reload();
  check(!s.page.url().startsWith('chrome-error'), `offline: the reload without network opens the game's page (${s.page.url()})`);
  await until(s.page, 'the first frame offline', (q) => q.frames >= 1);
  await s.page.evaluate(() => window.tpReleaseFrames());
  await until(s.page, 'the title scene offline', (q) => q.scene === 'TitleScene' && q.buttons.some((b) => b.name.startsWith('start_btn')));
  check(true, 'offline: the game starts to its title without network');
  await tapButton(s, 'start_btn');
  await until(s.page, 'the network alert', (q) => q.texts.includes('ネットワークエラー'), 15000)
    .then(() => check(true, 'offline: the game\'s own network alert shows'), (e) => check(false, 'offline: ' + e.message));
  await s.page.waitForTimeout(600);
  await screenshot(s.page, 'offline_ja.png');
  await noConsoleErrors(s, 'offline');
  await s.context.close();
}

// The server tags every file with its content's hash and answers a browser that holds
// the same version "not modified", without the body: a second visit downloads only what
// changed.
async function serverTags(browser, url) {
  for (const file of ['trainpuzzle.wasm', 'assets/pictures/ui/button.png']) {
    const first = await fetch(url + file, { headers: { 'Accept-Encoding': 'gzip' } });
    const tag = first.headers.get('etag');
    await first.arrayBuffer();
    const again = await fetch(url + file, { headers: { 'If-None-Match': tag, 'Accept-Encoding': 'gzip' } });
    const body = (await again.arrayBuffer()).byteLength;
    const other = await fetch(url + file, { headers: { 'If-None-Match': '"another version"' } });
    await other.arrayBuffer();
    check(first.status === 200 && !!tag && again.status === 304 && body === 0 && other.status === 200,
          `server: ${file} has an ETag (${tag}); asked with it, "not modified" without a body (${again.status}, ${body} B); with another, the file (${other.status})`);
  }
}

// Installable as Chromium judges it (the DevTools protocol's installability errors), in a
// profile of its own: the ordinary test contexts are incognito and always "in-incognito".
async function installable(url) {
  const profile = mkdtempSync(path.join(os.tmpdir(), 'tp-profile-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath, args: browserArgs, viewport: { width: 844, height: 390 }, locale: 'en-US',
  });
  try {
    const page = context.pages()[0] || await context.newPage();
    await page.goto(url);
    await pollingWaits(page).waitForFunction(() => window.tpQuery && window.tpQuery() && window.tpQuery().scene === 'TitleScene', null, { timeout: 15000 });
    await offlineReady(page);
    const cdp = await context.newCDPSession(page);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    check(installabilityErrors.length === 0, 'installable: the browser finds no installability error' +
          (installabilityErrors.length ? ' (' + installabilityErrors.map((e) => e.errorId).join(' ') + ')' : ''));
    const manifest = await cdp.send('Page.getAppManifest');
    check(manifest.errors.length === 0, `installable: the manifest parses without errors (${manifest.errors.map((e) => e.message).join(' | ')})`);
    const icons = await page.evaluate(async () => {
      const m = await (await fetch('manifest.webmanifest')).json();
      const sizes = await Promise.all([...m.icons, { src: 'icons/apple-touch-icon.png' }, { src: 'icons/favicon-32.png' }].map(async (i) => {
        const img = await createImageBitmap(await (await fetch(i.src)).blob());
        return `${i.src}:${img.width}x${img.height}${i.purpose ? ':' + i.purpose : ''}`;
      }));
      return sizes;
    });
    const want = ['icons/icon-192.png:192x192:any', 'icons/icon-512.png:512x512:any', 'icons/icon-maskable-512.png:512x512:maskable',
                  'icons/apple-touch-icon.png:180x180', 'icons/favicon-32.png:32x32'];
    check(want.every((w) => icons.includes(w)), `installable: the icons have their sizes (${icons.join(' ')})`);
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

// A board left alone paints nothing (steps_idle.mjs).
const idle = (browser, url) => idlePainting(browser, url, { phone, toMainScene, query, until, touch, screenshot, check });
// The keyboard in a desktop browser (tests/web/steps_keys.mjs).
const keys = (browser, url) => keyboardPlay(browser, url, { check, until, query, screenshot });
// A step the other engines play too, here over the walk's Playwright driver, with a
// scratch folder of its own.
async function sharedStep(step) {
  const work = scratch();
  try {
    await step({ driver: playwrightDriver(launchIn), check, site, workDir: work.dir,
                 writeShot: (file, png) => writeFileSync(path.join(shots, file), png) });
  } finally {
    work.remove();
  }
}
// The real ad and consent networks, played against local stand-ins (steps_ads.mjs).
const ads = () => sharedStep(adSteps);
// The smallest texts on a small landscape phone (steps_text_size.mjs).
const smallTexts = () => sharedStep(textSizes);

// ---- The walk every engine plays (game_walk.mjs), here over Playwright ----

// A Chromium of its own in that language, for the walk's driver.
const launchIn = (lang) => chromium.launch({ executablePath: chromiumPath,
                                             args: [...browserArgs, `--accept-lang=${lang === 'ja' ? 'ja-JP,ja' : 'en-US,en'}`] });

async function walk(browser) {
  const work = scratch();
  try {
    const { walk } = gameWalk({ driver: playwrightDriver(launchIn), check, shots,
                                writeShot: (file, png) => writeFileSync(path.join(shots, file), png) });
    for (const lang of ['ja', 'en']) {
      const servers = await walkServers(site, work.dir, lang);
      try {
        const found = await walk(lang, servers);
        console.log(`chromium ${lang}: ` + Object.entries(found).map(([k, v]) => `${k}: ${v}`).join('; '));
      } finally {
        await servers.stop();
      }
    }
  } finally {
    work.remove();
  }
}

// ---- The home screen, a browser that cannot run the program, full screen again ----

// Installed, the app is named in the device's language: the page links the manifest of
// that language and sets an iPhone's home-screen title, status bar and icon.
async function homeScreen(browser, url) {
  for (const [locale, name] of [['ja-JP', 'トレインパズル'], ['en-US', 'Train Puzzle']]) {
    const s = await phone(browser, locale);
    await s.page.goto(url, { waitUntil: 'domcontentloaded' });
    const got = await s.page.evaluate(async () => {
      const meta = (n) => { const m = document.querySelector(`meta[name="${n}"]`); return m && m.content; };
      const link = document.querySelector('link[rel="manifest"]');
      const manifest = await (await fetch(link.href)).json();
      const icon = await createImageBitmap(await (await fetch(document.querySelector('link[rel="apple-touch-icon"]').href)).blob());
      return { manifest: manifest.name, short: manifest.short_name, lang: manifest.lang, display: manifest.display,
               title: meta('apple-mobile-web-app-title'), capable: meta('apple-mobile-web-app-capable'),
               bar: meta('apple-mobile-web-app-status-bar-style'), icon: `${icon.width}x${icon.height}` };
    });
    check(got.manifest === name && got.short === name && got.title === name && got.lang === locale.slice(0, 2),
          `home screen (${locale}): the installed app is named ${name} (manifest ${got.manifest} / ${got.short}, ${got.lang}; iPhone title ${got.title})`);
    check(got.capable === 'yes' && got.bar === 'black-translucent' && got.display === 'fullscreen' && got.icon === '180x180',
          `home screen (${locale}): standalone on an iPhone, its status bar over the game, a 180 px icon (${JSON.stringify(got)})`);
    await s.context.close();
  }
}

// A browser that cannot compile the program (older iPhones lack WebAssembly exceptions)
// is told so on the loading screen in its language, and the bar goes; a download that
// fails says that instead.
async function cannotRun(browser, url) {
  for (const [locale, words, body, status] of [
    ['ja-JP', 'このブラウザではゲームを動かせません', 'not a program', 200],
    ['en-US', 'This browser cannot run the game', 'not a program', 200],
    ['en-US', 'The game did not load', 'gone', 404]]) {
    const s = await phone(browser, locale);
    await s.page.route('**/trainpuzzle.wasm', (r) => r.fulfill({ status, contentType: 'application/wasm', body }));
    await s.page.goto(url);
    const shown = await s.page.waitForFunction(() => document.getElementById('loading').classList.contains('failed'), null, { timeout: 8000 })
      .then(() => s.page.evaluate(() => ({ note: document.getElementById('loading-note').textContent,
                                           bar: getComputedStyle(document.getElementById('loading-bar')).display })),
            () => null);
    check(shown && shown.note.includes(words) && shown.bar === 'none',
          `cannot run (${locale}, ${status === 200 ? 'the program does not compile' : 'HTTP ' + status}): the loading screen says "${shown ? shown.note.replace(/\n/g, ' ') : '(nothing)'}"`);
    if (locale === 'ja-JP') await screenshot(s.page, 'cannot_run_ja.png');
    check(s.log.errors.some((e) => e.includes('the program does not load')), `cannot run (${locale}): the console says why`);
    await s.context.close();
  }
}

// A player who left full screen is asked again by a tap on the board, not by the menus.
async function fullScreenAgain(browser, url) {
  const s = await phone(browser, 'en-US');
  const q = await toMainScene(s, url, 'en', 'full screen again', false);
  const first = await s.page.evaluate(() => window.tpFullScreen);
  await s.page.evaluate(async () => {
    if (document.fullscreenElement) await document.exitFullscreen();
    window.tpFullScreen = undefined;
  });
  const gear = q.buttons.find((b) => b.name === 'SET_btn');
  await s.page.touchscreen.tap(gear.at[0], gear.at[1]);
  await s.page.waitForTimeout(600);
  const byMenu = await s.page.evaluate(() => window.tpFullScreen);
  let menu = await query(s.page);
  const close = menu.buttons.find((b) => /close/i.test(b.name));
  if (close) await s.page.touchscreen.tap(close.at[0], close.at[1]);
  await s.page.waitForTimeout(900);
  menu = await query(s.page);
  const home = menu.board.homes[4];
  await s.page.touchscreen.tap(home[0], home[1]);
  await s.page.waitForTimeout(300);
  const byBoard = await s.page.evaluate(() => window.tpFullScreen);
  check(first !== undefined && byMenu === undefined && byBoard !== undefined,
        `full screen again: asked by the first tap (${first}), not by the settings button (${byMenu}), again by a tap on the board (${byBoard})`);
  await noConsoleErrors(s, 'full screen again');
  await s.context.close();
}

const { server, url } = await serve();
const browserArgs = ['--no-sandbox', '--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
                     '--autoplay-policy=user-gesture-required'];
const browser = await chromium.launch({ executablePath: chromiumPath, args: browserArgs });
try {
  // TP_BROWSER_STEPS=name,name runs only those steps (while working on one).
  const only = process.env.TP_BROWSER_STEPS ? process.env.TP_BROWSER_STEPS.split(',') : null;
  const storage = storageSteps({ phone, toMainScene, noConsoleErrors, check, until, query, drag, holdFrames,
                                 screenshot, chromiumPath, browserArgs });
  for (const step of [wholeWay, english, ...storage, twoTabs, threeTabs, contextLoss, loadingScreen,
                      offlineStart, serverTags, installable, fillTheScreen, interstitialBars, turnThePhone, touchTargets, smallTexts, idle, keys, ads,
                      walk, homeScreen, cannotRun, fullScreenAgain]) {
    if (only && !only.includes(step.name)) continue;
    try {
      await (step === installable ? step(url) : step(browser, url));
    } catch (e) {
      check(false, `${step.name}: ${e.message}`);
    }
  }
  await loadingSteps(browser, url, { phone, query, until, check, screenshot, toMainScene, tapButton, loadingGone, noConsoleErrors, site },
                     only);
} finally {
  await browser.close();
  server.kill();
  clearTimeout(deadline);
}
// The plain summary line that test reports read: "N passed, N failed".
console.log(`browser: ${passes} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
