// Loading over a phone's network: the pass's steps for a network that drops and comes
// back. Cut while the title loads: the page's loading screen stays and takes every press
// (a tap where START will be starts nothing), and once the network is back the failed
// pictures are fetched again and the title stands whole. Cut in the main scene: the
// missing cars come as soon as the browser is online again. A first visit fetches each
// file once, the page's fetches and the offline copy's install together, and a phone
// held sideways fetches the turn prompt's picture only after the first screen, and the
// title's pictures that the page fetches early are the ones it draws (none of the
// intro's before the first screen). A broken atlas page is said by name and its pictures
// come from their own files. The font's rest comes after the title, and a label needing
// it waits for it. A context lost before the first frame is waited for.
//   import { loadingSteps } from './steps_loading.mjs'; await loadingSteps(browser, url, helpers)
import { spawn } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));

// Console lines the cut itself causes (the browser reports each failed request).
const cutNoise = /Failed to load resource|net::ERR_/;

const marked = (page, name) => page.evaluate((n) => performance.getEntriesByName(n).length > 0, name);
const loadingUp = (page) => page.evaluate(() => {
  const l = document.getElementById('loading');
  return !!l && !l.classList.contains('done');
});
const pictures = (page) => page.evaluate(() => (window.tpPictures ? window.tpPictures() : []));

async function waitMark(page, name, ms) {
  const from = Date.now();
  const got = await page.waitForFunction((n) => performance.getEntriesByName(n).length > 0, name, { timeout: ms })
    .then(() => true, () => false);
  return { got, after: Date.now() - from };
}

// The title's pictures cut off from the page's opening until the network is given back.
async function cutWhileLoading(browser, url, h) {
  const s = await h.phone(browser, 'ja-JP');
  let cut = true;
  await s.context.route('**/assets/pictures/**', (r) => (cut ? r.abort('internetdisconnected') : r.continue()));
  await s.page.goto(url);
  await h.until(s.page, 'the first frame', (q) => q.frames >= 1);
  await s.page.evaluate(() => window.tpReleaseFrames());
  const title = await h.until(s.page, 'the title scene', (q) => q.scene === 'TitleScene' && !q.loading &&
                                                          q.buttons.some((b) => b.name.startsWith('start_btn')));
  await s.page.waitForTimeout(1500);
  const tried = (await pictures(s.page)).filter((p) => p.tries >= 2).length;
  h.check(tried > 0 && !(await marked(s.page, 'tp-complete-TitleScene')) && await loadingUp(s.page),
          `cut while loading: the title waits on the loading screen while its pictures are tried again (${tried} tried twice or more)`);

  const start = title.buttons.find((b) => b.name.startsWith('start_btn'));
  await s.page.touchscreen.tap(start.at[0], start.at[1]);
  await s.page.mouse.click(start.at[0], start.at[1]);
  await s.page.waitForTimeout(800);
  const after = await h.query(s.page);
  h.check(after.scene === 'TitleScene' && !after.loading && !(await marked(s.page, 'tp-scene-MainScene')),
          `cut while loading: a tap and a click where START will be reach nothing through the loading screen (${after.scene})`);

  cut = false;
  const whole = await waitMark(s.page, 'tp-complete-TitleScene', 12000);
  h.check(whole.got, `cut while loading: the network back, the title stands whole ` +
          (whole.got ? `${whole.after} ms later` : `not within ${whole.after} ms`));
  await h.loadingGone(s.page);
  await s.page.waitForFunction(() => !document.getElementById('loading'), null, { timeout: 2000 })
    .then(() => h.check(true, 'cut while loading: the loading screen goes with the title drawn whole'),
          (e) => h.check(false, 'cut while loading: the loading screen stays: ' + e.message));
  const missing = (await pictures(s.page)).filter((p) => !p.fetched && p.tries > 0).map((p) => p.url);
  h.check(missing.length === 0, `cut while loading: no picture is left missing (${missing.join(' ')})`);
  await h.screenshot(s.page, 'title_after_cut_ja.png');
  await h.tapButton(s, 'start_btn');
  await h.until(s.page, 'the main scene', (q) => q.scene === 'MainScene' && !q.loading);
  h.check(true, 'cut while loading: START then opens the main scene');
  s.log.errors = s.log.errors.filter((e) => !cutNoise.test(e));
  await h.noConsoleErrors(s, 'cut while loading');
  await s.context.close();
}

