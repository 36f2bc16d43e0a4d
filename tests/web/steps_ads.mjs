// The steps for the real web networks, played in every engine over the game walk's
// driver (game_walk.mjs lists its calls) against local stand-ins that the test server
// serves under /standins/: the Ad Placement API and display units in
// standins/adsbygoogle.js, a TCF consent platform in standins/tcf_cmp.js. The game is
// pointed at them as at any network, by its settings: the page's test switches
// (window.tpSettings) name the stand-ins' addresses. The stand-ins answer as
// window.tpStandIn tells them and keep what they were asked in window.tpStandInLog.
//
// No driver can add a script to every page it opens (WebDriver classic has no such
// call), so the served copy of the site carries one of the test's own first in its head,
// before the page's policy: it takes the case's settings from the tab's session storage,
// where the step writes them on a page of the same server before the visit, and keeps
// every address the page asked for. Every page here may ask no host but the test server.
//   TP_AD_STEPS=name,name runs only those steps (while working on one).
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { copySite, serve } from './sites.mjs';

const standins = path.join(path.dirname(fileURLToPath(import.meta.url)), 'standins');
const UNIT = 'ca-app-pub-0000000000000000/2000000002';  // the interstitial unit of the shipped settings

// The watch on what the page asks: the resource timings (every fetch the page made,
// the failed ones in the engines that report them), the elements whose load failed, and
// the addresses the page's policy refused. Kept across the tab's page loads.
const caseHead = `<script>(function () {
  try {
    var c = JSON.parse(sessionStorage.getItem('tp-ads-case') || 'null');
    if (c) { window.tpSettings = c.settings; window.tpStandIn = c.standIn; }
  } catch (e) {}
  if (performance.setResourceTimingBufferSize) performance.setResourceTimingBufferSize(100000);
  var failed = [];
  window.addEventListener('error', function (e) {
    var t = e.target;
    if (t && t !== window && (t.src || t.href)) failed.push(String(t.src || t.href));
  }, true);
  document.addEventListener('securitypolicyviolation', function (e) { failed.push(String(e.blockedURI)); });
  var now = function () { return performance.getEntriesByType('resource').map(function (e) { return e.name; }).concat(failed); };
  var before = function () { return JSON.parse(sessionStorage.getItem('tp-ads-asked') || '[]'); };
  addEventListener('pagehide', function () { sessionStorage.setItem('tp-ads-asked', JSON.stringify(before().concat(now()))); });
  window.tpAsked = function () { return before().concat(now()); };
})();</script>`;

// ---- Helpers over one tab ----

const query = (s) => s.tab.eval(() => window.tpQuery && window.tpQuery());
const standInLog = (s) => s.tab.eval(() => window.tpStandInLog || []);
const lines = async (s, part) => (await s.tab.log()).lines.slice(s.linesFrom || 0).filter((l) => l.includes(part));

async function waitFor(s, what, test, ms = 8000) {
  const end = Date.now() + ms;
  for (;;) {
    const v = await test();
    if (v) return v;
    if (Date.now() > end) throw new Error('waited ' + ms + ' ms for ' + what);
    await s.tab.wait(50);
  }
}

const until = (s, what, test, ms = 15000) =>
  waitFor(s, what, async () => { const q = await query(s).catch(() => null); return q && test(q) ? q : null; }, ms);

async function tapButton(s, prefix) {
  await waitFor(s, 'the loading screen to go', () => s.tab.eval(() => {
    const l = document.getElementById('loading');
    return !l || l.classList.contains('done');
  }), 15000);
  const q = await until(s, `a ${prefix} button`, (q) => q.buttons.some((b) => b.name.startsWith(prefix)));
  const b = q.buttons.find((b) => b.name.startsWith(prefix));
  await s.tab.tap(b.at[0], b.at[1]);
}

const tapNamed = async (s, name) => {
  const b = (await query(s)).buttons.find((b) => b.name === name && b.reachable !== false);
  if (b) await s.tab.tap(b.at[0], b.at[1]);
  return !!b;
};

