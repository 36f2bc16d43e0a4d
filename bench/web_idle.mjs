// What the web build costs the browser while nothing moves, measured in headless Chromium
// with the software GL (not a test: it prints). The browser's TaskDuration (all the work
// of the page's main thread: script, style, layout, painting and compositing asked for)
// per second over SECONDS, for:
//  - the main scene left alone (start-day how-to and its interstitial closed by clicks,
//    then 3 s to settle), against a bare page that draws one quad per
//    requestAnimationFrame, loaded alternately in fresh contexts: the ratio is the figure;
//  - the title scene, whose button bobs, and the board while a car is held and slid to
//    and fro every frame: frames a second and TaskDuration a second, compared with the
//    other builds' site folders given after ROUNDS (the build without a change), which
//    are measured in the same rounds.
// Also shown: the same bare page drawing nothing in its frames (the cost of animation
// frames alone). Frames run and painted come from the page's tpQuery() (a build that paints every frame
// has no count of its own: its frames are all painted).
//   node bench/web_idle.mjs SITE_DIR [ROUNDS [SECONDS [OTHER_SITE_DIR...]]]   (tools/perf-web.sh runs it)
import { spawn } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const { chromium } = await import(path.join(here, '..', 'tests', 'web', 'node_modules', 'playwright-core', 'index.mjs'));
const site = process.argv[2];
const rounds = Number(process.argv[3] || 3);
const seconds = Number(process.argv[4] || 10);
const others = process.argv.slice(5);

function serve(dir) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(here, '..', 'tools', 'web_server.py'), dir, '0'],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
    server.stdout.on('data', (d) => {
      const m = /localhost:(\d+)/.exec(String(d));
      if (m) resolve({ server, url: `http://localhost:${m[1]}/` });
    });
    server.on('exit', (code) => reject(new Error('the web server stopped: ' + code)));
  });
}

// The floor: a full-page WebGL canvas, one small quad drawn (moving) in every frame.
const quadPage = `<!doctype html><html><head><meta charset="utf-8"><style>
html, body { margin: 0; height: 100%; overflow: hidden; background: #000; }
canvas { position: fixed; left: 0; top: 0; width: 100vw; height: 100vh; display: block; }
</style></head><body><canvas id="c"></canvas><script>
const canvas = document.getElementById('c');
canvas.width = Math.round(canvas.clientWidth * devicePixelRatio);
canvas.height = Math.round(canvas.clientHeight * devicePixelRatio);
const gl = canvas.getContext('webgl', { alpha: false, antialias: false, depth: false });
const shader = (type, src) => { const s = gl.createShader(type); gl.shaderSource(s, src); gl.compileShader(s); return s; };
const prog = gl.createProgram();
gl.attachShader(prog, shader(gl.VERTEX_SHADER, 'attribute vec2 p; uniform float x; void main(){ gl_Position = vec4(p * 0.1 + vec2(x, 0.0), 0.0, 1.0); }'));
gl.attachShader(prog, shader(gl.FRAGMENT_SHADER, 'precision mediump float; void main(){ gl_FragColor = vec4(0.9, 0.5, 0.2, 1.0); }'));
gl.linkProgram(prog); gl.useProgram(prog);
gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1, 1, 1]), gl.STATIC_DRAW);
gl.enableVertexAttribArray(0);
gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
const x = gl.getUniformLocation(prog, 'x');
window.tpFrames = 0;
const empty = location.hash === '#empty';
const frame = (t) => {
  window.tpFrames++;
  requestAnimationFrame(frame);
  if (empty) return;
  gl.viewport(0, 0, canvas.width, canvas.height);
  gl.clearColor(0.2, 0.3, 0.4, 1); gl.clear(gl.COLOR_BUFFER_BIT);
  gl.uniform1f(x, Math.sin(t / 1000) * 0.8);
  gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
};
requestAnimationFrame(frame);
</script></body></html>`;

const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const fmt = (x, d = 1) => x.toFixed(d);

async function open(browser) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1, locale: 'ja-JP' });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  const metrics = async () => {
    const m = (await cdp.send('Performance.getMetrics')).metrics;
    return m.find((e) => e.name === 'TaskDuration').value;
  };
  return { context, page, metrics };
}

// TaskDuration (ms a second) and the page's frame counts over `seconds`, while `during` runs.
async function measure(s, count, during = () => s.page.waitForTimeout(seconds * 1000)) {
  const t0 = await s.metrics(), c0 = await count(), w0 = Date.now();
  await during();
  const t1 = await s.metrics(), c1 = await count(), wall = (Date.now() - w0) / 1000;
  return { task: (t1 - t0) * 1000 / wall, frames: (c1.frames - c0.frames) / wall,
           painted: c1.painted === undefined ? null : (c1.painted - c0.painted) / wall };
}

// The bare page; `empty`: the same page whose frames draw nothing, for how much of a
// page's cost is the animation frames themselves.
async function floor(browser, empty = false) {
  const s = await open(browser);
  try {
    await s.page.goto('about:blank' + (empty ? '#empty' : ''));
    await s.page.setContent(quadPage);
    await s.page.waitForTimeout(2000);
    const r = await measure(s, async () => ({ frames: await s.page.evaluate(() => window.tpFrames) }));
    r.painted = r.frames;
    return r;
  } finally {
    await s.context.close();
  }
}

