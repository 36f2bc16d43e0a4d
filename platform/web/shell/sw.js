// The game's offline copy: a service worker that keeps one build's files in a cache
// named after that build's content hashes. Installing a build fetches its page, program,
// font, icons, sounds and the pictures a player of this browser's language sees; the
// other language's pictures join the cache when first drawn. A new build has another
// name, installs beside the old one and, once active, deletes it: the page starts the
// new build from its next load on, whole. Everything is served from the cache first (the page's start does
// not wait for the network), and the network answers what the cache lacks.
const BUILD = @BUILD@;  // { version, files: [[path, content hash, "" or a language or "asked"]] }
const CACHE = 'trainpuzzle-' + BUILD.version;
const KNOWN = new Set(BUILD.files.map(([file]) => new URL(file, self.location).href));

// As the game chooses: Japanese for a Japanese browser, English for every other.
function language() {
  const tag = (self.navigator.languages && self.navigator.languages[0]) || self.navigator.language || 'en';
  return /^ja(?![a-z])/i.test(tag) ? 'ja' : 'en';
}

// The first 16 hex digits of the SHA-256 of a response's body, as the build writes them.
async function digest(response) {
  const bytes = await crypto.subtle.digest('SHA-256', await response.arrayBuffer());
  return [...new Uint8Array(bytes)].slice(0, 8).map((b) => b.toString(16).padStart(2, '0')).join('');
}

// Each file once: what the page has fetched already (all it drew, the pictures it fetched
// ahead, the sounds) is taken from the browser's own cache when its content is this
// build's, and only the rest, or an older copy, from the network. A few at a time.
async function store(cache, files) {
  const queue = files.slice();
  const worker = async () => {
    while (queue.length) {
      const [file, hash] = queue.shift();
      let response = await fetch(file, { cache: 'force-cache' });
      if (!response.ok || await digest(response.clone()) !== hash) response = await fetch(file, { cache: 'no-cache' });
      if (!response.ok) throw new Error(file + ': HTTP ' + response.status);
      await cache.put(file, response);
    }
  };
  await Promise.all([worker(), worker(), worker(), worker()]);
}

self.addEventListener('install', (event) => {
  const lang = language();
  // "asked": kept once the browser asks for it (the home-screen icons), not fetched ahead.
  const files = BUILD.files.filter(([, , when]) => !when || when === lang);
  event.waitUntil(caches.open(CACHE).then((cache) => store(cache, files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('trainpuzzle-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The game's page is kept as "./", whichever of its addresses was opened.
  const page = new URL('./', self.location);
  const path = new URL(request.url).pathname;
  const opensPage = request.mode === 'navigate' && (path === page.pathname || path === page.pathname + 'index.html');
  // Only the build's own files: anything else (an ad or consent network's script, even
  // one served from this host) goes to the network as if there were no worker, and is
  // never kept.
  if (!opensPage && !KNOWN.has(request.url.split('?')[0])) return;
  const key = opensPage ? page.href : request;
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(key, { ignoreSearch: true }).then((hit) => hit ||
    fetch(request).then((response) => {
      if (response.ok && KNOWN.has(new URL(request.url).href.split('?')[0])) cache.put(request, response.clone());
      return response;
    }))));
});
