// The game walk every browser engine must pass, written once over a small driver:
//   driver.open(lang) -> tab      a fresh browser (profile) in that language, one tab
//   driver.touch                  true when tab.tap/drag are real touches
//   driver.realFullScreen         true when the page really resizes into full screen
//   driver.updateWithinMs         how long a visit may take to find and install a new build
//   tab.goto(url) reload() url() eval(fn, arg) wait(ms) log() -> {errors, lines}
//   tab.tap(x, y) drag(from, to) key(name) screenshot() -> PNG newTab() close() closeAll()
//   tab.scriptDrag(from, to)      (optional) a drag by script-made TouchEvents
//   tab.requests() -> [url]       (optional) every address the browser asked for the tab
//   tab.resize(w, h)              (optional) a bigger or smaller page; tab.safeArea(insets) a notch
//   tab.offline(on)               (optional) the network taken away from the browser, and given back
//   tab.away(ms)                  (optional) the page hidden behind another tab for ms,
//                                 then shown again (headless Chromium and WebKit under
//                                 WebDriver keep a page behind another tab shown)
// Points are CSS pixels of the page; the walk chooses them from the page's tpQuery().
// Steps (each in Japanese and English): load with the loading screen, title, START,
// the covers (the day's how-to, the ad) closed by taps, Escape and the back gesture, a
// deal solved by drags with the audio context suspended before the last one (as a
// phone call does) and, where the driver can, the page first hidden behind another tab,
// every drag's sounds and the clear's, a reload keeping the stage, the service
// worker in charge, the start without the server, a new build picked up, the second
// tab's notice, kept through its reload, and its take-over, a lost and restored WebGL
// context where offered, and no console error. With real full screen, START is tapped
// on twenty page loads, each release read after the resize it brought.

const near = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1]) < 3;
// What the page's tpQuery() says now (null before the game answers).
export const query = (tab) => tab.eval(() => window.tpQuery && window.tpQuery());

// Waits for the page's tpQuery() to pass `test`; fails saying what it showed last.
export async function until(tab, what, test, ms = 15000) {
  const end = Date.now() + ms;
  for (;;) {
    const q = await query(tab).catch(() => null);
    if (q && test(q)) return q;
    if (Date.now() > end) throw new Error('waited ' + ms + ' ms for ' + what + '; the page shows ' + JSON.stringify(q).slice(0, 400));
    await tab.wait(50);
  }
}

// A screenshot is blank when (nearly) every pixel has the same colour.
export async function colours(tab, png) {
  return tab.eval(async (b64) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const ctx = c.getContext('2d');
    ctx.drawImage(img, 0, 0);
    const px = ctx.getImageData(0, 0, img.width, img.height).data;
    const seen = new Set();
    for (let i = 0; i < px.length; i += 4 * 97) seen.add((px[i] << 16) | (px[i + 1] << 8) | px[i + 2]);
    return seen.size;
  }, png.toString('base64'));
}

// Before the walk leaves a page (a reload, another address, the server stopped): the
// pictures fetched ahead have all come. (Gecko fails the fetches a navigation cuts off
// while the page still runs, and the game then logs each picture as not loading.)
// The game's offline copy in charge of the page (after one visit, once installed).
const kept = (tab) => tab.eval(async () => {
  if (!navigator.serviceWorker) return false;
  const ready = await Promise.race([navigator.serviceWorker.ready, new Promise((r) => setTimeout(r, 20000))]);
  for (let i = 0; ready && i < 200 && !navigator.serviceWorker.controller; i++) await new Promise((r) => setTimeout(r, 50));
  return !!navigator.serviceWorker.controller;
});
const settle = (tab) => tab.eval(async () => {
  for (let i = 0; i < 200 && !window.tpPrefetched; i++) await new Promise((r) => setTimeout(r, 50));
  return !!window.tpPrefetched;
});

