// The step for the smallest texts, played in every engine over the game walk's driver
// (game_walk.mjs lists its calls): on a landscape phone 812 x 375 CSS pixels (an iPhone
// held sideways) every screen that draws text is opened, in Japanese and in English, and
// every label the game draws there (the page's tpQuery() lists them with their font
// sizes, boxes and the room their lines take) must be at least 12 CSS pixels and keep its
// lines inside its box.
//
// The page must really be 812 x 375: the tab is resized until innerWidth x innerHeight
// reads that (a window's size may include the browser's frame: the frame is measured and
// added), and every screen is measured only at that size. No driver can add a script to
// every page it opens (WebDriver classic has no such call), so the served copy of the site
// carries one of the step's own first in its head: it takes the case's settings and the
// save to seed from the tab's session storage, written there on a page of the same server
// before the visit. A network lost is the page's navigator.onLine, which the game polls,
// where the driver cannot take the network away (tab.offline).
//   textSizes({ driver, check, writeShot, site, workDir, head }): `head` is what the
//   driver needs first in every page's head (WebDriver classic's console keeper).
import { writeFileSync } from 'node:fs';
import path from 'node:path';
import { colours, query, until } from './game_walk.mjs';
import { copySite, serve } from './sites.mjs';

const kSmallest = 12;  // CSS pixels
const kPhone = { width: 812, height: 375 };
// A label's lines may reach this far past its box before they count as overflowing
// (rounding of the page's coordinates).
const kSlack = 1;

// The case of a tab: window.tpSettings, and a save file where an earlier build kept it
// (the game moves it into its database at the start), written once per tab. The phone is
// an iPhone, where a page has no full screen: a browser that has one would take the page
// to the size of its window at the first tap.
const caseHead = `<script>(function () {
  try {
    var c = JSON.parse(sessionStorage.getItem('tp-text-case') || 'null');
    if (!c) return;
    Element.prototype.requestFullscreen = Element.prototype.webkitRequestFullscreen = undefined;
    if (c.settings) window.tpSettings = c.settings;
    if (c.save && !sessionStorage.getItem('tp-text-seeded')) {
      sessionStorage.setItem('tp-text-seeded', '1');
      localStorage.setItem('trainpuzzle/save.json', c.save);
    }
  } catch (e) {}
})();</script>`;
const saveFile = (values) => JSON.stringify({ format: 'trainpuzzle-save', version: 1, values });

const viewport = (tab) => tab.eval(() => [innerWidth, innerHeight]);

// Taps the named control (or the first whose name starts with `name` and "*") where a
// finger reaches it; the pop-in then settles.
const named = (name) => (b) => (name.endsWith('*') ? b.name.startsWith(name.slice(0, -1)) : b.name === name) &&
                               b.reachable !== false;
const shows = (name) => (q) => q.buttons.some(named(name));
async function tap(tab, name, settle = 900) {
  const q = await until(tab, `the control ${name}`, shows(name));
  const b = q.buttons.find(named(name));
  await tab.tap(b.at[0], b.at[1]);
  await tab.wait(settle);
}

