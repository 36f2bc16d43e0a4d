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

// A few at a time, so that what the page itself is still fetching has arrived (and is
// asked again only as "not modified") by the time the list reaches it.
async function store(cache, files) {
  const queue = files.slice();
  const worker = async () => {
    while (queue.length) {
      const file = queue.shift();
      // Asked of the server (a "not modified" when unchanged), never taken from the
      // browser's own cache: a build must not be kept with files of the one before.
      const response = await fetch(file, { cache: 'no-cache' });
      if (!response.ok) throw new Error(file + ': HTTP ' + response.status);
      await cache.put(file, response);
    }
  };
  await Promise.all([worker(), worker(), worker(), worker()]);
}

self.addEventListener('install', (event) => {
  const lang = language();
  // "asked": kept once the browser asks for it (the home-screen icons), not fetched ahead.
  const files = BUILD.files.filter(([, , when]) => !when || when === lang).map(([file]) => file);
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
  const key = opensPage ? page.href : request;
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(key, { ignoreSearch: true }).then((hit) => hit ||
    fetch(request).then((response) => {
      if (response.ok && KNOWN.has(new URL(request.url).href.split('?')[0])) cache.put(request, response.clone());
      return response;
    }))));
});
