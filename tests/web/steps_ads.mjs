// The browser pass's steps for the real web networks, played against local stand-ins
// that the test server serves under /standins/ (the Ad Placement API and display units
// in standins/adsbygoogle.js, a TCF consent platform in standins/tcf_cmp.js). The game
// is pointed at them as any network would be, by its settings: the page's test
// switches (window.tpSettings) name the stand-ins' addresses. The stand-ins answer as
// window.tpStandIn tells them and keep what they were asked in window.tpStandInLog.
//
// Every page here may ask no host but the test server.

const UNIT = 'ca-app-pub-0000000000000000/2000000002';  // the interstitial unit of the shipped settings

function settingsScript(url, settings, standIn) {
  return `window.tpSettings = ${JSON.stringify(settings)}; window.tpStandIn = ${JSON.stringify(standIn)};`;
}

function adSettings(url, extra = {}) {
  return { web_ads_client: 'ca-pub-0000000000000000', web_ads_script: url + 'standins/adsbygoogle.js', ...extra };
}

// A phone whose every request is noted; `block` aborts the stand-ins' scripts as an ad
// blocker would.
async function networkPhone(h, browser, url, settings, standIn, { block = false, locale = 'en-US' } = {}) {
  const s = await h.phone(browser, locale, settingsScript(url, settings, standIn));
  s.requests = [];
  s.page.on('request', (r) => s.requests.push(r.url()));
  if (block) await s.page.route('**/standins/**', (r) => r.abort('blockedbyclient'));
  return s;
}

const lines = (s, prefix) => s.log.lines.filter((l) => l.includes(prefix));
const standInLog = (s) => s.page.evaluate(() => window.tpStandInLog || []);

function onlyTheTestServer(h, s, url, tag) {
  const origin = new URL(url).origin;
  const others = s.requests.filter((r) => !r.startsWith(origin) && !r.startsWith('data:') && !r.startsWith('blob:'));
  h.check(others.length === 0, `${tag}: no request to any host but the test server` + (others.length ? ` (${others.join(' ')})` : ''));
}

// The console errors a blocked script brings with it are the only ones allowed.
function noOtherErrors(h, s, tag) {
  const errors = s.log.errors.filter((e) => !/standins|ERR_BLOCKED_BY_CLIENT/.test(e));
  h.check(errors.length === 0, `${tag}: no console error` + (errors.length ? ': ' + errors.join(' | ') : ''));
}

async function waitFor(s, what, test, ms = 8000) {
  const end = Date.now() + ms;
  for (;;) {
    const v = await test();
    if (v) return v;
    if (Date.now() > end) throw new Error('waited ' + ms + ' ms for ' + what);
    await s.page.waitForTimeout(50);
  }
}

const breaks = async (s) => (await standInLog(s)).filter((e) => e.call === 'adBreak');
// Whether the game holds an ad it has not shown: the last interstitial event is a load
// (after a showing the ad is dropped and the next asked for, each an event of its own).
const holdsAd = async (s) => {
  const all = lines(s, 'ad: interstitial ');
  return all.length > 0 && all[all.length - 1].includes(`ad: interstitial loaded ${UNIT}`);
};
// Opens the how-to page with its button and closes it: the close is an interstitial moment.
async function howtoRound(h, s) {
  await h.tapButton(s, 'howto_btn');
  await s.page.waitForTimeout(900);
  const q = await h.query(s.page);
  const close = q.buttons.find((b) => /close/i.test(b.name) && b.reachable !== false);
  if (!close) throw new Error('the how-to page has no close button (' + q.buttons.map((b) => b.name).join(' ') + ')');
  await s.page.touchscreen.tap(close.at[0], close.at[1]);
}

// One break seen by the stand-in: adBreak of type 'next' named after the unit, with the
// game held and muted from beforeAd on and let go after afterAd.
async function checkShownBreak(h, s, b, tag) {
  h.check(b.type === 'next' && b.name === UNIT, `${tag}: adBreak({type: 'next', name: '${UNIT}'}) (${b.type}, ${b.name})`);
  h.check(b.afterBeforeAd && b.afterBeforeAd.held && b.afterBeforeAd.muted,
          `${tag}: as beforeAd returns the game is held and muted (${JSON.stringify(b.afterBeforeAd)})`);
  h.check(b.during && b.during.held && b.during.frames === b.afterBeforeAd.frames && b.during.time === b.afterBeforeAd.time,
          `${tag}: no game frame runs while the ad stands (${JSON.stringify(b.during)})`);
  h.check(b.afterAfterAd && !b.afterAfterAd.held && !b.afterAfterAd.muted,
          `${tag}: after afterAd the game goes on with its sound (${JSON.stringify(b.afterAfterAd)})`);
  const before = b.afterAfterAd ? b.afterAfterAd.frames : 0;
  await waitFor(s, 'frames after the ad', async () => (await h.query(s.page)).frames > before + 10)
    .then(() => h.check(true, `${tag}: frames run again after the ad`), (e) => h.check(false, `${tag}: ${e.message}`));
}

