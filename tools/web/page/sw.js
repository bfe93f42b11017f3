// The offline cache: every file of this build, kept in a cache named by the build's stamp, so
// that after the first visit the game starts with no network. A new build (a new stamp in
// build-stamp.js, which the browser compares on each update check) fills a new cache and the
// old ones are removed.
'use strict';

const PREFIX = 'cakeshop-';
// The page's own files, for a folder that was never stamped: then the network comes first and
// the cache only stands in when there is none, since without a stamp a new build could not be
// told from the old one.
let build = {
  stamp: 'unstamped',
  files: ['index.html', 'page.css', 'page.js', 'keeper.js', 'manifest.webmanifest', 'cakeshop.js',
          'cakeshop.wasm', 'cakeshop.data', 'icons/icon-192.png', 'icons/icon-512.png',
          'icons/icon-maskable-512.png', 'icons/apple-touch-icon.png'],
};
try {
  importScripts('build-stamp.js');
  if (self.CAKESHOP_BUILD) build = self.CAKESHOP_BUILD;
} catch (err) {
  console.warn('sw: no build-stamp.js, caching the known files only');
}
const CACHE = PREFIX + build.stamp;
const CACHE_FIRST = build.stamp !== 'unstamped';

self.addEventListener('install', (event) => {
  // Revalidated against the server ('no-cache'): what the page just loaded comes back as a
  // bodiless 304 instead of a second download, and nothing stale is kept.
  const urls = ['./', ...build.files].map((f) => new Request(f, {cache: 'no-cache'}));
  event.waitUntil(caches.open(CACHE).then((c) => c.addAll(urls)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith(PREFIX) && n !== CACHE)
          .map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// Cache first; what the cache lacks comes from the network and is kept for next time.
self.addEventListener('fetch', (event) => {
  const req = event.request;
  if (req.method !== 'GET' || new URL(req.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    // Flags in the query (?seed=N) do not make another page.
    const cached = () => cache.match(req, {ignoreSearch: req.mode === 'navigate'});
    const hit = CACHE_FIRST ? await cached() : null;
    if (hit) return hit;
    try {
      const res = await fetch(req);
      if (res.ok && res.type === 'basic') cache.put(req, res.clone());
      return res;
    } catch (err) {
      const kept = await cached();
      if (kept) return kept;
      throw err;
    }
  }));
});