// From the title to the main scene's first deal, the covers of a day's first start (the
// how-to, and any house ad its close brings) closed by taps as a player would.
async function toMainScene(s, tag) {
  await s.tab.goto(s.url);
  const title = await until(s, 'the title scene', (q) => q.scene === 'TitleScene' && !q.loading &&
                                                  q.buttons.some((b) => b.name.startsWith('start_btn')), 20000);
  const want = s.lang === 'ja' ? 'スタート' : 'START';
  s.check(title.language === s.lang && title.texts.includes(want), `${tag}: the title, in ${s.lang}, reads ${want}`);
  await s.tab.wait(400);
  await tapButton(s, 'start_btn');
  await until(s, 'the main scene with its deal', (q) => q.scene === 'MainScene' && !q.loading && q.board && !q.board.sorotta_on);
  await s.tab.wait(600);
  const covered = (q) => q.board.popup_on || q.buttons.some((b) => b.name === 'AdInterstitial');
  let q = await query(s);
  for (let i = 0; i < 8; i++) {
    if (!covered(q)) {
      if (i > 0) break;
      await s.tab.wait(300);
      q = await query(s);
      if (!covered(q)) break;
    }
    const close = q.buttons.find((b) => /close/i.test(b.name));
    s.check(close !== undefined, `${tag}: what covers the board has a close button (${q.buttons.map((b) => b.name).join(' ')})`);
    if (!close) break;
    await s.tab.tap(close.at[0], close.at[1]);
    await s.tab.wait(900);
    q = await query(s);
  }
  return q;
}

// Every address the page asked for (and, where the driver keeps one, the browser's
// network log of the tab) is the test server's.
async function onlyTheTestServer(s, tag) {
  const origin = new URL(s.url).origin;
  const asked = await s.tab.eval(() => (window.tpAsked ? window.tpAsked() : null));
  const all = [...(asked || []), ...(s.tab.requests ? s.tab.requests() : [])];
  const others = [...new Set(all.filter((r) => !r.startsWith(origin) && !/^(data|blob):/.test(r)))];
  s.check(asked !== null && others.length === 0,
          `${tag}: no request to any host but the test server (${asked ? all.length + ' seen' : 'the watch did not run'})` +
          (others.length ? ': ' + others.join(' ') : ''));
}

// `allowed`: the console errors the browser itself prints for scripts that did not load.
async function noOtherErrors(s, tag, allowed = null) {
  const errors = (await s.tab.log()).errors.filter((e) => !(allowed && allowed.test(e)));
  s.check(errors.length === 0, `${tag}: no console error` + (errors.length ? ': ' + errors.join(' | ') : ''));
}
// A script of the stand-ins refused or gone: Chromium names the network error, Gecko the address.
const failedScripts = /standins|Failed to load resource: net::ERR_/;

async function shot(s, name) {
  const png = await s.tab.screenshot();
  s.writeShot(`${s.engine}_${name}.png`, png);
}

function adSettings(url, extra = {}) {
  return { web_ads_client: 'ca-pub-0000000000000000', web_ads_script: url + 'standins/adsbygoogle.js', ...extra };
}

// ---- The steps: each opens a fresh browser (`open`) with the case's settings ----

const breaks = async (s) => (await standInLog(s)).filter((e) => e.call === 'adBreak');
// Whether the game holds an ad it has not shown: the last interstitial event is a load
// (after a showing the ad is dropped and the next asked for, each an event of its own).
const holdsAd = async (s) => {
  const all = await lines(s, 'ad: interstitial ');
  return all.length > 0 && all[all.length - 1].includes(`ad: interstitial loaded ${UNIT}`);
};
// Opens the how-to page with its button and closes it: the close is an interstitial moment.
async function howtoRound(s) {
  await tapButton(s, 'howto_btn');
  await s.tab.wait(900);
  const q = await query(s);
  const close = q.buttons.find((b) => /close/i.test(b.name) && b.reachable !== false);
  if (!close) throw new Error('the how-to page has no close button (' + q.buttons.map((b) => b.name).join(' ') + ')');
  await s.tab.tap(close.at[0], close.at[1]);
}