// The how-to's close, each break status, the back-off; a level-up's moment.
async function interstitials(h, browser, url) {
  const s = await networkPhone(h, browser, url, adSettings(url), { breakStatus: 'viewed', adMs: 600 });
  await h.toMainScene(s, url, 'en', 'web ads', false);
  const script = (await standInLog(s)).find((e) => e.call === 'script');
  h.check(script && script.client === 'ca-pub-0000000000000000' && script.test === null &&
          script.src.startsWith(url + 'standins/adsbygoogle.js?client=ca-pub-0000000000000000'),
          `web ads: the API's script is loaded for the publisher, without the test attribute (${JSON.stringify(script)})`);
  const config = (await standInLog(s)).find((e) => e.call === 'adConfig');
  h.check(config && config.preloadAdBreaks === 'on' && ['on', 'off'].includes(config.sound),
          `web ads: adConfig({preloadAdBreaks: 'on', sound}) (${JSON.stringify(config)})`);
  // The day's first start opens the how-to, whose close is the first moment.
  let seen = await waitFor(s, 'the how-to close\'s adBreak', async () => {
    const b = await breaks(s);
    return b.length >= 1 && b[0].afterAfterAd ? b : null;
  }).catch(() => []);
  h.check(seen.length === 1, `web ads: the how-to's close calls adBreak once (${seen.length})`);
  if (seen.length) await checkShownBreak(h, s, seen[0], 'web ads (how-to close)');
  await waitFor(s, 'the closed line', async () => lines(s, `ad: interstitial closed ${UNIT}: viewed`).length === 1).catch(() => {});
  h.check(lines(s, `ad: interstitial opened ${UNIT}`).length === 1 && lines(s, `ad: interstitial closed ${UNIT}: viewed`).length === 1,
          'web ads: the ad\'s opening and close are the ad: events the game prints');
  const sounds = await s.page.evaluate(() => window.tpSoundMuted);
  h.check(sounds === false, `web ads: the sound is on again (${sounds})`);

  // Every status that shows no ad: the event, and the back-off the line states.
  const waits = { notReady: 5, noAdPreloaded: 5, other: 5, timeout: 10, error: 10, frequencyCapped: 60 };
  const waitedFor = {};
  for (const status of ['dismissed', 'notReady', 'timeout', 'frequencyCapped']) {
    // The next ad comes only once the last status's back-off has passed.
    await waitFor(s, 'the next ad', () => holdsAd(s), (waitedFor.last || 0) * 1000 + 8000).catch(() => {});
    await s.page.evaluate((st) => { window.tpStandIn.breakStatus = st; }, status);
    const count = (await breaks(s)).length;
    await howtoRound(h, s);
    const got = await waitFor(s, `the ${status} break`, async () => (await breaks(s)).length > count, 5000).then(() => true, () => false);
    h.check(got, `web ads: the how-to's close calls adBreak again (${status})` +
            (got ? '' : ': ' + lines(s, 'ad: interstitial').slice(-6).join(' | ') + ' at ' + JSON.stringify(await h.query(s.page).then((q) => [q.time, q.frames, q.held]))));
    if (status === 'dismissed') {
      await waitFor(s, 'the dismissed line', async () => lines(s, `ad: interstitial closed ${UNIT}: dismissed`).length === 1).catch(() => {});
      h.check(lines(s, `ad: interstitial closed ${UNIT}: dismissed`).length === 1, 'web ads: dismissed is a closed interstitial');
      waitedFor.last = 0;
    } else {
      const want = `ad: interstitial failed to open ${UNIT}: ${status} (`;
      await waitFor(s, `the ${status} line`, async () => lines(s, want).length === 1).catch(() => {});
      const line = lines(s, want)[0] || '';
      h.check(line.endsWith(`; the next ad in ${waits[status]} s`), `web ads: ${status} fails to open with a back-off of ${waits[status]} s (${line})`);
      waitedFor.last = waits[status];
      if (status === 'notReady') {
        // Within the back-off a moment asks no break of the API.
        const before = (await breaks(s)).length;
        await s.page.waitForTimeout(1000);
        await howtoRound(h, s);
        await s.page.waitForTimeout(800);
        h.check((await breaks(s)).length === before, 'web ads: within the back-off the how-to\'s close asks no break');
      }
      if (status === 'frequencyCapped') break;  // a minute's wait: the pass does not sit it out
    }
    waitedFor[status] = true;
  }
  onlyTheTestServer(h, s, url, 'web ads');
  noOtherErrors(h, s, 'web ads');
  await s.context.close();
}

