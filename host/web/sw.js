// The service worker of the installed game: every file of its build kept in a cache named after
// the build and served from there, so the game opens and plays offline after one visit. A new
// build is fetched whole in the background and waits until the page lets it take over
// ("skipWaiting"), so a match is never swapped out from under the player.
// scripts/web writes the build's version and its files in place of the two marks below.
'use strict';

const VERSION = '@ZARN_BUILD_VERSION@';
const FILES = @ZARN_BUILD_FILES@;
const CACHE = 'zarn-' + VERSION;

self.addEventListener('install', (event) => {
  // Checked with the server ('no-cache'): the build's files exactly as served now, yet a file the
  // page has just downloaded is not downloaded again (the server answers "not modified").
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(FILES.map((file) => new Request(file, { cache: 'no-cache' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('zarn-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('message', (event) => {
  if (event.data === 'skipWaiting') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // The page's own query (?seed=N) does not make another file.
    const hit = await cache.match(request, { ignoreSearch: true });
    if (hit) return hit;
    if (request.mode === 'navigate') {
      const page = await cache.match('index.html');
      if (page) return page;
    }
    return fetch(request);
  })());
});