// One break seen by the stand-in: adBreak of type 'next' named after the unit, with the
// game held and muted from beforeAd on and let go after afterAd.
async function checkShownBreak(s, b, tag) {
  const { check } = s;
  check(b.type === 'next' && b.name === UNIT, `${tag}: adBreak({type: 'next', name: '${UNIT}'}) (${b.type}, ${b.name})`);
  check(b.afterBeforeAd && b.afterBeforeAd.held && b.afterBeforeAd.muted,
        `${tag}: as beforeAd returns the game is held and muted (${JSON.stringify(b.afterBeforeAd)})`);
  check(b.during && b.during.held && b.during.frames === b.afterBeforeAd.frames && b.during.time === b.afterBeforeAd.time,
        `${tag}: no game frame runs while the ad stands (${JSON.stringify(b.during)})`);
  check(b.afterAfterAd && !b.afterAfterAd.held && !b.afterAfterAd.muted,
        `${tag}: after afterAd the game goes on with its sound (${JSON.stringify(b.afterAfterAd)})`);
  const before = b.afterAfterAd ? b.afterAfterAd.frames : 0;
  await until(s, 'frames after the ad', (q) => q.frames > before + 10, 8000)
    .then(() => check(true, `${tag}: frames run again after the ad`), (e) => check(false, `${tag}: ${e.message}`));
}

// The last break the stand-in saw after `count`, once its ad is over.
const nextShownBreak = (s, count, what, ms) => waitFor(s, what, async () => {
  const all = await breaks(s);
  return all.length > count && all[all.length - 1].afterAfterAd ? all[all.length - 1] : null;
}, ms).catch(() => null);

// The how-to's close, each break status, the back-off.
async function interstitials(open) {
  const s = await open('web ads', adSettings, { breakStatus: 'viewed', adMs: 600 });
  const { check } = s;
  await toMainScene(s, s.tag);
  const script = (await standInLog(s)).find((e) => e.call === 'script');
  check(script && script.client === 'ca-pub-0000000000000000' && script.test === null &&
        script.src.startsWith(s.url + 'standins/adsbygoogle.js?client=ca-pub-0000000000000000'),
        `${s.tag}: the API's script is loaded for the publisher, without the test attribute (${JSON.stringify(script)})`);
  const config = (await standInLog(s)).find((e) => e.call === 'adConfig');
  check(config && config.preloadAdBreaks === 'on' && ['on', 'off'].includes(config.sound),
        `${s.tag}: adConfig({preloadAdBreaks: 'on', sound}) (${JSON.stringify(config)})`);
  // The day's first start opens the how-to, whose close is the first moment.
  const seen = await waitFor(s, 'the how-to close\'s adBreak', async () => {
    const b = await breaks(s);
    return b.length >= 1 && b[0].afterAfterAd ? b : null;
  }).catch(() => []);
  check(seen.length === 1, `${s.tag}: the how-to's close calls adBreak once (${seen.length})`);
  if (seen.length) await checkShownBreak(s, seen[0], `${s.tag} (how-to close)`);
  const viewed = `ad: interstitial closed ${UNIT}: viewed`;
  await waitFor(s, 'the closed line', async () => (await lines(s, viewed)).length === 1).catch(() => {});
  check((await lines(s, `ad: interstitial opened ${UNIT}`)).length === 1 && (await lines(s, viewed)).length === 1,
        `${s.tag}: the ad's opening and close are the ad: events the game prints`);
  const muted = await s.tab.eval(() => window.tpSoundMuted);
  check(muted === false, `${s.tag}: the sound is on again (${muted})`);

  // Every status that shows no ad: the event, and the back-off the line states.
  const waits = { notReady: 5, noAdPreloaded: 5, other: 5, timeout: 10, error: 10, frequencyCapped: 60 };
  let lastWait = 0;
  for (const status of ['dismissed', 'notReady', 'timeout', 'error', 'noAdPreloaded', 'other', 'frequencyCapped']) {
    // The next ad comes only once the last status's back-off has passed.
    await waitFor(s, 'the next ad', () => holdsAd(s), lastWait * 1000 + 8000).catch(() => {});
    await s.tab.eval((st) => { window.tpStandIn.breakStatus = st; }, status);
    const count = (await breaks(s)).length;
    await howtoRound(s);
    const got = await waitFor(s, `the ${status} break`, async () => (await breaks(s)).length > count, 5000).then(() => true, () => false);
    check(got, `${s.tag}: the how-to's close calls adBreak again (${status})` +
          (got ? '' : ': ' + (await lines(s, 'ad: interstitial')).slice(-6).join(' | ')));
    if (status === 'dismissed') {
      const closed = `ad: interstitial closed ${UNIT}: dismissed`;
      await waitFor(s, 'the dismissed line', async () => (await lines(s, closed)).length === 1).catch(() => {});
      check((await lines(s, closed)).length === 1, `${s.tag}: dismissed is a closed interstitial`);
      lastWait = 0;
      continue;
    }
    const want = `ad: interstitial failed to open ${UNIT}: ${status} (`;
    await waitFor(s, `the ${status} line`, async () => (await lines(s, want)).length === 1).catch(() => {});
    const line = (await lines(s, want))[0] || '';
    check(line.endsWith(`; the next ad in ${waits[status]} s`), `${s.tag}: ${status} fails to open with a back-off of ${waits[status]} s (${line})`);
    lastWait = waits[status];
    if (status === 'notReady') {
      // Within the back-off a moment asks no break of the API.
      const before = (await breaks(s)).length;
      await s.tab.wait(1000);
      await howtoRound(s);
      await s.tab.wait(800);
      check((await breaks(s)).length === before, `${s.tag}: within the back-off the how-to's close asks no break`);
    }
  }
  await onlyTheTestServer(s, s.tag);
  await noOtherErrors(s, s.tag);
}