// A clear that lifts the level to 3: its interstitial moment, held and muted the same way.
async function levelUpMoment(h, browser, url) {
  const s = await networkPhone(h, browser, url, adSettings(url), { breakStatus: 'viewed', adMs: 400 });
  await h.toMainScene(s, url, 'en', 'web ads level-up', false);
  // One clear short of level 3, written as the game writes its save, then read again.
  // The page keeps its progress in its database (IndexedDB), as the game reads it at a start.
  await s.page.evaluate(() => new Promise((resolve, reject) => {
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
  let q = await h.toMainScene(s, url, 'en', 'web ads level-up', false);
  h.check(q.clear_count === '29', `web ads level-up: the stage is 29 (${q.clear_count})`);
  await s.page.waitForTimeout(500);
  q = await h.query(s.page);
  const before = (await breaks(s)).length;
  for (let i = 0; i < 40 && !(q.board.sorotta_on && q.board.solved); i++) {
    if (!q.board.next) break;
    await h.drag(s, q.board.next.from, q.board.next.to);
    await s.page.waitForTimeout(150);
    q = await h.query(s.page);
  }
  h.check(q.board.solved, 'web ads level-up: the deal is solved');
  const b = await waitFor(s, 'the level-up\'s adBreak', async () => {
    const all = await breaks(s);
    return all.length > before && all[all.length - 1].afterAfterAd ? all[all.length - 1] : null;
  }, 8000).catch(() => null);
  h.check(!!b, 'web ads level-up: the clear to level 3 calls adBreak');
  if (b) await checkShownBreak(h, s, b, 'web ads (level-up)');
  onlyTheTestServer(h, s, url, 'web ads level-up');
  noOtherErrors(h, s, 'web ads level-up');
  await s.context.close();
}

// Every tenth deal while the number of shuffled cars is fixed: the stage panel's first
// stage, chosen ten times, deals ten times.
async function tenthDeal(h, browser, url) {
  const s = await networkPhone(h, browser, url, adSettings(url), { breakStatus: 'viewed', adMs: 400 });
  await h.toMainScene(s, url, 'en', 'web ads tenth deal', false);
  await waitFor(s, 'the next ad', () => holdsAd(s)).catch(() => {});
  const before = (await breaks(s)).length;
  await h.tapButton(s, 'SET_btn');
  await s.page.waitForTimeout(900);
  const deals = [];
  for (let i = 0; i < 10; i++) {
    const q = await h.query(s.page);
    const stage = q.buttons.find((b) => b.name === 'button01' && b.reachable);
    if (!stage) break;
    await s.page.touchscreen.tap(stage.at[0], stage.at[1]);
    await s.page.waitForTimeout(250);
    deals.push((await breaks(s)).length - before);
  }
  h.check(deals.length === 10 && deals.slice(0, 9).every((n) => n === 0),
          `web ads tenth deal: nine deals with the count fixed ask no break (${deals.join(' ')})`);
  const b = await waitFor(s, 'the tenth deal\'s adBreak', async () => {
    const all = await breaks(s);
    return all.length > before && all[all.length - 1].afterAfterAd ? all[all.length - 1] : null;
  }, 5000).catch(() => null);
  h.check(!!b && (await breaks(s)).length === before + 1, 'web ads tenth deal: the tenth deal calls adBreak');
  if (b) await checkShownBreak(h, s, b, 'web ads (tenth deal)');
  onlyTheTestServer(h, s, url, 'web ads tenth deal');
  noOtherErrors(h, s, 'web ads tenth deal');
  await s.context.close();
}

const bannerBox = (s) => s.page.evaluate(() => {
  const box = document.querySelector('.tp-ad-banner');
  if (!box) return null;
  const r = box.getBoundingClientRect();
  const ins = box.querySelector('ins.adsbygoogle');
  return { left: r.left, top: r.top, width: r.width, height: r.height, status: ins.getAttribute('data-ad-status'),
           slot: ins.getAttribute('data-ad-slot'), client: ins.getAttribute('data-ad-client'), test: ins.getAttribute('data-adtest') };
});

// The display unit in the banner's place: filled it stands there, following the screen;
// unfilled the house banner shows instead.
async function banner(h, browser, url) {
  for (const fill of ['filled', 'unfilled']) {
    const tag = `web banner (${fill})`;
    const s = await networkPhone(h, browser, url, adSettings(url, { web_banner_slot: '1234567890', ad_test_on: fill === 'filled' }),
                                 { breakStatus: 'viewed', adMs: 300, banner: fill });
    await h.toMainScene(s, url, 'en', tag, false);
    await s.page.waitForTimeout(500);
    let q = await h.query(s.page);
    const house = q.buttons.find((b) => b.name === 'AdBanner');
    const box = await bannerBox(s);
    if (fill === 'filled') {
      const script = (await standInLog(s)).find((e) => e.call === 'script');
      h.check(script && script.test === 'on', `${tag}: in test mode the script carries data-adbreak-test="on" (${script && script.test})`);
      h.check(box && box.status === 'filled' && box.slot === '1234567890' && box.client === 'ca-pub-0000000000000000' && box.test === 'on',
              `${tag}: a display unit of the slot stands on the page (${JSON.stringify(box)})`);
      h.check(!house, `${tag}: the house banner is not drawn under it`);
      // The game's 16:9 screen on 844 x 390 is 693 x 390 in the middle: the banner's
      // place is its bottom at the full width.
      const inPlace = (b, w, hgt) => b && Math.abs(b.left + b.width / 2 - w / 2) < 2 && Math.abs(b.top + b.height - hgt) < 2 &&
                                       b.width > 0.9 * Math.min(w, hgt * 16 / 9);
      h.check(inPlace(box, 844, 390), `${tag}: over the banner's place at the bottom middle (${JSON.stringify(box)})`);
      await h.screenshot(s.page, 'web_banner_filled_en.png');
      // A bigger screen, then a notched one: the unit follows.
      await s.page.setViewportSize({ width: 915, height: 412 });
      await s.page.waitForTimeout(400);
      const bigger = await bannerBox(s);
      h.check(inPlace(bigger, 915, 412), `${tag}: it follows a resize (${JSON.stringify(bigger)})`);
      await s.cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 0, left: 47, right: 47, bottom: 21 } });
      await s.page.waitForTimeout(400);
      const notched = await bannerBox(s);
      h.check(notched && notched.top + notched.height <= 412 - 21 + 1 && notched.left >= 47 - 1 && notched.left + notched.width <= 915 - 47 + 1,
              `${tag}: it keeps inside the safe area (${JSON.stringify(notched)})`);
      h.check(lines(s, 'ad: banner loaded ca-app-pub-0000000000000000/1000000001 display unit').length >= 1,
              `${tag}: the banner's loaded event (${lines(s, 'ad: banner').join(' | ')})`);
    } else {
      h.check(!box, `${tag}: the unfilled unit leaves the page (${JSON.stringify(box)})`);
      h.check(!!house, `${tag}: the house banner stands in`);
      h.check(lines(s, 'ad: banner display unit unfilled').length >= 1, `${tag}: the event says so`);
      await h.screenshot(s.page, 'web_banner_unfilled_en.png');
    }
    onlyTheTestServer(h, s, url, tag);
    noOtherErrors(h, s, tag);
    await s.context.close();
  }
}