export function gameWalk({ driver, check, shots, writeShot }) {
  const engine = driver.name;
  const shot = async (tab, name) => {
    const png = await tab.screenshot();
    writeShot(`${engine}_${name}.png`, png);
    const n = await colours(tab, png);
    check(n > 20, `${engine}: ${name} is not blank (${n} colours)`);
  };
  const noErrors = async (tab, tag) => {
    const { errors } = await tab.log();
    check(errors.length === 0, `${tag}: no console error` + (errors.length ? ': ' + errors.join(' | ') : ''));
  };
  const tapButton = async (tab, prefix) => {
    const q = await until(tab, `a ${prefix} button`, (q) => q.buttons.some((b) => b.name.startsWith(prefix)));
    const b = q.buttons.find((b) => b.name.startsWith(prefix));
    await tab.tap(b.at[0], b.at[1]);
  };
  const toTitle = async (tab, tag) => {
    await until(tab, 'the title scene', (q) => q.scene === 'TitleScene' && !q.loading && q.buttons.some((b) => b.name.startsWith('start_btn')),
                20000);
    await tab.wait(300);
    return query(tab);
  };
  // The day's how-to and the interstitial its close brings, each closed by a tap on its
  // close (or, with `back`, the first by Escape and the next by the back gesture).
  const closeCovers = async (tab, tag, back) => {
    const covered = (q) => q.board && (q.board.popup_on || q.buttons.some((b) => b.name === 'AdInterstitial'));
    let q = await query(tab);
    for (let i = 0; i < 8; i++) {
      if (!covered(q)) {
        if (i > 0) break;
        await tab.wait(400);
        q = await query(tab);
        if (!covered(q)) break;
      }
      if (back && i === 0) {
        // (In full screen the browser keeps Escape for itself.)
        await tab.eval(() => document.fullscreenElement && document.exitFullscreen());
        await tab.wait(300);
        await tab.key('Escape');
      } else if (back && i === 1) {
        await tab.eval(() => history.back());
      } else {
        const close = q.buttons.find((b) => /close/i.test(b.name));
        check(close !== undefined, `${tag}: what covers the board has a close button (${q.buttons.map((b) => b.name).join(' ')})`);
        if (!close) break;
        await tab.tap(close.at[0], close.at[1]);
      }
      await tab.wait(900);
      const was = q;
      q = await query(tab);
      if (back && i < 2) {
        const what = was.board.popup_on ? 'the how-to' : 'the ad';
        const how = i === 0 ? 'Escape' : 'the back gesture';
        check(was.board.popup_on ? !q.board.popup_on : !q.buttons.some((b) => b.name === 'AdInterstitial'),
              `${tag}: ${how} closes ${what} on top`);
      }
    }
    return q;
  };

  async function startToBoard(tab, tag, back = false) {
    await tapButton(tab, 'start_btn');
    await until(tab, 'the main scene with its deal', (q) => q.scene === 'MainScene' && !q.loading && q.board && !q.board.sorotta_on);
    await tab.wait(600);
    return closeCovers(tab, tag, back);
  }

  async function solve(tab, tag, q, useScript) {
    let drags = 0;
    let suspended = false;
    const each = [];  // how many sounds had played after each drag
    const earlier = await tab.eval(() => (window.tpSoundsPlayed || []).length);
    // Away to another tab and back before the first drag: hidden, the page's sound is
    // suspended, and the drag made on the return is heard (counted below).
    if (tab.away) {
      await tab.eval(() => {
        const seen = window.tpAwaySeen = [];
        const note = (what) => seen.push(`${what}: ${document.hidden ? 'hidden' : 'shown'}, ${window.tpAudioContext ? window.tpAudioContext.state : 'no context'}`);
        document.addEventListener('visibilitychange', () => note('visibility'));
        if (window.tpAudioContext) window.tpAudioContext.addEventListener('statechange', () => note('sound'));
      });
      await tab.away(1000);
      const seen = await tab.eval(async () => {
        for (let i = 0; i < 40 && window.tpAudioContext && window.tpAudioContext.state !== 'running'; i++) await new Promise((r) => setTimeout(r, 50));
        return window.tpAwaySeen;
      });
      check(seen.includes('sound: hidden, suspended') && seen[seen.length - 1] === 'sound: shown, running',
            `${tag}: behind another tab the sound is suspended, and back it runs again (${seen.join('; ')})`);
      // Firefox leaves full screen for the other tab: the board is laid out anew.
      await tab.wait(300);
      q = await query(tab);
    }
    while (!(q.board.sorotta_on && q.board.solved) && drags < 40 && q.board.next) {
      const { from, to } = q.board.next;
      const last = await tab.eval(() => {
        const q = window.tpQuery();
        return q.board.cars.filter((c, i) => !q.board.homes.some((h) => Math.hypot(h[0] - c[0], h[1] - c[1]) < 3)).length <= 2;
      });
      if (last && !suspended) {
        // As an incoming call or the lock screen does on an iPhone: the next sound must play.
        suspended = await tab.eval(async () => {
          if (!window.tpAudioContext) return false;
          await window.tpAudioContext.suspend();
          return true;
        });
      }
      if (useScript && drags === 0) await tab.scriptDrag(from, to);
      else await tab.drag(from, to);
      drags++;
      await tab.wait(150);
      q = await query(tab);
      each.push(await tab.eval(() => (window.tpSoundsPlayed || []).length));
    }
    check(q.board.sorotta_on && q.board.solved, `${tag}: the deal is solved by ${drags} drags` + (useScript ? ' (the first by script-made touches)' : ''));
    const sounds = await tab.eval(async () => {
      for (let i = 0; i < 80 && !(window.tpSoundsPlayed || []).includes('soukouon'); i++) await new Promise((r) => setTimeout(r, 50));
      return { played: window.tpSoundsPlayed || [], state: window.tpAudioContext ? window.tpAudioContext.state : 'none' };
    });
    for (const clip of ['pingpong', 'soukouon'])
      check(sounds.played.includes(clip), `${tag}: the clear's ${clip} is played` + (suspended ? ' after the context was suspended' : '') +
            ` (${sounds.played.join(' ')}; the context is ${sounds.state})`);
    check(suspended, `${tag}: the audio context ran and was suspended before the last drag`);
    // Every pick-up sounds po and every drop pop, but the clearing one (pingpong), also
    // those asked while the context comes back.
    const heard = sounds.played.slice(earlier);
    const count = (clip) => heard.filter((n) => n === clip).length;
    const byDrag = [earlier, ...each].slice(0, -1).map((from, i) => sounds.played.slice(from, each[i]).join(' ') || '-').join(' | ');
    check(count('po') === drags && count('pop') === drags - 1,
          `${tag}: every drag's po and every drop's pop but the last are played (${count('po')} po, ${count('pop')} pop for ${drags} drags: ${byDrag})`);
  }

  // The whole way in one language, on servers of its own: `url` stays up, `offline` is
  // stopped to start without the server, `update` serves a second build on request.
  async function walk(lang, { url, offline, update }) {
    const tag = `${engine} ${lang}`;
    const name = lang === 'ja' ? 'トレインパズル' : 'Train Puzzle';
    const tab = await driver.open(lang);
    const found = {};
    try {
      // A page before the game's, for the back gesture to leave to.
      await tab.goto(url + 'before.html');
      await tab.goto(url);
      const loading = await tab.eval(() => {
        const n = document.getElementById('loading-name');
        return n ? n.textContent : '(already gone)';
      });
      check(loading === name || loading === '(already gone)', `${tag}: the loading screen shows ${name} (${loading})`);
      const title = await toTitle(tab, tag);
      found.loads = 'yes';
      found.renderer = await tab.eval(() => {
        const gl = document.createElement('canvas').getContext('webgl');
        if (!gl) return 'no WebGL';
        const info = gl.getExtension('WEBGL_debug_renderer_info');
        return info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER);
      });
      const want = lang === 'ja' ? 'スタート' : 'START';
      check(title.texts.includes(want) && title.language === lang, `${tag}: the title, in ${lang}, reads ${want}`);
      const gone = await tab.eval(async () => {
        for (let i = 0; i < 60 && document.getElementById('loading'); i++) await new Promise((r) => setTimeout(r, 50));
        return !document.getElementById('loading');
      });
      check(gone, `${tag}: the loading screen is gone once the title stands`);
      await shot(tab, `title_${lang}`);
      found.title = 'yes';

      let q = await startToBoard(tab, tag);
      check(q.scene === 'MainScene' && !q.board.popup_on, `${tag}: START by ${driver.touch ? 'touch' : 'pointer'}, the covers closed by taps`);
      await shot(tab, `main_${lang}`);
      found.main = 'yes';
      const before = Number(q.clear_count);
      await solve(tab, tag, q, !driver.touch && !!tab.scriptDrag);
      found.drag = found.sound = 'yes';
      await until(tab, 'the stage to rise', (q) => Number(q.clear_count) === before + 1, 5000)
        .then(() => check(true, `${tag}: the stage number rises to ${before + 1}`), (e) => check(false, `${tag}: ${e.message}`));
      await noErrors(tab, `${tag} (first visit)`);

      // A reload keeps the stage; the service worker serves the page now; on the same
      // day the how-to opens again, and the back key and gesture close what covers.
      await settle(tab);
      await kept(tab);
      await tab.reload();
      await toTitle(tab, tag);
      const controlled = await tab.eval(() => !!(navigator.serviceWorker && navigator.serviceWorker.controller));
      check(controlled, `${tag}: the reloaded page is served by the game's service worker`);
      found.worker = controlled ? 'controls the reload' : 'NO';
      q = await startToBoard(tab, tag, true);
      check(Number(q.clear_count) === before + 1, `${tag}: after a reload the stage is still ${before + 1} (${q.clear_count})`);
      found.storage = Number(q.clear_count) === before + 1 ? 'stage kept' : 'NO';
      // Nothing open: back leaves the game's page, as the player asked.
      await settle(tab);
      await tab.eval(() => history.back());
      await tab.wait(800);
      const left = await tab.url();
      check(left === url + 'before.html', `${tag}: with nothing open the back gesture leaves the game for the page before (${left})`);
      await noErrors(tab, `${tag} (reload, back)`);

      // The second tab: a notice, nothing written, and the take-over once the first closes.
      await tab.goto(url);
      await toTitle(tab, tag);
      const second = await tab.newTab();
      await second.goto(url);
      const notice = (q) => q.texts.some((t) => /open in another tab|別のタブで/.test(t));
      await until(second, 'the second tab\'s notice', (q) => q.scene === 'TitleScene' && notice(q), 20000)
        .then(() => check(true, `${tag}: the second tab says the game is open in another tab`), (e) => check(false, `${tag}: ${e.message}`));
      // Reloaded while it waits, it comes back waiting (the lock request it leaves behind
      // once froze WebKit's page as it went). Once its fetches are done: Gecko logs an
      // error for each one a reload cuts off in its service worker.
      await settle(second);
      await second.eval(() => { window.tpBeforeReload = true; });
      await second.reload()
        .then(() => until(second, 'the reloaded second tab\'s notice', (q) => q.scene === 'TitleScene' && notice(q), 20000))
        .then(() => second.eval(() => !window.tpBeforeReload))
        .then((fresh) => check(fresh, `${tag}: reloaded, the second tab still says the game is open in another tab`),
              (e) => check(false, `${tag}: the second tab's reload: ${e.message}`));
      await settle(second);
      await tab.close();
      await until(second, 'the second tab to take over', (q) => q.scene === 'TitleScene' && !notice(q) && q.frames < 300, 20000)
        .then(() => check(true, `${tag}: once the first tab closes, the second reloads without the notice`),
              (e) => check(false, `${tag}: ${e.message}`));
      found.locks = 'notice, take-over';

      // A lost and restored WebGL context, where the engine offers the extension.
      const offered = await second.eval(() => {
        const gl = document.getElementById('canvas').getContext('webgl');
        window.tpLose = gl && gl.getExtension('WEBGL_lose_context');
        return !!window.tpLose;
      });
      if (offered) {
        await second.eval(() => window.tpLose.loseContext());
        await second.wait(500);
        const lost = await query(second);
        await second.wait(300);
        const still = await query(second);
        await second.eval(() => window.tpLose.restoreContext());
        const back = await until(second, 'frames after the restore', (q) => q.frames > still.frames + 20, 8000).catch(() => null);
        check(still.frames === lost.frames && back && back.scene === lost.scene,
              `${tag}: a lost WebGL context pauses the game, and restored it plays on in the same scene`);
        await second.wait(500);
        await shot(second, `restored_${lang}`);
        found.contextLoss = 'paused, restored';
      } else {
        found.contextLoss = 'not offered';
      }
      await noErrors(second, `${tag} (second tab)`);

      // The start without the server, from the copy kept after one visit, and a new build.
      await startWithoutServer(second, tag, offline, found);
      await newBuild(second, tag, update, found);
      await noErrors(second, `${tag} (offline, new build)`);
    } finally {
      await tab.closeAll();
    }
    return found;
  }

  async function startWithoutServer(tab, tag, offline, found) {
    await tab.goto(offline.url);
    await toTitle(tab, tag);
    await kept(tab);
    await settle(tab);
    await offline.stop();
    await tab.reload();
    const ok = await toTitle(tab, tag).then(() => true, () => false);
    check(ok, `${tag}: with the server gone the game starts to its title from its offline copy`);
    found.worker += ok ? ', offline start' : ', NO offline start';
  }

  // A deployment: the server's build changes between visits. The next visit runs the new
  // build or, at the latest, the one after, and the player is asked nothing.
  async function newBuild(tab, tag, update, found) {
    await settle(tab);
    await tab.goto(update.url);
    await toTitle(tab, tag);
    await kept(tab);
    const build = () => tab.eval(() => (document.querySelector('meta[name="tp-build"]') ? 'changed' : 'first'));
    const first = await build();
    await settle(tab);
    await update.deploy();
    let visits = 0, seen = first, installed = null;
    while (seen !== 'changed' && visits < 2) {
      visits++;
      await settle(tab);
      await tab.goto(update.url);
      await toTitle(tab, tag);
      seen = await build();
      // The visit stays on the title until its update check and the new build's
      // download are through (or driver.updateWithinMs has passed).
      const took = await tab.eval(async (within) => {
        const start = performance.now();
        const reg = await navigator.serviceWorker.getRegistration();
        // The new build's worker, once active, has deleted every other build's copy.
        const done = async () => !reg.installing && !reg.waiting &&
          (await caches.keys()).filter((k) => k.startsWith('trainpuzzle-')).every((k) => k.endsWith('beef'));
        while (reg && !(await done()) && performance.now() - start < within) await new Promise((r) => setTimeout(r, 100));
        return reg && (await done()) ? performance.now() - start : null;
      }, driver.updateWithinMs || 20000);
      if (took !== null && installed === null) installed = `visit ${visits}, ${(took / 1000).toFixed(1)} s after its title`;
    }
    check(first === 'first' && seen === 'changed', `${tag}: a new build served runs from visit ${visits} after it on (${seen}; installed at ${installed})`);
    found.worker += seen === 'changed' ? `, new build at visit ${visits}` : ', NO new build';
  }

  // Real full screen resizes the page on the release of the tap that asks for it: START
  // tapped on twenty page loads must start the game every time. The page's animation
  // frames are held from that release until the resize has come, so that every round
  // meets the case a busy phone meets now and then: the new size in place before the
  // frame that reads the tap.
  const holdUntilResize = () => {
    const raf = window.requestAnimationFrame.bind(window);
    let held = null;
    const release = () => {
      const waiting = held || [];
      held = null;
      waiting.forEach((cb) => raf(cb));
    };
    // Held when the frame comes, not when it is asked for: the frame asked for before
    // the release must wait too.
    window.requestAnimationFrame = (cb) => raf((t) => (held ? held.push(cb) : cb(t)));
    const log = window.tpHoldLog = [];
    const note = (what) => log.push(`${what} ${innerWidth}x${innerHeight} ${performance.now().toFixed(0)}`);
    ['touchstart', 'touchend', 'resize', 'blur', 'visibilitychange', 'fullscreenchange'].forEach((t) => window.addEventListener(t, () => note(t), true));
    note('armed');
    window.addEventListener('touchend', () => {
      held = [];
      window.addEventListener('resize', () => setTimeout(release, 50), { once: true });
      setTimeout(release, 2000);  // no resize (full screen refused): the round counts as not in full screen
    }, { capture: true, once: true });
  };
  async function firstTaps(lang, url, rounds = 20) {
    const tab = await driver.open(lang);
    let missed = 0, full = 0;
    try {
      for (let i = 0; i < rounds; i++) {
        if (i > 0) await settle(tab);
        await tab.goto(url);
        await toTitle(tab, 'first taps');
        await tab.eval(holdUntilResize);
        // Near the button's right end, inside its area: where the two layouts lie furthest
        // apart, a release read in the wrong one falls off the button. (Halfway up: the
        // button bobs up and down.)
        const q = await query(tab);
        const start = q.buttons.find((b) => b.name.startsWith('start_btn'));
        const [left, top, width, height] = start.area;
        await tab.tap(left + width * 0.85, top + height * 0.5);
        // (The title's own start takes a moment before the load: a loaded machine needs
        // the seconds.)
        const started = await until(tab, 'the main scene', (q) => q.scene === 'MainScene' || q.loading, 8000)
          .then(() => true, () => false);
        if (!started) {
          missed++;
          // TP_FIRST_TAPS_DEBUG=1: what the page saw in a missed round (sizes, events).
          if (process.env.TP_FIRST_TAPS_DEBUG) {
            console.log('missed round', i, JSON.stringify(await tab.eval(() => ({ fs: window.tpFullScreen, size: [innerWidth, innerHeight],
              log: window.tpHoldLog, q: (({ scene, loading, frames, buttons }) => ({ scene, loading, frames, buttons: buttons.map((b) => b.name + ' ' + b.area.map(Math.round).join(',')) }))(window.tpQuery()) }))));
          }
        }
        if (String(await tab.eval(() => window.tpFullScreen)).startsWith('full screen')) full++;
      }
      check(missed === 0 && full === rounds, `${engine}: START tapped on ${rounds} page loads starts the game every time (${missed} missed; ${full} in real full screen)`);
      await noErrors(tab, `${engine} first taps`);
    } finally {
      await tab.closeAll();
    }
  }

  return { walk, firstTaps };
}
