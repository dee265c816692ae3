// The installed game's files, kept for playing offline. Each build names its own copy by the
// files' fingerprint (scripts/web writes it in), so a new version is fetched whole into a new
// copy while the old one still serves, and the old copy is dropped once the new one takes over.
'use strict';
var VERSION = '@VERSION@';
var FILES = @FILES@;
var CACHE = 'vellary-' + VERSION;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES.map(function (f) { return new Request(f, { cache: 'reload' }); }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) {
      return n.indexOf('vellary-') === 0 && n !== CACHE;
    }).map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

// The game's own files from the copy (a whole version at a time); anything else from the
// network as usual.
self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  var url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  var path = url.pathname.replace(/^.*\//, '') || 'index.html';
  if (FILES.indexOf(path) < 0) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(path).then(function (hit) { return hit || fetch(request); });
  }));
});