// The cars' pictures lost in a drop during the game (their fetches failing from the
// start), then the browser offline for a while and online again: the cars come at once,
// not after the longest pause between tries.
async function cutInTheGame(browser, url, h) {
  const s = await h.phone(browser, 'ja-JP');
  let cut = true;
  await s.context.route('**/assets/pictures/trains/**', (r) => (cut ? r.abort('internetdisconnected') : r.continue()));
  await h.toMainScene(s, url, 'ja', 'cut in the game', false);
  const lacking = (await pictures(s.page)).filter((p) => /\/trains\//.test(p.url) && !p.fetched && p.tries > 0);
  h.check(lacking.length > 0 && !(await marked(s.page, 'tp-complete-MainScene')),
          `cut in the game: the board lacks its cars while they cannot be fetched (${lacking.length} pictures waiting)`);
  await s.context.setOffline(true);
  // Offline until each missing car has been tried five times (its pause is then the
  // longest, 8 s), and given back just after a round of tries has failed: without the
  // browser's word the cars would wait out that pause.
  const waiting = new Set(lacking.map((p) => p.url));
  const tries = async () => (await pictures(s.page)).filter((p) => waiting.has(p.url)).map((p) => p.tries);
  const sum = (xs) => xs.reduce((a, b) => a + b, 0);
  const limit = Date.now() + 30000;
  while (Math.min(...(await tries())) < 5 && Date.now() < limit) await s.page.waitForTimeout(100);
  const before = sum(await tries());
  while (sum(await tries()) === before && Date.now() < limit) await s.page.waitForTimeout(50);
  await s.page.waitForTimeout(300);
  cut = false;
  await s.context.setOffline(false);
  const whole = await waitMark(s.page, 'tp-complete-MainScene', 2500);
  h.check(whole.got, 'cut in the game: online again, the board is drawn whole ' +
          (whole.got ? `${whole.after} ms later (at most 2.5 s)` : `not within ${whole.after} ms`));
  // The cars fetched ahead (for later deals) come too, four at a time, in turn with the
  // rest of the prefetch.
  const from = Date.now();
  let still = [];
  do {
    still = (await pictures(s.page)).filter((p) => /\/trains\//.test(p.url) && !p.fetched).map((p) => p.url);
    if (still.length) await s.page.waitForTimeout(100);
  } while (still.length && Date.now() - from < 20000);  // behind the rest of the prefetch, on a busy machine
  h.check(still.length === 0, `cut in the game: every car's picture has come, ${Date.now() - from} ms after the drawn ones (${still.join(' ')})`);
  await s.page.waitForTimeout(300);
  await h.screenshot(s.page, 'main_after_cut_ja.png');
  s.log.errors = s.log.errors.filter((e) => !cutNoise.test(e));
  await h.noConsoleErrors(s, 'cut in the game');
  await s.context.close();
}

// The title's pictures that the page fetches beside the program (title_pictures.txt):
// in each language, every one of them is taken by the game and drawn at the title, and
// none of the other language's is fetched.
async function titleFirst(browser, url, h) {
  for (const [locale, own, other] of [['ja-JP', '_j', '_e'], ['en-US', '_e', '_j']]) {
    const s = await h.phone(browser, locale);
    await s.page.goto(url);
    await h.until(s.page, 'the first frame', (q) => q.frames >= 1);
    await s.page.evaluate(() => window.tpReleaseFrames());
    await s.page.waitForFunction(() => performance.getEntriesByName('tp-complete-TitleScene').length > 0, null, { timeout: 15000 });
    const got = await s.page.evaluate(() => ({ left: Object.keys(window.tpEarly), pictures: window.tpPictures() }));
    const early = got.pictures.filter((p) => p.early);
    const undrawn = early.filter((p) => !p.texture).map((p) => p.url);
    h.check(early.length >= 1 && got.left.length === 0 && undrawn.length === 0 &&
            early.some((p) => new RegExp(own + '\\.(png|webp)$').test(p.url)) &&
            !early.some((p) => new RegExp(other + '\\.(png|webp)$').test(p.url)),
            `title first (${locale}): the ${early.length} pictures fetched beside the program are all drawn at the title ` +
            `(not taken: ${got.left.join(' ') || 'none'}; not drawn: ${undrawn.join(' ') || 'none'})`);
    // The intro runs beneath the loading screen, unpainted: none of its pictures is asked
    // for before the first screen (the prefetch brings them later).
    const intro = await s.page.evaluate(() => {
      const first = performance.getEntriesByName('tp-first-screen')[0].startTime;
      return performance.getEntriesByType('resource')
        .filter((e) => e.startTime <= first && /\/(intro_bg|loading_art|ios_notice_panel|button)\.png$/.test(e.name))
        .map((e) => e.name.replace(/.*\/pictures\//, ''));
    });
    h.check(intro.length === 0, `title first (${locale}): none of the intro's pictures is fetched before the first screen (${intro.join(' ') || 'none'})`);
    await h.noConsoleErrors(s, `title first (${locale})`);
    await s.context.close();
  }
}

// The title's atlas page in and decoded before the first frame (the page's frames are
// held until then, and after that one frame): that first frame is drawn whole, not
// the frame after it.
const afterEarlyDecode = `(() => {
  const held = window.requestAnimationFrame.bind(window);
  const decoded = () => window.tpEarly && Object.values(window.tpEarly).length > 0 &&
    Object.values(window.tpEarly).every((e) => e.image);
  window.requestAnimationFrame = (cb) => {
    const go = () => (decoded() ? held(cb) : setTimeout(go, 5));
    go();
    return 0;
  };
})();`;

async function firstFrameWhole(browser, url, h) {
  const s = await h.phone(browser, 'ja-JP', afterEarlyDecode);
  await s.page.goto(url);
  await h.until(s.page, 'the first frame', (q) => q.frames >= 1);
  await s.page.waitForTimeout(300);
  const got = await s.page.evaluate(() => ({ drawn: performance.getEntriesByName('tp-first-frame').length,
                                             whole: performance.getEntriesByName('tp-first-screen').length }));
  h.check(got.drawn === 1 && got.whole === 1,
          `first frame whole: with the title's page decoded before it, the first frame drawn is complete (${JSON.stringify(got)})`);
  await s.page.evaluate(() => window.tpReleaseFrames());
  await h.noConsoleErrors(s, 'first frame whole');
  await s.context.close();
}

// An atlas page that is not there, or whose bytes are no picture: the game says which
// page, draws the title whole from its pictures' own files, and the loading screen goes.
async function brokenPage(browser, url, h) {
  for (const [how, answer] of [['missing', { status: 404, body: 'not here' }],
                               ['not a picture', { status: 200, contentType: 'image/png', body: 'torn' }]]) {
    const s = await h.phone(browser, 'ja-JP');
    await s.context.route('**/assets/pictures/atlas/**', (r) => r.fulfill(answer));
    await s.page.goto(url);
    await h.until(s.page, 'the first frame', (q) => q.frames >= 1);
    await s.page.evaluate(() => window.tpReleaseFrames());
    const whole = await waitMark(s.page, 'tp-complete-TitleScene', 15000);
    const said = s.log.errors.filter((e) => e.includes('atlas page "atlas/title_j" does not load'));
    const own = (await pictures(s.page)).filter((p) => /\/ui\/(title_bg|start_btn_j)\.png$/.test(p.url) && p.texture).length;
    h.check(whole.got && said.length === 1 && own === 2,
            `broken atlas page (${how}): said once by name (${said.length}), the title drawn whole from the pictures' own files ` +
            `(${whole.got ? whole.after + ' ms' : 'not within ' + whole.after + ' ms'}; ${own} of 2 looked at drawn)`);
    await h.loadingGone(s.page);
    s.log.errors = s.log.errors.filter((e) => !said.includes(e) && !/Failed to load resource/.test(e));
    await h.noConsoleErrors(s, `broken atlas page (${how})`);
    await s.context.close();
  }
}

// A server of the step's own that logs every answer: { status, path } in order.
function loggedServer(site) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(here, '..', '..', 'tools', 'web_server.py'), site, '0', '--log'],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
    const served = [];
    let pending = '';
    server.stdout.on('data', (d) => {
      pending += String(d);
      const lines = pending.split('\n');
      pending = lines.pop();
      for (const line of lines) {
        const a = /^served (\d+) (\d+) (\S+)/.exec(line);
        if (a) served.push({ status: Number(a[1]), path: a[3] });
        const m = /localhost:(\d+)/.exec(line);
        if (m) resolve({ server, served, url: `http://localhost:${m[1]}/` });
      }
    });
    server.on('exit', (code) => reject(new Error('the logging web server stopped: ' + code)));
  });
}