// A clear that lifts the level to 3: its interstitial moment, held and muted the same way.
async function levelUpMoment(open) {
  const s = await open('web ads level-up', adSettings, { breakStatus: 'viewed', adMs: 400 });
  const { check } = s;
  await toMainScene(s, s.tag);
  // One clear short of level 3, written as the game writes its save, then read again.
  // The page keeps its progress in its database (IndexedDB), as the game reads it at a start.
  await s.tab.eval(() => new Promise((resolve, reject) => {
    const key = 'trainpuzzle/save.json';
    const open = indexedDB.open('trainpuzzle', 1);
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      const tx = db.transaction('values', 'readwrite', { durability: 'strict' });
      const values = tx.objectStore('values');
      const read = values.get(key);
      read.onsuccess = () => {
        const save = JSON.parse(read.result);
        const set = (k, v) => { save.values[k] = { type: 'int', value: v }; };
        set('clear_count_save', 29);
        set('level_save', 2);
        set('card_set_level_save', 2);
        values.put(JSON.stringify(save), key);
      };
      tx.oncomplete = () => { db.close(); resolve(); };
      tx.onerror = () => reject(tx.error);
    };
  }));
  // Started again (the day's how-to and its ad closed as before).
  let q = await toMainScene(s, s.tag);
  check(q.clear_count === '29', `${s.tag}: the stage is 29 (${q.clear_count})`);
  await s.tab.wait(500);
  q = await query(s);
  const before = (await breaks(s)).length;
  for (let i = 0; i < 40 && !(q.board.sorotta_on && q.board.solved); i++) {
    if (!q.board.next) break;
    await s.tab.drag(q.board.next.from, q.board.next.to);
    await s.tab.wait(150);
    q = await query(s);
  }
  check(q.board.solved, `${s.tag}: the deal is solved`);
  const b = await nextShownBreak(s, before, 'the level-up\'s adBreak', 8000);
  check(!!b, `${s.tag}: the clear to level 3 calls adBreak`);
  if (b) await checkShownBreak(s, b, `${s.tag} (level-up)`);
  await onlyTheTestServer(s, s.tag);
  await noOtherErrors(s, s.tag);
}

