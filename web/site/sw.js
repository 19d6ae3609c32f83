// The site kept for offline play: every file cached at install, served from the cache
// first. A new build has a new version (made from its files), which replaces the old cache.
const VERSION = '@VERSION@';
const FILES = ['./', 'index.html', 'greenrow.js', 'greenrow.wasm', 'greenrow.data',
               'manifest.webmanifest', 'icon.svg', 'icon-192.png', 'icon-512.png'];

// A new version waits until no page of the old one is open, so a page never loads files of
// two versions (its program from one, its data from the other); the next start takes it.
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(VERSION).then((cache) => cache.addAll(FILES)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n !== VERSION).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(VERSION).then((cache) =>
    cache.match(event.request, { ignoreSearch: true }).then((hit) => hit || fetch(event.request))));
});