async function onceEach(browser, url, h) {
  const { server, served, url: logged } = await loggedServer(h.site);
  try {
    const s = await h.phone(browser, 'ja-JP');
    await s.page.goto(logged);
    await h.until(s.page, 'the first frame', (q) => q.frames >= 1);
    await s.page.evaluate(() => window.tpReleaseFrames());
    await h.until(s.page, 'the title scene', (q) => q.scene === 'TitleScene');
    await s.page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      for (let i = 0; i < 100 && !navigator.serviceWorker.controller; i++) await new Promise((r) => setTimeout(r, 50));
    });
    for (let quiet = 0, seen = served.length, end = Date.now() + 15000; quiet < 1500 && Date.now() < end;) {
      await s.page.waitForTimeout(250);
      quiet = served.length === seen ? quiet + 250 : 0;
      seen = served.length;
    }
    const times = new Map();
    for (const a of served) times.set(a.path, (times.get(a.path) || 0) + 1);
    const twice = [...times].filter(([, n]) => n > 1).map(([p, n]) => `${p} x${n}`);
    h.check(twice.length === 0 && served.length > 100,
            `first visit: each of ${times.size} files is asked for once, the offline copy included (${twice.slice(0, 8).join(' ')}${twice.length > 8 ? ' …' : ''})`);

    // Held sideways, the turn prompt's picture comes after the first screen, not before.
    const order = await s.page.evaluate(() => {
      const first = performance.getEntriesByName('tp-first-screen')[0].startTime;
      const prompt = performance.getEntriesByType('resource').find((e) => /turn_phone\.png$/.test(e.name));
      return { first, prompt: prompt ? prompt.startTime : null };
    });
    h.check(order.prompt === null || order.prompt >= order.first,
            `first visit: held sideways, the turn prompt's picture is fetched after the first screen (${order.prompt === null ? 'not at all' : order.prompt.toFixed(0) + ' ms'}, first screen ${order.first.toFixed(0)} ms)`);
    await h.noConsoleErrors(s, 'first visit');
    await s.context.close();
  } finally {
    server.kill();
  }
}

