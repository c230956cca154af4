// Keeps every file of the game for offline play. The version is made of the files' hashes when the site is
// built, so a new build is a new cache: it is filled whole while the old one still serves, and the old one
// is deleted once the new worker takes over.
"use strict";
const CACHE = "quillmoor-@QUILLMOOR_CACHE_VERSION@";
const FILES = [
  "./",
@QUILLMOOR_CACHED_FILES@];

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.addAll(FILES); })
    .then(function () { return self.skipWaiting(); }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) { return name.startsWith("quillmoor-") && name !== CACHE; })
      .map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

// The game's own files come from the cache; anything else goes to the network as usual.
self.addEventListener("fetch", function (event) {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(request, {ignoreSearch: true}).then(function (hit) { return hit || fetch(request); });
  }));
});
