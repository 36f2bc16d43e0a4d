// The browser pass in the engines beside Chromium: WebKit (WebKitGTK through WebDriver
// classic, see driver_webdriver.mjs) and Gecko (Firefox through WebDriver BiDi, see
// driver_bidi.mjs), each playing the game walk of game_walk.mjs in Japanese and English;
// Firefox, whose full screen really resizes the page, also taps START on twenty page
// loads; before the walk both play the web networks' steps of steps_ads.mjs and the
// texts' sizes of steps_text_size.mjs on a small phone's page. Both run headful, so under
// an X server:
//   xvfb-run -a -s "-screen 0 1280x800x24" node tests/web/engine_pass.mjs webkit|firefox SITE_DIR [SHOTS_DIR]
// The last line is the summary: "ENGINE: N passed, N failed". A table of what each
// language's walk found (the renderer, the worker, the locks...) comes before it.
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { bidiDriver } from './driver_bidi.mjs';
import { consoleKeeper, webdriverDriver } from './driver_webdriver.mjs';
import { gameWalk } from './game_walk.mjs';
import { adSteps } from './steps_ads.mjs';
import { textSizes } from './steps_text_size.mjs';
import { scratch, serve, walkServers, copySite } from './sites.mjs';

const [engine, site, shotsArg] = process.argv.slice(2);
if (!['webkit', 'firefox'].includes(engine) || !site) {
  console.error('usage: engine_pass.mjs webkit|firefox SITE_DIR [SHOTS_DIR]');
  process.exit(2);
}
const shots = shotsArg || path.join(site, '..', 'shots');
mkdirSync(shots, { recursive: true });
// Stopped at the deadline, the pass still says what it found by then (one more failure).
const deadline = setTimeout(() => {
  console.error(`${engine} pass: over 900 s, stopped`);
  console.log(`${engine}: ${passes} passed, ${failures + 1} failed`);
  process.exit(1);
}, 900000);

let passes = 0, failures = 0;
const started = Date.now();
function check(ok, what) {
  console.log((ok ? 'ok   ' : 'FAIL ') + `[${((Date.now() - started) / 1000).toFixed(0)} s] ` + what);
  if (ok) passes++;
  else failures++;
}

const work = scratch();
const env = { ...process.env };
const cleanups = [];

// WebKit reads the language from LANG: both locales generated into a folder of the
// pass's own (the machine may have neither).
function locales() {
  const dir = path.join(work.dir, 'locale');
  mkdirSync(dir);
  for (const [input, name] of [['ja_JP', 'ja_JP.UTF-8'], ['en_US', 'en_US.UTF-8']]) {
    const r = spawnSync('localedef', ['-i', input, '-f', 'UTF-8', path.join(dir, name)], { encoding: 'utf8' });
    if (!existsSync(path.join(dir, name))) throw new Error(`localedef ${name} failed: ${r.stderr}`);
  }
  env.LOCPATH = dir;
}

// Firefox needs an audio device for its AudioContext to run: a PulseAudio server of the
// pass's own with a null sink, on a socket in the scratch folder. A null sink that no
// stream asks for a short latency wakes only every 2 s, and Firefox opens a new stream on
// every resume: its context then stays suspended until that wake-up (some 2 s after a
// suspend) and the game drops the sounds asked meanwhile. A silent loopback asking for
// 50 ms keeps the sink awake: the context then resumes in 20 to 50 ms.
async function pulse() {
  const dir = path.join(work.dir, 'pulse');
  mkdirSync(dir);
  const socket = path.join(dir, 'native');
  const config = path.join(dir, 'default.pa');
  writeFileSync(config, `load-module module-native-protocol-unix socket=${socket} auth-anonymous=1\n` +
                        'load-module module-null-sink sink_name=silence\nset-default-sink silence\n' +
                        'load-module module-null-source source_name=quiet\n' +
                        'load-module module-loopback source=quiet sink=silence latency_msec=50\n');
  const child = spawn('pulseaudio', ['-n', '-F', config, '--daemonize=no', '--exit-idle-time=-1', '--use-pid-file=no',
                                     '--disallow-exit', '--log-target=stderr', '--log-level=error'],
                      { env: { ...process.env, HOME: dir, XDG_RUNTIME_DIR: dir, XDG_CONFIG_HOME: dir }, stdio: ['ignore', 'ignore', 'pipe'] });
  let said = '';
  child.stderr.on('data', (d) => { said += d; });
  for (let i = 0; i < 100 && !existsSync(socket); i++) await new Promise((r) => setTimeout(r, 50));
  if (!existsSync(socket)) throw new Error('the PulseAudio server did not start: ' + said);
  cleanups.push(() => child.kill());
  env.PULSE_SERVER = 'unix:' + socket;
}

const writeShot = (file, png) => writeFileSync(path.join(shots, file), png);
let driver;
try {
  if (engine === 'webkit') {
    locales();
    driver = webdriverDriver(env);
  } else {
    await pulse();
    driver = bidiDriver(env);
  }
  const { walk, firstTaps } = gameWalk({ driver, check, shots, writeShot });
  const head = engine === 'webkit' ? consoleKeeper : '';
  // TP_ENGINE_STEPS=walk, =first-taps, =ads or =texts runs only those parts (while working on one).
  const only = process.env.TP_ENGINE_STEPS;
  const runs = (part) => !only || only.split(',').includes(part);
  // The real web networks against the test server's stand-ins (steps_ads.mjs), first:
  // on browsers of their own, they need nothing of the walk, and a walk that hangs
  // (a WebDriver call waits out its page load) leaves their results standing.
  if (runs('ads')) await adSteps({ driver, check, writeShot, site, workDir: work.dir, head });
  // Every screen's texts on a small landscape phone (steps_text_size.mjs).
  if (runs('texts')) await textSizes({ driver, check, writeShot, site, workDir: work.dir, head });
  const table = {};
  for (const lang of runs('walk') ? ['ja', 'en'] : []) {
    const servers = await walkServers(site, work.dir, lang, head);
    try {
      table[lang] = await walk(lang, servers);
    } catch (e) {
      check(false, `${engine} ${lang}: ${e.stack || e.message}`);
    } finally {
      await servers.stop();
    }
  }
  if (driver.realFullScreen && runs('first-taps')) {
    const s = await serve(copySite(site, path.join(work.dir, 'taps'), head));
    try {
      await firstTaps('en', s.url);
    } catch (e) {
      check(false, `${engine} first taps: ${e.message}`);
    } finally {
      await s.stop();
    }
  }
  for (const [lang, found] of Object.entries(table)) {
    console.log(`${engine} ${lang}: ` + Object.entries(found).map(([k, v]) => `${k}: ${v}`).join('; '));
  }
} catch (e) {
  check(false, `${engine}: ${e.stack || e.message}`);
} finally {
  if (driver) await driver.close();
  for (const c of cleanups) c();
  work.remove();
  clearTimeout(deadline);
}
console.log(`${engine}: took ${((Date.now() - started) / 1000).toFixed(0)} s`);
console.log(`${engine}: ${passes} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
