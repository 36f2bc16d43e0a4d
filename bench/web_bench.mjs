// The web build's three figures, measured in headless Chromium (not a test: it prints).
//  1. What the first screen needs, as the server sends it (gzip): every request made
//     before the first frame that draws all of its pictures (the page's mark
//     "tp-first-screen", after which the game fetches the rest), by resource timing.
//  2. Page load to the first drawn frame and to the title scene, against the bare page
//     bench/web_floor.html (one WebGL frame, one line of text in the same font), loaded
//     alternately in fresh browser contexts (no cache); medians and ratios.
//  3. Main-scene frame time at 1280x720 with the software GL: the game's own measure of
//     each frame's engine step and drawing, and the browser's ScriptDuration per frame,
//     while the board is idle and through a clear.
//   node bench/web_bench.mjs SITE_DIR [RUNS]      (tools/perf-web.sh builds and runs it)
import { spawn } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const { chromium } = await import(path.join(here, '..', 'tests', 'web', 'node_modules', 'playwright-core', 'index.mjs'));
const site = process.argv[2];
const runs = Number(process.argv[3] || 7);

function serve() {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(here, '..', 'tools', 'web_server.py'), site, '0'],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
    server.stdout.on('data', (d) => {
      const m = /localhost:(\d+)/.exec(String(d));
      if (m) resolve({ server, url: `http://localhost:${m[1]}/` });
    });
    server.on('exit', (code) => reject(new Error('the web server stopped: ' + code)));
  });
}

const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const pct = (xs, p) => { const s = [...xs].sort((a, b) => a - b); return s[Math.min(s.length - 1, Math.floor(s.length * p))]; };
const mean = (xs) => xs.reduce((a, b) => a + b, 0) / xs.length;
const fmt = (x) => x.toFixed(2);
const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true, locale: 'ja-JP' };

async function mark(page, name, ms = 20000) {
  await page.waitForFunction((n) => performance.getEntriesByName(n).length > 0, name, { timeout: ms });
  return page.evaluate((n) => performance.getEntriesByName(n)[0].startTime, name);
}

async function downloadSize(browser, url) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.goto(url);
  const first = await mark(page, 'tp-first-screen');
  await page.waitForTimeout(1000);
  const entries = await page.evaluate(() => [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')]
    .map((e) => ({ name: e.name, start: e.startTime, bytes: e.encodedBodySize, raw: e.decodedBodySize })));
  await context.close();
  const needed = entries.filter((e) => e.start <= first);
  console.log(`1. The first screen's download (requests made before it stood complete at ${fmt(first)} ms, gzip as served):`);
  for (const e of needed) console.log(`   ${String(e.bytes).padStart(9)} B  (${String(e.raw).padStart(9)} B unpacked)  ${e.name.replace(url, '/')}`);
  const total = needed.reduce((a, e) => a + e.bytes, 0);
  console.log(`   total ${(total / 1048576).toFixed(3)} MB compressed (target at most 2 MB)`);
  const later = entries.filter((e) => e.start > first).reduce((a, e) => a + e.bytes, 0);
  console.log(`   (fetched after the first screen, for the later scenes: ${(later / 1048576).toFixed(3)} MB)`);
}

async function startUp(browser, url) {
  const game = { first: [], title: [] };
  const floor = [];
  for (let i = 0; i < runs; i++) {
    for (const which of ['floor', 'game']) {
      const context = await browser.newContext(phone);
      const page = await context.newPage();
      await page.goto(url + (which === 'floor' ? 'floor.html' : ''));
      const first = await mark(page, 'tp-first-frame');
      if (which === 'floor') floor.push(first);
      else {
        game.first.push(first);
        game.title.push(await mark(page, 'tp-scene-TitleScene'));
      }
      await context.close();
    }
  }
  const f = median(floor), g = median(game.first), t = median(game.title);
  console.log(`2. Start-up, page load (navigation start) to ..., median of ${runs} fresh loads each:`);
  console.log(`   bare WebGL page, one text line: first frame ${fmt(f)} ms   (runs: ${floor.map(fmt).join(' ')})`);
  console.log(`   game: first frame ${fmt(g)} ms = ${fmt(g / f)} x the bare page   (runs: ${game.first.map(fmt).join(' ')})`);
  console.log(`   game: title scene ${fmt(t)} ms = ${fmt(t / f)} x the bare page   (runs: ${game.title.map(fmt).join(' ')})`);
  console.log('   (target: at most 2 x)');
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

const { server, url } = await serve();
const browser = await chromium.launch({
  executablePath: process.env.TP_CHROMIUM || '/usr/bin/chromium',
  args: ['--no-sandbox', '--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
});
try {
  await downloadSize(browser, url);
  await startUp(browser, url);
  await frames(browser, url);
} finally {
  await browser.close();
  server.kill();
}
