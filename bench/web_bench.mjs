// The web build's figures, measured in headless Chromium (not a test: it prints).
//  1. What the title needs, as the server sends it (gzip): every request made before the
//     title stood drawn whole with all of its pictures (the page's mark
//     "tp-complete-TitleScene"), leaving out the pictures fetched ahead for later scenes
//     and the sounds, by resource timing; and the requests before the first complete frame
//     ("tp-first-screen"). Then the bytes the server sends over a whole first visit (to
//     the title, with the offline copy installed and the prefetch done) and over a second
//     visit in the same browser, from the server's own log.
//  2. Page load to the first complete frame and to the title drawn whole, against the bare
//     page bench/web_floor.html (one WebGL frame, one line of text in the same font),
//     interleaved in fresh browser contexts (no cache); minimum, median and ratios.
//     Further site folders given after RUNS are loaded in the same rounds, each from its
//     own server, to measure what a change gains against the build without it.
//  3. Main-scene frame time at 1280x720 with the software GL: the game's own measure of
//     each frame's engine step and drawing, and the browser's ScriptDuration per frame,
//     while the board is idle and through a clear.
//     TP_BENCH_NETWORK=KBITS,MS times them over an emulated phone network instead.
//   node bench/web_bench.mjs SITE_DIR [RUNS [OTHER_SITE_DIR...]]   (tools/perf-web.sh builds and runs it)
import { spawn } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const { chromium } = await import(path.join(here, '..', 'tests', 'web', 'node_modules', 'playwright-core', 'index.mjs'));
const site = process.argv[2];
const runs = Number(process.argv[3] || 7);
const others = process.argv.slice(4);

// The server's log: one entry per answer, { at, status, bytes, path }.
function serve(dir) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(here, '..', 'tools', 'web_server.py'), dir, '0', '--log'],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
    const served = [];
    let pending = '';
    server.stdout.on('data', (d) => {
      pending += String(d);
      const lines = pending.split('\n');
      pending = lines.pop();
      for (const line of lines) {
        const a = /^served (\d+) (\d+) (\S+)/.exec(line);
        if (a) served.push({ at: Date.now(), status: Number(a[1]), bytes: Number(a[2]), path: a[3] });
        const m = /localhost:(\d+)/.exec(line);
        if (m) resolve({ server, served, url: `http://localhost:${m[1]}/` });
      }
    });
    server.on('exit', (code) => reject(new Error('the web server stopped: ' + code)));
  });
}

const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const pct = (xs, p) => { const s = [...xs].sort((a, b) => a - b); return s[Math.min(s.length - 1, Math.floor(s.length * p))]; };
const mean = (xs) => xs.reduce((a, b) => a + b, 0) / xs.length;
const fmt = (x) => x.toFixed(2);
const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true, locale: 'ja-JP' };

// Polls `test` in the page with evaluate: the game's Content-Security-Policy refuses the
// scripts made from strings that page.waitForFunction runs. The marks' own times are read
// afterwards, so the polling's pace does not enter the figures.
async function until(page, test, arg, ms) {
  const end = Date.now() + ms;
  while (!(await page.evaluate(test, arg))) {
    if (Date.now() > end) throw new Error(`waited ${ms} ms`);
    await page.waitForTimeout(20);
  }
}

async function mark(page, name, ms = 20000) {
  await until(page, (n) => performance.getEntriesByName(n).length > 0, name, ms);
  return page.evaluate((n) => performance.getEntriesByName(n)[0].startTime, name);
}

