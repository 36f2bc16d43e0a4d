// The browser pass's storage steps: the progress an earlier build kept in localStorage
// read once into the page's database; a saved value that is not a save file (kept aside);
// the three ways a browser can keep the game from its progress (every write refused, a
// broken value that cannot be kept aside, a value that cannot be read), none of which may
// cost the progress or go unsaid; and a browser killed (SIGKILL) right after a clear,
// started again on the same profile, which still has the clear.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';

const saveKey = 'trainpuzzle/save.json';

// Everything the game keeps in the page's database, as [key, value] pairs by key.
export const storedValues = (page) => page.evaluate(() => new Promise((resolve, reject) => {
  const open = indexedDB.open('trainpuzzle', 1);
  open.onupgradeneeded = () => open.result.createObjectStore('values');
  open.onerror = () => reject(open.error);
  open.onsuccess = () => {
    const out = [];
    const read = open.result.transaction('values', 'readonly').objectStore('values').openCursor();
    read.onsuccess = () => {
      const c = read.result;
      if (c) { out.push([String(c.key), c.value]); c.continue(); return; }
      open.result.close();
      resolve(JSON.stringify(out.sort()));
    };
    read.onerror = () => reject(read.error);
  };
}));

const saveDoc = (values) => JSON.stringify({ format: 'trainpuzzle-save', version: 1, values });

// Runs in the page before its scripts, once per tab: puts `values` in localStorage as an
// earlier build left them, then `then` (more of the fault).
const seeded = (values, then = '') => `if (!sessionStorage.getItem('seeded')) {
    sessionStorage.setItem('seeded', '1');
    for (const [k, v] of Object.entries(${JSON.stringify(values)})) localStorage.setItem(k, v);
  }
  ${then}`;