// Every tenth deal while the number of shuffled cars is fixed: the stage panel's first
// stage, chosen ten times, deals ten times.
async function tenthDeal(open) {
  const s = await open('web ads tenth deal', adSettings, { breakStatus: 'viewed', adMs: 400 });
  const { check } = s;
  await toMainScene(s, s.tag);
  await waitFor(s, 'the next ad', () => holdsAd(s)).catch(() => {});
  const before = (await breaks(s)).length;
  await tapButton(s, 'SET_btn');
  await s.tab.wait(900);
  const deals = [];
  for (let i = 0; i < 10; i++) {
    if (!(await tapNamed(s, 'button01'))) break;
    await s.tab.wait(250);
    deals.push((await breaks(s)).length - before);
  }
  check(deals.length === 10 && deals.slice(0, 9).every((n) => n === 0),
        `${s.tag}: nine deals with the count fixed ask no break (${deals.join(' ')})`);
  const b = await nextShownBreak(s, before, 'the tenth deal\'s adBreak', 5000);
  check(!!b && (await breaks(s)).length === before + 1, `${s.tag}: the tenth deal calls adBreak`);
  if (b) await checkShownBreak(s, b, `${s.tag} (tenth deal)`);
  await onlyTheTestServer(s, s.tag);
  await noOtherErrors(s, s.tag);
}

const bannerBox = (s) => s.tab.eval(() => {
  const box = document.querySelector('.tp-ad-banner');
  if (!box) return null;
  const r = box.getBoundingClientRect();
  const ins = box.querySelector('ins.adsbygoogle');
  return { left: r.left, top: r.top, width: r.width, height: r.height, page: [innerWidth, innerHeight],
           status: ins.getAttribute('data-ad-status'), slot: ins.getAttribute('data-ad-slot'),
           client: ins.getAttribute('data-ad-client'), test: ins.getAttribute('data-adtest') };
});
// The game's 16:9 screen stands in the middle of the page, as big as fits: the banner's
// place is its bottom, at the screen's full width.
const inPlace = (b) => {
  if (!b) return false;
  const [w, h] = b.page;
  const width = Math.min(w, h * 16 / 9), bottom = (h + width * 9 / 16) / 2;
  return Math.abs(b.left + b.width / 2 - w / 2) < 2 && Math.abs(b.top + b.height - bottom) < 2 && b.width > 0.9 * width;
};

// The display unit in the banner's place: filled it stands there, following the screen;
// unfilled the house banner shows instead.
async function banner(open) {
  for (const fill of ['filled', 'unfilled']) {
    const s = await open(`web banner (${fill})`, (url) => adSettings(url, { web_banner_slot: '1234567890', ad_test_on: fill === 'filled' }),
                         { breakStatus: 'viewed', adMs: 300, banner: fill });
    const { check, tag } = s;
    await toMainScene(s, tag);
    await s.tab.wait(500);
    const house = (await query(s)).buttons.find((b) => b.name === 'AdBanner');
    const box = await bannerBox(s);
    if (fill === 'filled') {
      const script = (await standInLog(s)).find((e) => e.call === 'script');
      check(script && script.test === 'on', `${tag}: in test mode the script carries data-adbreak-test="on" (${script && script.test})`);
      check(box && box.status === 'filled' && box.slot === '1234567890' && box.client === 'ca-pub-0000000000000000' && box.test === 'on',
            `${tag}: a display unit of the slot stands on the page (${JSON.stringify(box)})`);
      check(!house, `${tag}: the house banner is not drawn under it`);
      check(inPlace(box), `${tag}: over the banner's place at the bottom middle (${JSON.stringify(box)})`);
      await shot(s, 'web_banner_filled_en');
      // A smaller page (Firefox's driver makes no bigger one), then (where the driver can
      // make one) a notched screen: the unit follows.
      if (s.tab.resize) {
        const [w, h] = box.page;
        await s.tab.resize(Math.round(w * 0.92), Math.round(h * 0.94));
        await waitFor(s, 'the page to resize', async () => (await s.tab.eval(() => innerWidth)) !== w, 3000).catch(() => {});
        await s.tab.wait(400);
        const bigger = await bannerBox(s);
        check(bigger && bigger.page[0] !== w && inPlace(bigger), `${tag}: it follows a resize (${JSON.stringify(bigger)})`);
        if (s.tab.safeArea && bigger) {
          const [bw, bh] = bigger.page;
          await s.tab.safeArea({ top: 0, left: 47, right: 47, bottom: 21 });
          await s.tab.wait(400);
          const notched = await bannerBox(s);
          check(notched && notched.top + notched.height <= bh - 21 + 1 && notched.left >= 47 - 1 && notched.left + notched.width <= bw - 47 + 1,
                `${tag}: it keeps inside the safe area (${JSON.stringify(notched)})`);
        }
      }
      check((await lines(s, 'ad: banner loaded ca-app-pub-0000000000000000/1000000001 display unit')).length >= 1,
            `${tag}: the banner's loaded event (${(await lines(s, 'ad: banner')).join(' | ')})`);
    } else {
      check(!box, `${tag}: the unfilled unit leaves the page (${JSON.stringify(box)})`);
      check(!!house, `${tag}: the house banner stands in`);
      check((await lines(s, 'ad: banner display unit unfilled')).length >= 1, `${tag}: the event says so`);
      await shot(s, 'web_banner_unfilled_en');
    }
    await onlyTheTestServer(s, tag);
    await noOtherErrors(s, tag);
    await s.done();
  }
}