// How much of a screenshot is ink: the share of its pixels far from its commonest colour.
const inkOf = (page, png) => page.evaluate(async (b64) => {
  const img = new Image();
  img.src = 'data:image/png;base64,' + b64;
  await img.decode();
  const c = document.createElement('canvas');
  c.width = img.width;
  c.height = img.height;
  const ctx = c.getContext('2d');
  ctx.drawImage(img, 0, 0);
  const px = ctx.getImageData(0, 0, img.width, img.height).data;
  const counts = new Map();
  for (let i = 0; i < px.length; i += 4) {
    const k = (px[i] << 16) | (px[i + 1] << 8) | px[i + 2];
    counts.set(k, (counts.get(k) || 0) + 1);
  }
  const common = [...counts].sort((a, b) => b[1] - a[1])[0][0];
  const cr = common >> 16, cg = (common >> 8) & 255, cb = common & 255;
  let far = 0;
  for (let i = 0; i < px.length; i += 4) {
    if (Math.abs(px[i] - cr) + Math.abs(px[i + 1] - cg) + Math.abs(px[i + 2] - cb) > 96) far++;
  }
  return far / (px.length / 4);
}, png.toString('base64'));

// The font in two parts: the title stands whole on the first part alone, the rest asked
// for only after it; a label that needs the rest, while it cannot come, is left out (not
// drawn in the browser's font), and is drawn once the rest arrives.
async function fontInParts(browser, url, h) {
  const s = await h.phone(browser, 'ja-JP');
  let cut = true;
  // Whether the title stood when each request for the rest came (a refused request leaves
  // no resource timing entry in every run).
  const asked = [];
  await s.context.route('**/assets/font/tp-gothic-rest.woff2', (r) => {
    asked.push(marked(s.page, 'tp-complete-TitleScene').catch(() => false));
    return cut ? r.abort('internetdisconnected') : r.continue();
  });
  await s.page.goto(url);
  // No query before the title stands: measuring the intro's labels for it would itself ask
  // the browser for the rest.
  await s.page.evaluate(() => window.tpReleaseFrames());
  const whole = await waitMark(s.page, 'tp-complete-TitleScene', 15000);
  for (let i = 0; i < 40 && !asked.length; i++) await s.page.waitForTimeout(50);
  const after = await Promise.all(asked);
  h.check(whole.got && after.length > 0 && after.every(Boolean),
          `font in parts: the title stands whole without the font's rest, asked for after it (${JSON.stringify(after)})`);
  await h.tapButton(s, 'howto_btn');
  const body = (l) => /[\u4e00-\u9fff]/.test(l.text) && l.text.length > 10;
  const page = await h.until(s.page, 'the how-to page and its text',
                             (q) => q.buttons.some((b) => b.name === 'close_btn' && b.reachable) && q.labels.some(body));
  // The page's longest text, on the plain panel, in kanji the first part lacks; looked
  // at where its ink will be.
  const label = page.labels.filter(body).sort((a, b) => b.text.length - a.text.length)[0];
  const [w, hgt] = [Math.min(label.box[2], label.ink[0]) * 0.9, Math.min(label.box[3], label.ink[1]) * 0.9];
  const clip = { x: label.box[0] + (label.box[2] - w) / 2, y: label.box[1] + (label.box[3] - hgt) / 2, width: w, height: hgt };
  await s.page.waitForTimeout(1000);
  const held = await inkOf(s.page, await s.page.screenshot({ clip }));
  cut = false;
  await s.page.evaluate(() => window.dispatchEvent(new Event('online')));
  const arrived = await s.page.waitForFunction((t) => document.fonts.check('16px "TP Gothic"', t) &&
                                               [...document.fonts].every((f) => f.status !== 'loading' && f.status !== 'error'),
                                               label.text, { timeout: 12000 }).then(() => true, () => false);
  await s.page.waitForTimeout(500);
  const drawn = await inkOf(s.page, await s.page.screenshot({ clip }));
  h.check(held < 0.005 && arrived && drawn > 0.02,
          `font in parts: "${label.text.slice(0, 12)}…" waits for the font's rest (ink ${(held * 100).toFixed(1)} %), ` +
          `and is drawn once it comes (ink ${(drawn * 100).toFixed(1)} %)`);
  s.log.errors = s.log.errors.filter((e) => !cutNoise.test(e));
  await h.noConsoleErrors(s, 'font in parts');
  await s.context.close();
}