export function storageSteps(h) {
  const { phone, toMainScene, noConsoleErrors, check, until, query, drag, holdFrames, screenshot } = h;

  // Solves the deal on screen by touch drags; returns the stage number before it.
  async function clearOneDeal(s, tag) {
    let q = await query(s.page);
    const before = Number(q.clear_count);
    for (let drags = 0; !(q.board.sorotta_on && q.board.solved) && drags < 40 && q.board.next; drags++) {
      await drag(s, q.board.next.from, q.board.next.to);
      await s.page.waitForTimeout(120);
      q = await query(s.page);
    }
    check(q.board.sorotta_on && q.board.solved, `${tag}: the deal is solved`);
    return before;
  }
  const savedLine = (s, text) => s.log.lines.some((l) => l.includes(' save: ' + text));

  async function oldProgress(browser, url) {
    const s = await phone(browser, 'en-US', seeded({ [saveKey]: saveDoc({ clear_count_save: { type: 'int', value: 4 } }) }));
    const main = await toMainScene(s, url, 'en', 'old progress', false);
    check(main.clear_count === '4', `old progress: what an earlier build kept in localStorage is played on (${main.clear_count})`);
    const stored = JSON.parse(await storedValues(s.page));
    check(stored.some(([k, v]) => k === saveKey && v.includes('clear_count_save')),
          'old progress: it is moved into the page\'s database');
    check(await s.page.evaluate((k) => localStorage.getItem(k) !== null, saveKey),
          'old progress: and stays readable where it was');
    await noConsoleErrors(s, 'old progress');
    await s.context.close();
  }

  // A saved value that is not a save file: kept aside, and the game starts from a fresh record.
  async function corruptSave(browser, url) {
    const broken = '{"format": "trainpuzzle-save", "values": {';
    const s = await phone(browser, 'en-US', seeded({ [saveKey]: broken }));
    const main = await toMainScene(s, url, 'en', 'corrupt save', false);
    check(main.clear_count === '1', `corrupt save: the game starts fresh at stage 1 (${main.clear_count})`);
    const stored = new Map(JSON.parse(await storedValues(s.page)));
    check(stored.get(saveKey + '.corrupt-1') === broken,
          'corrupt save: the broken value is kept aside whole as trainpuzzle/save.json.corrupt-1');
    check(s.log.lines.some((l) => l.includes('moved aside as trainpuzzle/save.json.corrupt-1')),
          'corrupt save: one log line says so');
    await noConsoleErrors(s, 'corrupt save');
    await s.context.close();
  }

  // Every write refused (a full origin, an old private mode): the player is told at the
  // first one and the events say each failed; the game plays on from memory.
  async function refusedWrites(browser, url) {
    const refuse = `(() => {
      const full = function () { throw new DOMException('the quota is used up', 'QuotaExceededError'); };
      Storage.prototype.setItem = full;
      IDBObjectStore.prototype.put = full;
      IDBObjectStore.prototype.delete = full;
    })();`;
    const s = await phone(browser, 'en-US', refuse);
    await toMainScene(s, url, 'en', 'refused writes', false);
    const notice = (q) => q.texts.some((t) => t.includes('does not let the'));
    await until(s.page, 'the notice that nothing is saved', notice, 5000)
      .then(() => check(true, 'refused writes: the player is told that progress will not be saved'),
            (e) => check(false, 'refused writes: ' + e.message));
    await screenshot(s.page, 'storage_refused_en.png');
    await clearOneDeal(s, 'refused writes');
    await s.page.waitForTimeout(500);
    check(savedLine(s, 'failed clear_count_save int 2'), 'refused writes: the clear\'s save event says it failed');
    check(!s.log.lines.some((l) => / save: clear_count_save int/.test(l)), 'refused writes: no save is reported written');
    await noConsoleErrors(s, 'refused writes');
    await s.context.close();
  }

  // A broken value that cannot be kept aside (99 kept already): left in place, this run
  // in memory only, the player told; nothing written over it.
  async function cannotKeepAside(browser, url) {
    const broken = '{"format": "trainpuzzle-save", "values": {';
    const values = { [saveKey]: broken };
    for (let n = 1; n < 100; n++) values[`${saveKey}.corrupt-${n}`] = 'an earlier one';
    const s = await phone(browser, 'en-US', seeded(values));
    const main = await toMainScene(s, url, 'en', 'cannot keep aside', false);
    check(main.texts.some((t) => t.includes('cannot be read')), 'cannot keep aside: the player is told');
    await clearOneDeal(s, 'cannot keep aside');
    await s.page.waitForTimeout(500);
    const stored = new Map(JSON.parse(await storedValues(s.page)));
    check(stored.get(saveKey) === broken && !stored.has(saveKey + '.corrupt-100'),
          'cannot keep aside: the broken value is where it was, and nothing is written over it');
    check(s.log.lines.some((l) => l.includes('could not be moved aside (99 values are kept aside already)')),
          'cannot keep aside: the log says why');
    check(savedLine(s, 'clear_count_save int 2 (kept in memory: trainpuzzle/save.json cannot be kept aside)'),
          'cannot keep aside: the clear\'s save event says it is kept in memory');
    await noConsoleErrors(s, 'cannot keep aside');
    await s.context.close();
  }

  // A stored value that cannot be read (getItem throws): unreadable is not missing.
  async function unreadableValue(browser, url) {
    const good = saveDoc({ clear_count_save: { type: 'int', value: 6 } });
    const s = await phone(browser, 'en-US', seeded({ [saveKey]: good }, `
      window.tpOriginalGetItem = Storage.prototype.getItem;
      Storage.prototype.getItem = function () { throw new DOMException('not now', 'SecurityError'); };`));
    const main = await toMainScene(s, url, 'en', 'unreadable value', false);
    check(main.texts.some((t) => t.includes('cannot be read')), 'unreadable value: the player is told');
    await clearOneDeal(s, 'unreadable value');
    await s.page.waitForTimeout(500);
    const kept = await s.page.evaluate((k) => window.tpOriginalGetItem.call(localStorage, k), saveKey);
    check(kept === good, 'unreadable value: the stored value is left as it was');
    const stored = new Map(JSON.parse(await storedValues(s.page)));
    check(!stored.has(saveKey), 'unreadable value: nothing is written in its place');
    check(s.log.lines.some((l) => l.includes('SecurityError') && l.includes('left in place')),
          'unreadable value: the log says why');
    check(savedLine(s, 'clear_count_save int 2 (kept in memory: trainpuzzle/save.json cannot be read)'),
          'unreadable value: the clear\'s save event says it is kept in memory');
    await noConsoleErrors(s, 'unreadable value');
    await s.context.close();
  }

  // SIGKILL to the browser and every process it started, as a phone's system ends it.
  async function killAll(proc) {
    const exited = proc.exitCode !== null || proc.signalCode !== null ? Promise.resolve()
      : new Promise((r) => proc.once('exit', r));
    try {
      process.kill(-proc.pid, 'SIGKILL');
    } catch (e) {
      if (e.code !== 'ESRCH') throw e;
    }
    await exited;
    await new Promise((r) => setTimeout(r, 200));  // its children go too
  }

  // A browser of its own on a profile folder, so that it can be killed outright.
  async function ownBrowser(profile) {
    const port = await new Promise((resolve) => {
      const srv = net.createServer().listen(0, () => { const p = srv.address().port; srv.close(() => resolve(p)); });
    });
    const proc = spawn(h.chromiumPath, [...h.browserArgs, '--headless=new', `--remote-debugging-port=${port}`,
                                        `--user-data-dir=${profile}`, 'about:blank'],
                       { stdio: 'ignore', detached: true });  // a process group of its own, killed whole
    let browser;
    for (let i = 0; i < 100 && !browser; i++) {
      await new Promise((r) => setTimeout(r, 100));
      browser = await chromium.connectOverCDP(`http://127.0.0.1:${port}`).catch(() => undefined);
    }
    if (!browser) throw new Error('the browser did not start');
    const context = browser.contexts()[0];
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setDeviceMetricsOverride', { width: 844, height: 390, deviceScaleFactor: 3, mobile: true });
    await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    const log = { errors: [], lines: [] };
    page.on('console', (m) => (m.type() === 'error' ? log.errors : log.lines).push(m.text()));
    page.on('pageerror', (e) => log.errors.push(String(e)));
    await page.addInitScript(holdFrames);
    // Its default context (the one that keeps the profile) has no touch screen of
    // Playwright's: taps go through the DevTools protocol's touch events, as drags do.
    const point = (x, y) => [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
    const touchscreen = {
      tap: async (x, y) => {
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(x, y) });
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      },
    };
    const touchPage = new Proxy(page, {
      get: (target, key) => (key === 'touchscreen' ? touchscreen
        : typeof target[key] === 'function' ? target[key].bind(target) : target[key]),
    });
    return { proc, browser, page: touchPage, cdp, log };
  }

  // A phone's system ends a background browser without warning: killed at the moment the
  // clear is reported saved, the browser started again on its profile still has it.
  async function killAfterClear(_browser, url) {
    const profile = mkdtempSync(path.join(os.tmpdir(), 'tp-kill-profile-'));
    const started = [];
    try {
      const s = await ownBrowser(profile);
      started.push(s.proc);
      await toMainScene(s, url, 'en', 'killed browser', false);
      const before = await clearOneDeal(s, 'killed browser');
      const want = `save: clear_count_save int ${before + 1}`;
      const end = Date.now() + 5000;
      while (!s.log.lines.some((l) => l.includes(want)) && Date.now() < end) await new Promise((r) => setTimeout(r, 5));
      check(s.log.lines.some((l) => l.includes(want)), `killed browser: the clear is reported saved (${want})`);
      await killAll(s.proc);
      const again = await ownBrowser(profile);
      started.push(again.proc);
      const main = await toMainScene(again, url, 'en', 'killed browser, started again', false);
      check(Number(main.clear_count) === before + 1,
            `killed browser: started again on its profile, the stage is ${before + 1} (${main.clear_count})`);
      await noConsoleErrors(again, 'killed browser');
      await again.browser.close().catch(() => {});
    } catch (e) {
      check(false, 'killed browser: ' + e.message);
    } finally {
      for (const proc of started) await killAll(proc);
      rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
    }
  }

  return [oldProgress, corruptSave, refusedWrites, cannotKeepAside, unreadableValue, killAfterClear];
}
