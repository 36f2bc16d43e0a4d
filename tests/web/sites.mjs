// The web build served for the browser passes: copies of the site, each on a server of
// its own (tools/web_server.py), so that one can be stopped (a start without the network)
// or changed under a running origin (a new build deployed).
import { spawn } from 'node:child_process';
import { createHash } from 'node:crypto';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const server = path.join(here, '..', '..', 'tools', 'web_server.py');

// Servers and scratch folders still there when the pass exits (a deadline ends it with
// process.exit, past every finally) go with it.
const leftovers = new Set();
process.on('exit', () => { for (const end of leftovers) end(); });

// `options`: more of the server's options (--mount, --block).
export function serve(dir, options = []) {
  return new Promise((resolve, reject) => {
    const child = spawn('python3', [server, dir, '0', ...options], { stdio: ['ignore', 'pipe', 'inherit'] });
    const end = () => child.kill();
    leftovers.add(end);
    child.on('exit', () => leftovers.delete(end));
    let up = false;
    child.stdout.on('data', (d) => {
      const m = /localhost:(\d+)/.exec(String(d));
      if (m && !up) {
        up = true;
        resolve({
          url: `http://localhost:${m[1]}/`,
          stop: () => new Promise((done) => {
            if (child.exitCode !== null || child.signalCode !== null) return done();
            child.once('exit', () => done());
            child.kill();
          }),
        });
      }
    });
    child.on('exit', (code) => { if (!up) reject(new Error('the web server stopped: ' + code)); });
  });
}

// A folder of the pass's own, gone at the end.
export function scratch() {
  const dir = mkdtempSync(path.join(os.tmpdir(), 'tp-sites-'));
  const remove = () => { rmSync(dir, { recursive: true, force: true }); leftovers.delete(remove); };
  leftovers.add(remove);
  return { dir, remove };
}

// A copy of the site; `head` (HTML) goes first into the page's head.
export function copySite(site, to, head = '') {
  cpSync(site, to, { recursive: true });
  // A page to come from, for the back gesture to leave the game to.
  writeFileSync(path.join(to, 'before.html'), '<!doctype html><link rel="icon" href="data:,"><title>before</title>');
  if (head) {
    const page = path.join(to, 'index.html');
    writeFileSync(page, readFileSync(page, 'utf8').replace('<head>', '<head>\n' + head));
  }
  return to;
}

// Another build in the same place: the page carries a mark, the service worker another
// version, as a deployment of changed files would give.
// The worker's file list carries the page's new content hash, as the build writes it.
export function deployChangedBuild(dir) {
  const page = path.join(dir, 'index.html');
  const before = readFileSync(page);
  const after = Buffer.from(before.toString('utf8').replace('<head>', '<head>\n<meta name="tp-build" content="changed">'));
  writeFileSync(page, after);
  const hash = (bytes) => createHash('sha256').update(bytes).digest('hex').slice(0, 16);
  const worker = path.join(dir, 'sw.js');
  writeFileSync(worker, readFileSync(worker, 'utf8')
    .replace(/"version":"([0-9a-f]+)"/, (_, v) => `"version":"${v.slice(0, -4)}beef"`)
    .replace(`["./","${hash(before)}"`, `["./","${hash(after)}"`));
}

// The servers of one language's walk: the main one, one to stop, one to deploy to.
export async function walkServers(site, scratchDir, lang, head) {
  const main = await serve(copySite(site, path.join(scratchDir, `${lang}-main`), head));
  const offline = await serve(copySite(site, path.join(scratchDir, `${lang}-offline`), head));
  const updateDir = copySite(site, path.join(scratchDir, `${lang}-update`), head);
  const update = await serve(updateDir);
  return {
    url: main.url,
    offline,
    update: { url: update.url, deploy: async () => deployChangedBuild(updateDir) },
    stop: () => Promise.all([main.stop(), offline.stop(), update.stop()]),
  };
}