// Both scripts blocked (an ad blocker: the server that serves the case answers nothing
// under /standins/): one log line each, the house networks serve everything, and the
// game plays as before.
async function blocked(open, lang) {
  const settings = (url) => adSettings(url, { web_banner_slot: '1234567890', web_consent_script: url + 'standins/tcf_cmp.js',
                                              consent_region: 'eea' });
  const s = await open(`blocked (${lang})`, settings, {}, { blocked: true, lang });
  const { check, tag } = s;
  await s.tab.goto(s.url);
  const title = await until(s, 'the title scene', (q) => q.scene === 'TitleScene' && !q.loading, 20000);
  check(title.language === lang, `${tag}: the game's language is ${lang} (${title.language})`);
  await tapButton(s, 'start_btn');
  await until(s, 'the main scene', (q) => q.scene === 'MainScene' && !q.loading);
  const form = await until(s, 'the house consent form', (q) => q.buttons.some((b) => b.name === 'ConsentAccept'), 8000)
    .then(() => true, () => false);
  check(form, `${tag}: the house consent form asks the player in the EEA`);
  if (form) await shot(s, `web_consent_house_${lang}`);
  const q = await query(s);
  check(q.buttons.some((b) => b.name === 'AdBanner') || (await lines(s, 'ad: banner loaded')).some((l) => l.includes('house ad')),
        `${tag}: the house banner serves`);
  const logs = (await lines(s, 'log: web ads: ')).length, consentLogs = (await lines(s, 'log: consent platform: ')).length;
  check(logs === 1 && consentLogs === 1, `${tag}: one log line for each blocked script (${logs}, ${consentLogs})`);
  // The house network answers an interstitial's load some frames after the banner's.
  const houseAd = await waitFor(s, 'the house interstitial',
                                async () => (await lines(s, 'ad: interstitial loaded')).some((l) => l.includes('house ad')), 5000)
    .catch(() => false);
  check(houseAd, `${tag}: the interstitial comes from the house`);
  check((await standInLog(s)).length === 0, `${tag}: nothing of the stand-ins ran`);
  await onlyTheTestServer(s, tag);
  await noOtherErrors(s, tag, failedScripts);
}