async function game(browser, url) {
  const s = await open(browser);
  const query = () => s.page.evaluate(() => window.tpQuery());
  const until = async (test, ms = 30000) => {
    const end = Date.now() + ms;
    for (;;) {
      const q = await query().catch(() => null);
      if (q && test(q)) return q;
      if (Date.now() > end) throw new Error('the game did not get there: ' + JSON.stringify(q));
      await s.page.waitForTimeout(50);
    }
  };
  const count = async () => { const q = await query(); return { frames: q.frames, painted: q.painted }; };
  try {
    await s.page.goto(url);
    const title = await until((q) => q.scene === 'TitleScene' && !q.loading && q.buttons.some((b) => b.name.startsWith('start_btn')));
    await s.page.waitForTimeout(2000);
    const onTitle = await measure(s, count);
    const start = title.buttons.find((b) => b.name.startsWith('start_btn'));
    await s.page.mouse.click(start.at[0], start.at[1]);
    await until((q) => q.scene === 'MainScene' && !q.loading && q.board && !q.board.sorotta_on);
    await s.page.waitForTimeout(1000);
    for (let i = 0; i < 8; i++) {
      const q = await query();
      if (!q.board.popup_on && !q.buttons.some((b) => b.name === 'AdInterstitial')) break;
      const close = q.buttons.find((b) => /close/i.test(b.name));
      if (!close) break;
      await s.page.mouse.click(close.at[0], close.at[1]);
      await s.page.waitForTimeout(900);
    }
    await s.page.waitForTimeout(3000);
    const idle = await measure(s, count);
    // A car held and slid a little to and fro along its row, a move every 16 ms.
    const { from, to } = (await query()).board.next;
    await s.page.mouse.move(from[0], from[1]);
    await s.page.mouse.down();
    const drag = await measure(s, count, async () => {
      const end = Date.now() + seconds * 1000;
      for (let i = 0; Date.now() < end; i++) {
        const k = Math.sin(i / 10) * 0.4 + 0.4;
        await s.page.mouse.move(from[0] + (to[0] - from[0]) * k, from[1] + (to[1] - from[1]) * k);
        await s.page.waitForTimeout(16);
      }
    });
    await s.page.mouse.up();
    return { onTitle, idle, drag };
  } finally {
    await s.context.close();
  }
}

const builds = [{ name: 'this build', ...(await serve(site)) }];
for (const dir of others) builds.push({ name: path.basename(path.dirname(dir)) + '/' + path.basename(dir), ...(await serve(dir)) });
const browser = await chromium.launch({
  executablePath: process.env.TP_CHROMIUM || '/usr/bin/chromium',
  args: ['--no-sandbox', '--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
});
const floors = [], empties = [];
const results = builds.map(() => []);
try {
  for (let r = 0; r < rounds; r++) {
    floors.push(await floor(browser));
    empties.push(await floor(browser, true));
    for (let b = 0; b < builds.length; b++) results[b].push(await game(browser, builds[b].url));
  }
} finally {
  await browser.close();
  for (const b of builds) b.server.kill();
}

const m = (xs, f) => median(xs.map(f));
const painted = (x) => (x === null ? 'all' : fmt(x));
console.log(`Web, 1280x720, software GL (SwiftShader), ${rounds} rounds of ${seconds} s, medians; TaskDuration in ms a second:`);
console.log(`   bare page, one quad per animation frame: TaskDuration ${fmt(m(floors, (f) => f.task))}, ${fmt(m(floors, (f) => f.frames))} frames a second` +
            `   (rounds: ${floors.map((f) => fmt(f.task)).join(' ')})`);
console.log(`   the same page drawing nothing in its animation frames: TaskDuration ${fmt(m(empties, (f) => f.task))}, ` +
            `${fmt(m(empties, (f) => f.frames))} frames a second   (rounds: ${empties.map((f) => fmt(f.task)).join(' ')})`);
for (let b = 0; b < builds.length; b++) {
  const rs = results[b];
  const line = (what, get) => {
    const task = m(rs, (r) => get(r).task), frames = m(rs, (r) => get(r).frames);
    const p = rs.every((r) => get(r).painted === null) ? null : m(rs, (r) => get(r).painted);
    return `${what}: TaskDuration ${fmt(task)}, ${fmt(frames)} frames a second, painted ${painted(p)} a second`;
  };
  // Ratios of each round's figures, measured side by side, then their median.
  const toQuad = median(rs.map((r, i) => r.idle.task / floors[i].task));
  const toEmpty = median(rs.map((r, i) => r.idle.task / empties[i].task));
  console.log(`   ${builds[b].name}:`);
  console.log(`     main scene left alone ${line('', (r) => r.idle).slice(2)}   (rounds: ${rs.map((r) => fmt(r.idle.task)).join(' ')})`);
  console.log(`       ratio to the bare page drawing one quad a frame ${fmt(toQuad, 2)} (target <= 2); ` +
              `to the same page drawing nothing ${fmt(toEmpty, 2)}`);
  console.log(`     ${line('title scene', (r) => r.onTitle)}`);
  console.log(`     ${line('a car dragged', (r) => r.drag)}`);
}
console.log('   (the ratio leaves out the GPU process and the compositor threads; the machine may be shared)');