async function downloadSize(browser, url) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.goto(url);
  const title = await mark(page, 'tp-complete-TitleScene');
  // The pictures drawn by then (the intro's and the title's), as the page saw them at the mark.
  const drawn = new Set(await page.evaluate(() => (window.tpPictures ? window.tpPictures() : []).filter((p) => p.texture).map((p) => p.url)));
  await page.waitForTimeout(1000);
  const entries = await page.evaluate(() => [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')]
    .map((e) => ({ name: e.name, start: e.startTime, bytes: e.encodedBodySize, raw: e.decodedBodySize })));
  const first = await mark(page, 'tp-first-screen');
  await context.close();
  const isPicture = (e) => /\/assets\/pictures\//.test(e.name);
  const drawnPicture = (e) => [...drawn].some((d) => e.name.endsWith(d.replace(/^\.?\//, '')));
  // What the title needs: everything asked for before it stood whole but the pictures
  // fetched ahead for later scenes and the sounds (fetched from the first screen on).
  const needed = entries.filter((e) => e.start <= title && !/\/assets\/sounds\//.test(e.name) && (!isPicture(e) || drawnPicture(e)));
  const sum = (xs) => xs.reduce((a, e) => a + e.bytes, 0);
  console.log(`1. The title's download (what it needs, asked for before it stood whole at ${fmt(title)} ms, gzip as served):`);
  for (const e of needed) console.log(`   ${String(e.bytes).padStart(9)} B  (${String(e.raw).padStart(9)} B unpacked)  ${e.name.replace(url, '/')}`);
  console.log(`   total ${(sum(needed) / 1048576).toFixed(3)} MB compressed in ${needed.length} requests (target at most 0.35 MB)`);
  const beforeFirst = entries.filter((e) => e.start <= first);
  console.log(`   requests made before the first complete frame (${fmt(first)} ms): ${beforeFirst.length}, ${kb(sum(beforeFirst))}`);
  const ahead = entries.filter((e) => e.start <= title && !needed.includes(e));
  console.log(`   also asked for before the title stood (pictures ahead, sounds): ${ahead.length} requests, ${kb(sum(ahead))}`);
  const later = entries.filter((e) => e.start > title);
  console.log(`   asked for after the title stood: ${later.length} requests, ${kb(sum(later))}`);
}

const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;

// TP_BENCH_NETWORK=KBITS,MS times the start-up over a phone's network instead of this
// machine's own: that many kilobits a second each way and that many milliseconds of
// latency a request (Chromium's network emulation), for the bare page and every build alike.
const network = (() => {
  const m = /^(\d+),(\d+)$/.exec(process.env.TP_BENCH_NETWORK || '');
  if (!m) return null;
  const bytes = Number(m[1]) * 1000 / 8;
  return { offline: false, latency: Number(m[2]), downloadThroughput: bytes, uploadThroughput: bytes };
})();

// One visit as the server saw it: from the page's opening until the title stands, the
// offline copy is in charge and nothing more has been asked for a while.
async function visit(context, url, served) {
  const from = served.length;
  const page = await context.newPage();
  await page.goto(url);
  await until(page, () => window.tpQuery && window.tpQuery() && window.tpQuery().scene === 'TitleScene', null, 20000);
  // The page registers its offline copy at the title; a build without one has none to wait for.
  await page.evaluate(async () => {
    if (!('serviceWorker' in navigator)) return;
    await new Promise((r) => setTimeout(r, 300));
    if (await navigator.serviceWorker.getRegistration()) await navigator.serviceWorker.ready;
  });
  for (let quiet = 0, seen = served.length, end = Date.now() + 20000; quiet < 1500 && Date.now() < end; ) {
    await page.waitForTimeout(250);
    quiet = served.length === seen ? quiet + 250 : 0;
    seen = served.length;
  }
  await page.close();
  const answers = served.slice(from);
  const bodies = answers.filter((a) => a.status === 200);
  return { bytes: bodies.reduce((a, e) => a + e.bytes, 0), full: bodies.length, unchanged: answers.filter((a) => a.status === 304).length,
           files: new Set(answers.map((a) => a.path)).size };
}

async function visits(browser, url, served) {
  console.log('   the server\'s bytes (bodies, gzip as sent):');
  // Then as a browser without service workers sees it: the ETags alone.
  for (const [how, options] of [['', {}], [' without the offline copy (service workers blocked)', { serviceWorkers: 'block' }]]) {
    const context = await browser.newContext({ ...phone, ...options });
    const first = await visit(context, url, served);
    const second = await visit(context, url, served);
    await context.close();
    console.log(`   first visit in total${how}: ${kb(first.bytes)} in ${first.full} answers with a body, ${first.unchanged} "not modified" ` +
                `(to the title, the prefetch and any offline copy done; each file once: ${first.files} files)`);
    console.log(`   second visit${how}: ${kb(second.bytes)} in ${second.full} answers with a body, ${second.unchanged} "not modified" (target at most 10 KB)`);
  }
}

// The steps on the way, for where the time goes: a file's arrival or a mark of the page.
const stepNames = [['/trainpuzzle.wasm', 'program in'], ['/trainpuzzle.js', 'runtime script in'], ['tp-wasm-compiled', 'compiled'],
                   ['tp-runtime', 'runtime ready'], ['tp-scene-IntroScene', 'intro scene'], ['tp-first-frame', 'first frame drawn'],
                   ['tp-scene-TitleScene', 'title scene'], ['tp-first-screen', 'first complete frame'], ['tp-complete-TitleScene', 'title whole']];

// The two marks a player would call done: the first frame with every picture it draws
// ("tp-first-screen"; an earlier frame lacks pictures and stands under the page's own
// loading screen) and the title drawn whole ("tp-complete-TitleScene", when the page
// drops its loading screen), each against the bare page's first frame. Each round loads
// the bare page and every build once, in turn, so a busy spell of the machine falls on all.
async function startUp(browser, url, compared) {
  const games = [{ name: 'game', url }, ...compared].map((g) => ({ ...g, first: [], title: [], steps: [] }));
  const floor = [];
  for (let i = 0; i < runs; i++) {
    for (const which of [null, ...games]) {
      const context = await browser.newContext(phone);
      const page = await context.newPage();
      if (network) {
        const cdp = await context.newCDPSession(page);
        await cdp.send('Network.enable');
        await cdp.send('Network.emulateNetworkConditions', network);
      }
      await page.goto(which ? which.url : url + 'floor.html');
      if (!which) floor.push(await mark(page, 'tp-first-frame'));
      else {
        which.first.push(await mark(page, 'tp-first-screen'));
        which.title.push(await mark(page, 'tp-complete-TitleScene'));
        which.steps.push(await page.evaluate((names) => names.map((n) => {
          const e = performance.getEntriesByName(n.startsWith('/') ? location.origin + n : n)[0];
          return e ? (e.responseEnd || e.startTime) : NaN;
        }), stepNames.map((s) => s[0])));
      }
      await context.close();
    }
  }
  const f = median(floor), fMin = Math.min(...floor);
  const runsOf = (xs) => xs.map(fmt).join(' ');
  console.log(`2. Start-up, page load (navigation start) to ..., ${runs} fresh loads each, interleaved` +
              (network ? `, over an emulated network of ${process.env.TP_BENCH_NETWORK.replace(',', ' kbit/s, ')} ms a request:` : ':'));
  console.log(`   bare WebGL page, one text line: first frame median ${fmt(f)} ms, minimum ${fmt(fMin)} ms   (runs: ${runsOf(floor)})`);
  const line = (game, what, xs, target) => {
    const m = median(xs), lo = Math.min(...xs);
    console.log(`   ${game.name}: ${what} median ${fmt(m)} ms = ${fmt(m / f)} x, minimum ${fmt(lo)} ms = ${fmt(lo / fMin)} x ` +
                `the bare page (target at most ${target} x)   (runs: ${runsOf(xs)})`);
  };
  for (const game of games) {
    line(game, 'first complete frame', game.first, 1.5);
    line(game, 'title drawn whole   ', game.title, 2.5);
    const at = stepNames.map(([, what], i) => `${what} ${fmt(median(game.steps.map((s) => s[i]).filter((x) => !Number.isNaN(x))) ?? NaN)}`);
    console.log(`   ${game.name}: where the time goes (medians, ms): ${at.join(', ')}`);
  }
  console.log('   (left out: the bare page has no program to compile, no pictures and no scene; the phone is emulated on');
  console.log(network ? '   this machine\'s processor)' : '   this machine\'s processor, without its network\'s latency: TP_BENCH_NETWORK=KBITS,MS adds one)');
}

async function frames(browser, url) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1, locale: 'ja-JP' });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  const query = () => page.evaluate(() => window.tpQuery());
  const until = async (test, ms = 20000) => {
    const end = Date.now() + ms;
    for (;;) {
      const q = await query();
      if (q && test(q)) return q;
      if (Date.now() > end) throw new Error('the game did not get there: ' + JSON.stringify(q));
      await page.waitForTimeout(50);
    }
  };
  const script = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'ScriptDuration').value;
  // One window of frames: the game's per-frame work, and the browser's script time per frame.
  const window_ = async (run) => {
    await page.evaluate(() => window.tpFrameWork());
    const s0 = await script(), f0 = (await query()).frames;
    await run();
    const work = await page.evaluate(() => window.tpFrameWork());
    const s1 = await script(), f1 = (await query()).frames;
    return { work, scriptPerFrame: (s1 - s0) * 1000 / Math.max(1, f1 - f0), frames: f1 - f0 };
  };
  await page.goto(url);
  const title = await until((q) => q.scene === 'TitleScene' && q.buttons.some((b) => b.name.startsWith('start_btn')));
  const start = title.buttons.find((b) => b.name.startsWith('start_btn'));
  await mark(page, 'tp-complete-TitleScene');  // the page's loading screen takes every press until then
  await page.mouse.click(start.at[0], start.at[1]);
  await until((q) => q.scene === 'MainScene' && q.board && !q.board.sorotta_on);
  await page.waitForTimeout(1000);
  // The start-day how-to and the interstitial after it, closed as a player would.
  for (let i = 0; i < 8; i++) {
    const q = await query();
    if (!q.board.popup_on && !q.buttons.some((b) => b.name === 'AdInterstitial')) break;
    const close = q.buttons.find((b) => /close/i.test(b.name));
    if (!close) break;
    await page.mouse.click(close.at[0], close.at[1]);
    await page.waitForTimeout(900);
  }
  await page.waitForTimeout(2000);
  const idle = await window_(() => page.waitForTimeout(3000));
  let q = await query();
  let clear = null;
  for (let i = 0; i < 40 && !clear; i++) {
    const next = q.board.next;
    const w = await window_(async () => {
      await page.mouse.move(next.from[0], next.from[1]);
      await page.mouse.down();
      for (let k = 1; k <= 5; k++) {
        await page.mouse.move(next.from[0] + (next.to[0] - next.from[0]) * k / 5, next.from[1] + (next.to[1] - next.from[1]) * k / 5);
        await page.waitForTimeout(20);
      }
      await page.mouse.up();
      await page.waitForTimeout(100);
      q = await query();
      if (q.board.sorotta_on) await page.waitForTimeout(5200);  // the whole clear to the next deal
    });
    if (q.board.sorotta_on || (await query()).clear_count !== q.clear_count) clear = w;
    q = await query();
  }
  await context.close();
  console.log('3. Main scene at 1280x720, software GL (SwiftShader), ms per frame:');
  const line = (name, w) => console.log(`   ${name}: game's frame work median ${fmt(median(w.work))}, p95 ${fmt(pct(w.work, 0.95))}, ` +
    `max ${fmt(Math.max(...w.work))}, mean ${fmt(mean(w.work))}; browser script time ${fmt(w.scriptPerFrame)} per frame (${w.frames} frames)`);
  line('idle board   ', idle);
  if (clear) line('through a clear', clear);
  else console.log('   the clear did not happen');
  console.log('   (target: under 2 ms)');
}

const { server, served, url } = await serve(site);
const compared = [];
for (const dir of others) compared.push({ name: path.basename(dir), ...(await serve(dir)) });
const browser = await chromium.launch({
  executablePath: process.env.TP_CHROMIUM || '/usr/bin/chromium',
  args: ['--no-sandbox', '--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
});
try {
  await downloadSize(browser, url);
  await visits(browser, url, served);
  await startUp(browser, url, compared);
  await frames(browser, url);
} finally {
  await browser.close();
  server.kill();
  for (const c of compared) c.server.kill();
}
