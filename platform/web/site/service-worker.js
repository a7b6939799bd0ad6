// Keeps the whole game in the browser's cache: after the first visit it opens offline.
'use strict';
const CACHE = 'probeta-@SITE_VERSION@';
const FILES = [
    './', 'index.html', 'manifest.webmanifest', 'probeta.js', 'probeta.wasm', 'probeta.data',
    'fonts/Comfortaa-Bold.ttf', 'icons/icon-192.png', 'icons/icon-512.png',
    'icons/icon-maskable-512.png'
];

// The page registers this worker once it has drawn its first frame, so what it fetched is in
// the browser's HTTP cache: taken from there even when stale (a host may send no validators),
// it is not downloaded a second time.
function keep(cache, file) {
    return fetch(new Request(file, {cache: 'force-cache'})).then((response) => {
        if (!response.ok) throw new Error(file + ': ' + response.status);
        return cache.put(file, response);
    });
}

self.addEventListener('install', (event) => {
    event.waitUntil(caches.open(CACHE)
                        .then((cache) => Promise.all(FILES.map((file) => keep(cache, file))))
                        .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
    event.waitUntil(
        caches.keys()
            .then(
                (names) => Promise.all(names.filter((n) => n.startsWith('probeta-') && n !== CACHE)
                                           .map((n) => caches.delete(n))))
            .then(() => self.clients.claim()));
});

// The cached copy first; what is not cached comes from the network (a test's script, the
// connectivity probe) and is not kept.
self.addEventListener('fetch', (event) => {
    const request = event.request;
    if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
    event.respondWith(caches.open(CACHE)
                          .then((cache) => cache.match(request, {ignoreSearch: true}))
                          .then((hit) => hit || fetch(request)));
});