export async function textSizes({ driver, check, writeShot, site, workDir, head = '' }) {
  const engine = driver.name;
  const say = (ok, what) => check(ok, `${engine} ${what}`);
  const smallest = {};
  const root = copySite(site, path.join(workDir, 'texts-site'), head + caseHead);
  // The page before the game's, laid out as the game's is (a phone's browser lays out a
  // page without a viewport 980 pixels wide).
  writeFileSync(path.join(root, 'phone.html'),
                '<!doctype html><meta name="viewport" content="width=device-width, initial-scale=1, maximum-scale=1, ' +
                'user-scalable=no, viewport-fit=cover"><link rel="icon" href="data:,"><title>phone</title>');
  const server = await serve(root);
  const url = server.url;
  const opened = [];

  // The tab's page made 812 x 375 CSS pixels: asked of the driver, read back, and asked
  // again with what the browser's frame takes added, until the page reads that size.
  async function fit(tab, tag) {
    if (!tab.resize) throw new Error(`${engine} cannot resize a page`);
    const want = [kPhone.width, kPhone.height];
    let ask = want.slice(), got = null;
    for (let i = 0; i < 4; i++) {
      await tab.resize(ask[0], ask[1]);
      // The page follows the window a moment later.
      let last = null;
      for (let polls = 0; polls < 40; polls++) {
        got = await viewport(tab);
        if (got[0] === want[0] && got[1] === want[1]) return got;
        if (last && got[0] === last[0] && got[1] === last[1] && polls >= 6) break;
        last = got;
        await tab.wait(50);
      }
      ask = [ask[0] + want[0] - got[0], ask[1] + want[1] - got[1]];
    }
    throw new Error(`${tag}: the page does not reach ${want.join('x')} CSS px ` +
                    `(it reads ${got.join('x')} after asking ${ask.join('x')})`);
  }

  // Holds what is drawn now to the size and the box; `where` names the screen.
  async function measure(tab, lang, where) {
    const [q, size] = [await query(tab), await viewport(tab)];
    const labels = q.labels || [];
    const tag = `text sizes (${lang}) ${where}`;
    const right = size[0] === kPhone.width && size[1] === kPhone.height;
    say(right && labels.length > 0, `${tag}: the page, ${size.join('x')} CSS px, lists the drawn labels (${labels.length})`);
    const small = labels.filter((l) => l.px < kSmallest);
    const over = labels.filter((l) => l.ink[0] > l.box[2] + kSlack || l.ink[1] > l.box[3] + kSlack);
    const show = (l) => `"${l.text.replace(/\n/g, ' ').slice(0, 24)}" ${l.px.toFixed(1)}`;
    say(small.length === 0, `${tag}: every text is at least ${kSmallest} CSS px` +
        (small.length ? ` (smaller: ${small.map(show).join(', ')})` : ''));
    say(over.length === 0, `${tag}: every text stays inside its box` +
        (over.length ? ` (over: ${over.map((l) => `${show(l)} px, ${l.ink.map((v) => v.toFixed(1)).join('x')} in ${l.box[2].toFixed(1)}x${l.box[3].toFixed(1)}`).join('; ')})` : ''));
    if (right) {
      for (const l of labels)
        if (!smallest[lang] || l.px < smallest[lang].px) smallest[lang] = { px: l.px, text: l.text, where };
    }
    const png = await tab.screenshot();
    const file = `${engine}_text_${lang}_${where.replace(/[^a-z0-9]+/g, '_')}.png`;
    writeShot(file, png);
    const n = await colours(tab, png);
    say(n > 20, `${file} is not blank (${n} colours)`);
    return q;
  }

  const noErrors = async (tab, tag) => {
    const { errors } = await tab.log();
    say(errors.length === 0, `${tag}: no console error` + (errors.length ? ': ' + errors.join(' | ') : ''));
  };

  // A fresh browser in `lang` at the phone's size, its case written on a page of the
  // server before the game's, at the title once the loading screen has gone.
  async function open(lang, c = {}) {
    const tab = await driver.open(lang);
    opened.push(tab);
    await tab.goto(url + 'phone.html');
    await fit(tab, `text sizes (${lang})`);
    await tab.eval((c) => sessionStorage.setItem('tp-text-case', JSON.stringify(c)), c);
    await tab.goto(url);
    await toTitle(tab);
    return tab;
  }
  async function toTitle(tab) {
    await until(tab, 'the title scene', (q) => q.scene === 'TitleScene' && !q.loading && shows('start_btn*')(q), 20000);
    await tab.eval(async () => {
      for (let i = 0; i < 100 && document.getElementById('loading'); i++) await new Promise((r) => setTimeout(r, 50));
    });
    await tab.wait(900);
  }
  async function toBoard(tab) {
    await tap(tab, 'start_btn*', 0);
    await until(tab, 'the main scene', (q) => q.scene === 'MainScene' && !q.loading && q.board);
    await tab.wait(1200);
  }
  const done = async (tab) => {
    opened.splice(opened.indexOf(tab), 1);
    await tab.closeAll();
  };
  // Without the network, and back: by the driver where it can, else as the page reads it.
  const offline = async (tab, on) => {
    if (tab.offline) return tab.offline(on);
    await tab.eval((on) => { Object.defineProperty(navigator, 'onLine', { configurable: true, get: () => !on }); }, on);
  };
  // A wait that fails only its own check: the steps after it still run.
  const then = (promise, lang, next) => promise.then(next, (e) => say(false, `text sizes (${lang}): ${e.message}`));

  async function firstStart(lang) {
    // The way a player goes on the first start of a day.
    const s = await open(lang);
    await measure(s, lang, 'title');
    await tap(s, 'SET_btn');
    await measure(s, lang, 'title menu');
    await tap(s, 'close_btn');
    // Another tab of the game says so at the top of its screen.
    const other = await s.newTab();
    try {
      await other.goto(url + 'phone.html');
      await fit(other, `text sizes (${lang}) other tab`);
      await other.goto(url);
      await then(until(other, 'the other tab\'s notice', (q) => q.buttons.some((b) => /notice/i.test(b.name)) &&
                                                           q.labels && q.labels.length > 1, 15000), lang,
                 async () => { await other.wait(900); await measure(other, lang, 'other tab notice'); });
    } finally {
      await other.close();
    }

    await toBoard(s);
    let q = await query(s);
    if (shows('close_btn')(q)) {
      await measure(s, lang, 'how-to page');
      await tap(s, 'close_btn', 300);
      q = await until(s, 'the interstitial', shows('AdCloseButton'), 3000).catch(() => q);
    }
    if (shows('AdCloseButton')(q)) {
      await s.wait(300);
      await measure(s, lang, 'interstitial');
      await tap(s, 'AdCloseButton');
    }
    await measure(s, lang, 'main scene');
    await tap(s, 'notice_btn');
    await measure(s, lang, 'notice');
    await tap(s, 'Chuui');
    await tap(s, 'SET_btn');
    await measure(s, lang, 'main menu');
    await tap(s, 'Set_BTN_btn');
    await measure(s, lang, 'main menu, count fixed');
    await tap(s, 'SET_menu_reset_btn');
    await measure(s, lang, 'reset confirmation');
    q = await query(s);
    const cancel = q.buttons.find((b) => b.target && b.reachable && b.name !== 'comp_reset_BTN');
    if (cancel) await tap(s, cancel.name);
    await tap(s, 'SET_btn');
    await tap(s, 'Review_btn');
    await measure(s, lang, 'rating dialog');
    q = await query(s);
    const closeRating = q.buttons.find((b) => b.target && b.reachable && /close|later|no/i.test(b.name));
    if (closeRating) await tap(s, closeRating.name);
    await offline(s, true);
    await then(until(s, 'the network alert', (q) => q.buttons.some((b) => b.name === 'netAlt') ||
                                                q.texts.some((t) => /ネットワーク|network/i.test(t)), 5000), lang,
               async () => { await s.wait(900); await measure(s, lang, 'network alert'); });
    await offline(s, false);
    await noErrors(s, `text sizes (${lang})`);
    await done(s);
  }

  async function eeaLevelCap(lang) {
    // A player in the EEA at the last stage but one: the consent form, then the clear that
    // reaches the level cap and its notice.
    const save = saveFile({ clear_count_save: { type: 'int', value: 230 }, level_save: { type: 'int', value: 8 } });
    const eea = await open(lang, { settings: { consent_region: 'eea' }, save });
    await toBoard(eea);
    await then(until(eea, 'the consent form', shows('ConsentAccept'), 8000), lang,
               async () => { await eea.wait(600); await measure(eea, lang, 'consent form'); await tap(eea, 'ConsentAccept'); });
    // Whatever else covers the board goes the way a player closes it.
    let q;
    for (let i = 0; i < 6; i++) {
      q = await query(eea);
      const close = q.buttons.find((b) => b.reachable && /close/i.test(b.name));
      if (!close || !q.board.popup_on && !shows('AdCloseButton')(q)) break;
      await tap(eea, close.name);
    }
    q = await query(eea);
    for (let drags = 0; !(q.board.sorotta_on && q.board.solved) && drags < 40 && q.board.next; drags++) {
      await eea.drag(q.board.next.from, q.board.next.to);
      await eea.wait(120);
      q = await query(eea);
    }
    await then(until(eea, 'the level-cap notice', (q) => q.buttons.some((b) => b.name === 'close_btn' && b.reachable) &&
                                                      q.texts.length > 0 && Number(q.clear_count) === 231, 8000), lang,
               async () => { await eea.wait(900); await measure(eea, lang, 'level-cap notice'); });
    // In the EEA the settings menu holds the consent entry too.
    await tap(eea, 'close_btn');
    await tap(eea, 'SET_btn');
    await measure(eea, lang, 'main menu with the consent entry');
    await noErrors(eea, `text sizes (${lang}, EEA)`);
    await done(eea);
  }

  try {
    for (const lang of ['ja', 'en']) {
      for (const part of [firstStart, eeaLevelCap]) {
        try {
          await part(lang);
        } catch (e) {
          say(false, `text sizes (${lang}) ${part.name}: ${e.stack || e.message}`);
        } finally {
          for (const tab of opened.splice(0)) await tab.closeAll().catch(() => {});
        }
      }
    }
  } finally {
    await server.stop();
  }
  for (const lang of ['ja', 'en']) {
    const l = smallest[lang];
    say(l !== undefined, `text sizes (${lang}): ` + (l ? `the smallest text is ${l.px.toFixed(1)} CSS px, ` +
        `"${l.text.replace(/\n/g, ' ').slice(0, 40)}" on the ${l.where}` : 'no text measured'));
  }
  return smallest;
}