// The TCF platform in and out of the EEA, with and without purpose 1, a stored answer,
// and the settings menu's entry opening its form again.
async function consent(open) {
  const cases = [
    { tag: 'consent outside the EEA', tcf: { gdprApplies: false }, status: 'NotRequired', ads: 'True', event: 'tcloaded' },
    { tag: 'consent in the EEA, given', tcf: { gdprApplies: true, answer: true }, status: 'Obtained', ads: 'True', event: 'useractioncomplete' },
    { tag: 'consent in the EEA, purpose 1 refused', tcf: { gdprApplies: true, answer: false }, status: 'Obtained', ads: 'False', event: 'useractioncomplete' },
    { tag: 'consent in the EEA, answered before', tcf: { gdprApplies: true, stored: true }, status: 'Obtained', ads: 'True', event: 'tcloaded', reopen: true },
  ];
  for (const c of cases) {
    const s = await open(c.tag, (url) => adSettings(url, { web_consent_script: url + 'standins/tcf_cmp.js',
                                                          web_consent_reopen: 'displayConsentUi' }), { tcf: c.tcf });
    const { check } = s;
    await toMainScene(s, c.tag);
    await waitFor(s, 'the consent status', async () => (await lines(s, 'log: 同意ステータス = ')).length >= 2).catch(() => {});
    const said = (await lines(s, 'log: 同意ステータス = ')).map((l) => l.split('= ')[1]);
    check(said[0] === c.status && said[1] === c.ads, `${c.tag}: the status ${c.status}, ads ${c.ads} (${said.join(', ')})`);
    check((await lines(s, `consent: platform ${c.event} gdprApplies ${c.tcf.gdprApplies ? 'True' : 'False'}`)).length >= 1,
          `${c.tag}: read from the platform's ${c.event} (${(await lines(s, 'consent: platform')).join(' | ')})`);
    const requests = (await lines(s, 'ad: banner request')).length;
    check(c.ads === 'True' ? requests >= 2 : requests === 1, `${c.tag}: banners requested ${requests} times (again only when ads may be)`);
    check(!(await query(s)).buttons.some((b) => b.name === 'ConsentAccept'), `${c.tag}: no house form`);
    if (c.reopen) {
      await tapButton(s, 'SET_btn');
      await s.tab.wait(900);
      const entry = await tapNamed(s, 'GDPR_btn');
      check(entry, `${c.tag}: the settings menu offers the consent entry`);
      if (entry) {
        const reopened = await waitFor(s, 'the form opened again', async () =>
          (await standInLog(s)).some((e) => e.call === '__tcfapi' && e.command === 'displayConsentUi'), 5000).then(() => true, () => false);
        check(reopened, `${c.tag}: the entry opens the platform's form again (__tcfapi('displayConsentUi', 2, …))`);
        await waitFor(s, 'the reopened form\'s dismissal', async () => (await lines(s, 'consent: form dismissed')).length >= 1).catch(() => {});
        check((await lines(s, 'consent: form dismissed')).length >= 1 && !(await lines(s, 'log: error showError')).length,
              `${c.tag}: the reopened form is dismissed without an error`);
      }
    }
    await onlyTheTestServer(s, c.tag);
    await noOtherErrors(s, c.tag);
    await s.done();
  }
}

// After a visit with the networks on, nothing of theirs is in the offline copy, and the
// game starts without its server: the scripts fail, one line each, the house serves.
async function offline(open) {
  const s = await open('offline with networks', (url) => adSettings(url, { web_consent_script: url + 'standins/tcf_cmp.js' }),
                       { tcf: { gdprApplies: false } }, { ownServer: true });
  const { check, tag } = s;
  await s.tab.goto(s.url);
  await until(s, 'the title scene', (q) => q.scene === 'TitleScene', 20000);
  const cached = await s.tab.eval(async () => {
    await navigator.serviceWorker.ready;
    for (let i = 0; i < 100 && !navigator.serviceWorker.controller; i++) await new Promise((r) => setTimeout(r, 50));
    const out = [];
    for (const name of await caches.keys()) for (const r of await (await caches.open(name)).keys()) out.push(r.url);
    return out;
  });
  check(cached.length > 0 && !cached.some((u) => u.includes('standins')),
        `${tag}: the offline copy (${cached.length} files) holds nothing of the networks`);
  await s.tab.eval(async () => {
    for (let i = 0; i < 200 && !window.tpPrefetched; i++) await new Promise((r) => setTimeout(r, 50));
  });
  await s.stopServer();
  s.linesFrom = (await s.tab.log()).lines.length;
  await s.tab.reload();
  await until(s, 'the title without the server', (q) => q.scene === 'TitleScene' && q.buttons.some((b) => b.name.startsWith('start_btn')), 20000)
    .then(() => check(true, `${tag}: the game starts to its title`), (e) => check(false, `${tag}: ${e.message}`));
  await waitFor(s, 'the failed scripts\' lines', async () => (await lines(s, 'log: web ads: ')).length &&
                (await lines(s, 'log: consent platform: ')).length, 5000).catch(() => {});
  const said = [...(await lines(s, 'log: web ads: ')), ...(await lines(s, 'log: consent platform: '))];
  check(said.length === 2 && said[0].includes('web ads') && said[1].includes('consent platform'),
        `${tag}: one line for each script that did not load (${said.join(' | ')})`);
  await onlyTheTestServer(s, tag);
}