// Both scripts blocked (an ad blocker): one log line each, the house networks serve
// everything, and the game plays as before.
async function blocked(h, browser, url) {
  const settings = adSettings(url, { web_banner_slot: '1234567890', web_consent_script: url + 'standins/tcf_cmp.js',
                                     consent_region: 'eea' });
  const s = await networkPhone(h, browser, url, settings, {}, { block: true });
  await s.page.goto(url);
  await h.until(s.page, 'the first frame', (q) => q.frames >= 1);
  await s.page.evaluate(() => window.tpReleaseFrames());
  await h.tapButton(s, 'start_btn');
  await h.until(s.page, 'the main scene', (q) => q.scene === 'MainScene' && !q.loading);
  const form = await h.until(s.page, 'the house consent form', (q) => q.buttons.some((b) => b.name === 'ConsentAccept'), 8000)
    .then(() => true, () => false);
  h.check(form, 'blocked: the house consent form asks the player in the EEA');
  const q = await h.query(s.page);
  h.check(q.buttons.some((b) => b.name === 'AdBanner') || lines(s, 'ad: banner loaded').some((l) => l.includes('house ad')),
          'blocked: the house banner serves');
  const logs = lines(s, 'log: web ads: ').length, consentLogs = lines(s, 'log: consent platform: ').length;
  h.check(logs === 1 && consentLogs === 1, `blocked: one log line for each blocked script (${logs}, ${consentLogs})`);
  // The house network answers an interstitial's load some frames after the banner's.
  const houseAd = await waitFor(s, 'the house interstitial',
                                () => lines(s, 'ad: interstitial loaded').some((l) => l.includes('house ad')), 5000)
    .catch(() => false);
  h.check(houseAd, 'blocked: the interstitial comes from the house');
  h.check((await standInLog(s)).length === 0, 'blocked: nothing of the stand-ins ran');
  onlyTheTestServer(h, s, url, 'blocked');
  noOtherErrors(h, s, 'blocked');
  await s.context.close();
}

