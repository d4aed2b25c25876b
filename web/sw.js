// Keeps the game playable offline: everything the first visit loaded is kept in a cache named
// after the build, served from there first, and an older build's cache is dropped once a new
// one is in place.
const CACHE = 'robot-coder-@ROBOT_BUILD_ID@';
const FILES = ['./', 'index.html', 'game.js', 'game.wasm', 'game-font.ttf', 'game-glyphs.bin', 'manifest.webmanifest', 'icon.svg'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith('robot-coder-') && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // A page link with a query (?scene=...) is still the page.
  const key = request.mode === 'navigate' ? 'index.html' : request;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(key, {ignoreSearch: request.mode === 'navigate'}).then((hit) => hit || fetch(request))));
});