// The GPU context taken away just after the game opened it, before its first frame: the
// game waits for it and draws the title once it is back (it used to stop, taking the lost
// context for a program that does not link), and counts no frame drawn on the lost one.
const loseAtOnce = `(() => {
  const open = HTMLCanvasElement.prototype.getContext;
  let done = false;
  HTMLCanvasElement.prototype.getContext = function (type, attrs) {
    const gl = open.call(this, type, attrs);
    if (type === 'webgl' && gl && !done) {
      done = true;
      const lose = gl.getExtension('WEBGL_lose_context');
      lose.loseContext();
      setTimeout(() => lose.restoreContext(), 400);
    }
    return gl;
  };
})();`;

async function lostAtStart(browser, url, h) {
  const s = await h.phone(browser, 'ja-JP', loseAtOnce);
  await s.page.goto(url);
  // No frame runs on the lost context: the frames are let through at once.
  await s.page.evaluate(() => window.tpReleaseFrames());
  const whole = await waitMark(s.page, 'tp-complete-TitleScene', 15000);
  const stopped = s.log.errors.filter((e) => /stopped/.test(e));
  // Back before the title counts as drawn: no frame is drawn, nor counted, on a lost context.
  const back = s.log.lines.some((l) => /WebGL context is back/.test(l));
  h.check(whole.got && stopped.length === 0 && back,
          `lost at the start: the title is drawn whole once the context is back (${stopped.join(' ') || 'not stopped'}, back: ${back})`);
  await h.noConsoleErrors(s, 'lost at the start');
  await s.context.close();
}

// The steps in order; `h` brings the pass's helpers (phone, query, until, check,
// screenshot, toMainScene, tapButton, loadingGone, noConsoleErrors, site).
export async function loadingSteps(browser, url, h, only) {
  for (const step of [titleFirst, firstFrameWhole, brokenPage, cutWhileLoading, cutInTheGame, onceEach, fontInParts, lostAtStart]) {
    if (only && !only.includes(step.name) && !only.includes('loadingSteps')) continue;
    try {
      await step(browser, url, h);
    } catch (e) {
      h.check(false, `${step.name}: ${e.message}`);
    }
  }
}
