// The offline cache: every file of this build, the later content packs too, kept in a cache
// named by the build's stamp, so that after the first visit the game starts and plays with no
// network. A new build (a new stamp in build-stamp.js, which the browser compares on each
// update check) fills a new cache and the old ones are removed. A file is kept only when its
// bytes are the ones the stamp names: a deploy caught half copied (the new stamp, the old
// code) is fetched again and never kept, so that a cache never mixes two builds.
'use strict';

const PREFIX = 'cakeshop-';
// The page's own files, for a folder that was never stamped: then the network comes first and
// the cache only stands in when there is none, since without a stamp a new build could not be
// told from the old one.
let build = {
  stamp: 'unstamped',
  files: ['index.html', 'page.css', 'page.js', 'keeper.js', 'loader.js', 'content-index.js',
    'manifest.webmanifest', 'cakeshop.js', 'cakeshop.wasm', 'cakeshop.deferred.wasm',
    'icons/icon-192.png', 'icons/icon-512.png', 'icons/icon-maskable-512.png',
    'icons/apple-touch-icon.png', 'icons/icon-48.png'],
  sha256: {},
};
try {
  importScripts('build-stamp.js');
  if (self.CAKESHOP_BUILD) build = self.CAKESHOP_BUILD;
} catch (err) {
  console.warn('sw: no build-stamp.js, caching the known files only');
  try {
    importScripts('content-index.js');
    build.files.push(...(self.CAKESHOP_CONTENT || {packs: []}).packs.map((p) => p.file));
  } catch (err2) {
    console.warn('sw: no content-index.js either');
  }
}
const CACHE = PREFIX + build.stamp;
const CACHE_FIRST = build.stamp !== 'unstamped';
const SHA = build.sha256 || {};

/// The build's name for a request: its path under the worker's folder ('' is index.html).
function fileOf(url) {
  const rel = new URL(url).pathname.slice(new URL(self.registration.scope).pathname.length);
  return rel === '' ? 'index.html' : rel;
}

async function sha256(buffer) {
  const d = new Uint8Array(await crypto.subtle.digest('SHA-256', buffer));
  return Array.from(d, (b) => b.toString(16).padStart(2, '0')).join('');
}

/// A copy of res fit to keep: whole, and with the stamp's bytes for the file; else null.
async function keepable(file, res) {
  if (!res.ok || res.type !== 'basic') return null;
  let body;
  try {
    body = await res.arrayBuffer();
  } catch (err) {
    return null;  // the network dropped half way
  }
  if (CACHE_FIRST && (!(file in SHA) || (await sha256(body)) !== SHA[file])) return null;
  // The body is decoded: the wire's encoding and length no longer apply.
  const headers = new Headers(res.headers);
  headers.delete('Content-Encoding');
  headers.delete('Content-Length');
  return new Response(body, {status: res.status, statusText: res.statusText, headers});
}

/// The file's response as this build has it: revalidated first (what the page just loaded
/// comes back as a bodiless 304), then fetched afresh when its bytes are not the stamp's.
async function fetchKeepable(file) {
  for (const cache of ['no-cache', 'reload']) {
    const res = await fetch(new Request(file, {cache}));
    const kept = await keepable(file, res);
    if (kept) return kept;
  }
  throw new Error(`sw: ${file} is not the one build-stamp.js names (a deploy in progress?)`);
}

self.addEventListener('install', (event) => {
  // Every file is checked before any is kept: a cache holds a whole build or none.
  event.waitUntil((async () => {
    const files = [...new Set(['index.html', ...build.files])];
    const got = await Promise.all(files.map(async (f) => {
      try {
        return [f, await fetchKeepable(f)];
      } catch (err) {
        if (CACHE_FIRST) throw err;
        return [f, null];  // unstamped: what is there is kept, what is not is left out
      }
    }));
    const cache = await caches.open(CACHE);
    await Promise.all(got.filter(([, res]) => res).map(([f, res]) => cache.put(f, res)));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith(PREFIX) && n !== CACHE)
          .map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// Cache first; what the cache lacks comes from the network and is kept for next time when its
// bytes are this build's.
self.addEventListener('fetch', (event) => {
  const req = event.request;
  if (req.method !== 'GET' || new URL(req.url).origin !== self.location.origin) return;
  const file = fileOf(req.url);
  if (file === 'sw.js' || file === 'build-stamp.js') return;
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    // Flags in the query (?seed=N) do not make another page. (Only there: a match that
    // ignores the query looks through the whole cache.)
    const cached = () => cache.match(file, {ignoreSearch: req.mode === 'navigate'});
    const hit = CACHE_FIRST ? await cached() : null;
    if (hit) return hit;
    try {
      const res = await fetch(req);
      if (res.ok) {
        event.waitUntil(keepable(file, res.clone()).then((k) => k && cache.put(file, k)));
      }
      return res;
    } catch (err) {
      const kept = await cached();
      if (kept) return kept;
      throw err;
    }
  }));
});