// The TCF platform in and out of the EEA, with and without purpose 1, a stored answer,
// and the settings menu's entry opening its form again.
async function consent(h, browser, url) {
  const cases = [
    { tag: 'consent outside the EEA', tcf: { gdprApplies: false }, status: 'NotRequired', ads: 'True', event: 'tcloaded' },
    { tag: 'consent in the EEA, given', tcf: { gdprApplies: true, answer: true }, status: 'Obtained', ads: 'True', event: 'useractioncomplete' },
    { tag: 'consent in the EEA, purpose 1 refused', tcf: { gdprApplies: true, answer: false }, status: 'Obtained', ads: 'False', event: 'useractioncomplete' },
    { tag: 'consent in the EEA, answered before', tcf: { gdprApplies: true, stored: true }, status: 'Obtained', ads: 'True', event: 'tcloaded', reopen: true },
  ];
  for (const c of cases) {
    const s = await networkPhone(h, browser, url, adSettings(url, {
      web_consent_script: url + 'standins/tcf_cmp.js', web_consent_reopen: 'displayConsentUi' }), { tcf: c.tcf });
    await h.toMainScene(s, url, 'en', c.tag, false);
    await waitFor(s, 'the consent status', async () => lines(s, 'log: 同意ステータス = ').length >= 2).catch(() => {});
    const said = lines(s, 'log: 同意ステータス = ').map((l) => l.split('= ')[1]);
    h.check(said[0] === c.status && said[1] === c.ads, `${c.tag}: the status ${c.status}, ads ${c.ads} (${said.join(', ')})`);
    h.check(lines(s, `consent: platform ${c.event} gdprApplies ${c.tcf.gdprApplies ? 'True' : 'False'}`).length >= 1,
            `${c.tag}: read from the platform's ${c.event} (${lines(s, 'consent: platform').join(' | ')})`);
    const requests = lines(s, 'ad: banner request').length;
    h.check(c.ads === 'True' ? requests >= 2 : requests === 1, `${c.tag}: banners requested ${requests} times (again only when ads may be)`);
    const q = await h.query(s.page);
    h.check(!q.buttons.some((b) => b.name === 'ConsentAccept'), `${c.tag}: no house form`);
    if (c.reopen) {
      await h.tapButton(s, 'SET_btn');
      await s.page.waitForTimeout(900);
      const menu = await h.query(s.page);
      const entry = menu.buttons.find((b) => b.name === 'GDPR_btn' && b.reachable);
      h.check(!!entry, `${c.tag}: the settings menu offers the consent entry`);
      if (entry) {
        await s.page.touchscreen.tap(entry.at[0], entry.at[1]);
        const reopened = await waitFor(s, 'the form opened again', async () =>
          (await standInLog(s)).some((e) => e.call === '__tcfapi' && e.command === 'displayConsentUi'), 5000).then(() => true, () => false);
        h.check(reopened, `${c.tag}: the entry opens the platform's form again (__tcfapi('displayConsentUi', 2, …))`);
        await waitFor(s, 'the reopened form\'s dismissal', async () => lines(s, 'consent: form dismissed').length >= 1).catch(() => {});
        h.check(lines(s, 'consent: form dismissed').length >= 1 && !lines(s, 'log: error showError').length,
                `${c.tag}: the reopened form is dismissed without an error`);
      }
    }
    onlyTheTestServer(h, s, url, c.tag);
    noOtherErrors(h, s, c.tag);
    await s.context.close();
  }
}