// The shipped settings configure no network: the page's policy names no other host and
// the page asks none. Then a request to another host, made here on purpose, shows that
// the watch on what the page asks sees one, failed as it is without that host.
async function noNetworks(open) {
  const s = await open('no networks', () => ({}), {});
  const { check, tag } = s;
  await toMainScene(s, tag);
  const policy = await s.tab.eval(() => {
    const m = document.querySelector('meta[http-equiv="Content-Security-Policy"]');
    return m ? m.content : '';
  });
  check(/frame-src 'none'/.test(policy) && !/https?:\/\//.test(policy),
        `${tag}: the page's Content-Security-Policy names no host (${policy.replace(/'sha256-[^']+'/g, '…')})`);
  check((await lines(s, 'ad: interstitial loaded')).some((l) => l.includes('house ad')), `${tag}: the house ads serve`);
  await onlyTheTestServer(s, tag);
  await noOtherErrors(s, tag);
  const other = 'http://127.0.0.2:9/tp-watch.png';
  await s.tab.eval((src) => new Promise((resolve) => {
    const img = new Image();
    img.onload = img.onerror = () => resolve();
    img.src = src;
    document.body.appendChild(img);
  }), other);
  const asked = await s.tab.eval(() => window.tpAsked());
  check(asked.includes(other), `${tag}: the watch sees a request to another host that failed (${asked.filter((a) => a.includes('tp-watch')).length} seen)`);
}

// `driver`: the walk's driver; `head`: what the driver needs first in every page's head
// (WebDriver classic's console keeper); `writeShot(file, png)`.
export async function adSteps({ driver, check, writeShot, site, workDir, head = '' }) {
  const only = process.env.TP_AD_STEPS ? process.env.TP_AD_STEPS.split(',') : null;
  const root = copySite(site, path.join(workDir, 'ads-site'), head + caseHead);
  const mount = ['--mount', 'standins=' + standins];
  const servers = { open: await serve(root, mount), blocked: await serve(root, ['--block', 'standins']) };
  const opened = [], own = [];
  const say = (ok, what) => check(ok, `${driver.name} ${what}`);
  // A fresh browser on the case's server, its settings and the stand-ins' orders written
  // into the tab's session storage on a page of that server before the game's page.
  const open = async (tag, settings, standIn, { blocked = false, ownServer = false, lang = 'en' } = {}) => {
    const server = ownServer ? await serve(root, mount) : blocked ? servers.blocked : servers.open;
    if (ownServer) own.push(server);
    const tab = await driver.open(lang);
    opened.push(tab);
    const s = { tab, url: server.url, tag, lang, check: say, writeShot, engine: driver.name };
    s.stopServer = () => server.stop();
    s.done = async () => {
      opened.splice(opened.indexOf(tab), 1);
      await tab.closeAll();
    };
    await tab.goto(s.url + 'before.html');
    await tab.eval((c) => sessionStorage.setItem('tp-ads-case', JSON.stringify(c)), { settings: settings(s.url), standIn });
    return s;
  };
  const steps = [[noNetworks], [interstitials], [levelUpMoment], [tenthDeal], [banner], [consent],
                 [blocked, 'ja'], [blocked, 'en'], [offline]];
  try {
    for (const [step, lang] of steps) {
      if (only && !only.includes(step.name)) continue;
      try {
        await step(open, lang);
      } catch (e) {
        say(false, `${step.name}: ${e.stack || e.message}`);
      } finally {
        for (const tab of opened.splice(0)) await tab.closeAll().catch(() => {});
        for (const server of own.splice(0)) await server.stop();
      }
    }
  } finally {
    await Promise.all(Object.values(servers).map((v) => v.stop()));
  }
}
