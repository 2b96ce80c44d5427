// Inlay's service worker: keeps one build of the game (version %VERSION%) for
// playing offline. It precaches the build's files when it installs; a newer
// build's worker installs in the background and waits, and the page hands
// over to it only when it starts again (see index.html), never in the middle
// of a game.
"use strict";
const CACHE = "inlay-%VERSION%";
const PRECACHE = %PRECACHE%;

self.addEventListener("install", (event) => {
  // A build's own folder never changes, so a copy the browser already holds will do.
  const request = (url) => new Request(url, { cache: url.startsWith("app-") ? "force-cache" : "no-cache" });
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(PRECACHE.map(request))));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith("inlay-") && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener("message", (event) => {
  if (event.data === "take-over") self.skipWaiting();
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  // The site's address is the game's page, whatever its query.
  const navigate = request.mode === "navigate";
  const key = navigate && new URL(request.url).pathname.endsWith("/") ? "index.html" : request;
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(key, { ignoreSearch: navigate }))
      .then((hit) => hit || fetch(request)),
  );
});