// After a visit with the networks on, nothing of theirs is in the offline copy, and the
// game starts without the network: the scripts fail, one line each, the house serves.
async function offline(h, browser, url) {
  const settings = adSettings(url, { web_consent_script: url + 'standins/tcf_cmp.js' });
  const s = await networkPhone(h, browser, url, settings, { tcf: { gdprApplies: false } });
  await s.page.goto(url);
  await h.until(s.page, 'the first frame', (q) => q.frames >= 1);
  await s.page.evaluate(() => window.tpReleaseFrames());
  await h.until(s.page, 'the title scene', (q) => q.scene === 'TitleScene');
  const cached = await s.page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    for (let i = 0; i < 100 && !navigator.serviceWorker.controller; i++) await new Promise((r) => setTimeout(r, 50));
    const out = [];
    for (const name of await caches.keys()) for (const r of await (await caches.open(name)).keys()) out.push(r.url);
    return out;
  });
  h.check(cached.length > 0 && !cached.some((u) => u.includes('standins')),
          `offline with networks: the offline copy (${cached.length} files) holds nothing of the networks`);
  await s.cdp.detach();
  await s.context.setOffline(true);
  s.log.lines.length = 0;
  await s.page.reload();
  await h.until(s.page, 'the first frame offline', (q) => q.frames >= 1);
  await s.page.evaluate(() => window.tpReleaseFrames());
  await h.until(s.page, 'the title offline', (q) => q.scene === 'TitleScene' && q.buttons.some((b) => b.name.startsWith('start_btn')))
    .then(() => h.check(true, 'offline with networks: the game starts to its title'), (e) => h.check(false, 'offline with networks: ' + e.message));
  await waitFor(s, 'the failed scripts\' lines', async () => lines(s, 'log: web ads: ').length && lines(s, 'log: consent platform: ').length, 5000)
    .catch(() => {});
  h.check(lines(s, 'log: web ads: ').length === 1 && lines(s, 'log: consent platform: ').length === 1,
          `offline with networks: one line (${s.log.lines.filter((l) => /standins|web ads|consent/.test(l)).join(' | ')})  for each script that did not load (${lines(s, 'log: web ads: ').concat(lines(s, 'log: consent platform: ')).join(' | ')})`);
  onlyTheTestServer(h, s, url, 'offline with networks');
  await s.context.close();
}

// The shipped settings configure no network: the page's policy names no other host and
// the page asks none.
async function noNetworks(h, browser, url) {
  const s = await networkPhone(h, browser, url, {}, {});
  await h.toMainScene(s, url, 'en', 'no networks', false);
  const policy = await s.page.evaluate(() => {
    const m = document.querySelector('meta[http-equiv="Content-Security-Policy"]');
    return m ? m.content : '';
  });
  h.check(/frame-src 'none'/.test(policy) && !/https?:\/\//.test(policy),
          `no networks: the page's Content-Security-Policy names no host (${policy.replace(/'sha256-[^']+'/g, '…')})`);
  h.check(lines(s, 'ad: interstitial loaded').some((l) => l.includes('house ad')), 'no networks: the house ads serve');
  onlyTheTestServer(h, s, url, 'no networks');
  h.noConsoleErrors(s, 'no networks');
  await s.context.close();
}

export async function adSteps(h, browser, url) {
  // TP_AD_STEPS=name,name runs only those (while working on one).
  const only = process.env.TP_AD_STEPS ? process.env.TP_AD_STEPS.split(',') : null;
  for (const step of [noNetworks, interstitials, levelUpMoment, tenthDeal, banner, consent, blocked, offline]) {
    if (only && !only.includes(step.name)) continue;
    try {
      await step(h, browser, url);
    } catch (e) {
      h.check(false, `${step.name}: ${e.message}`);
    }
  }
}
