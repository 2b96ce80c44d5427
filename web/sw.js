// Inlay's service worker: keeps one build of the game (version %VERSION%) for
// playing offline. It precaches the build's files when it installs; a newer
// build's worker installs in the background and waits, and the page hands
// over to it only when it starts again (see index.html), never in the middle
// of a game.
//
// Other copies of the game may live on the same origin (another path, another
// build), each with a worker and a cache of its own. A cache is named after
// the copy's scope and build ("inlay <scope> <version>"), and a worker only
// ever removes the caches of its own scope that it replaces.
"use strict";
const VERSION = "%VERSION%";
const SCOPE = self.registration.scope;
const CACHE = `inlay ${SCOPE} ${VERSION}`;
const PRECACHE = %PRECACHE%;

self.addEventListener("install", (event) => {
  // A build's own folder never changes, so a copy the browser already holds will do.
  const request = (url) => new Request(url, { cache: url.startsWith("app-") ? "force-cache" : "no-cache" });
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(PRECACHE.map(request))));
});

// Earlier builds named their caches "inlay-<version>", without the scope: such
// a cache is this copy's when it holds this scope's page and nothing outside
// the scope (a copy in a folder below this one holds its own page, not ours).
async function isOldCacheOfThisScope(name) {
  const urls = (await (await caches.open(name)).keys()).map((request) => request.url);
  return urls.includes(new URL("index.html", SCOPE).href) && urls.every((url) => url.startsWith(SCOPE));
}

async function replaced(name) {
  if (name === CACHE) return false;
  const [kind, scope, version] = name.split(" ");
  if (kind === "inlay" && version !== undefined) return scope === SCOPE;
  return name.startsWith("inlay-") && isOldCacheOfThisScope(name);
}

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then(async (names) => {
        for (const name of names) if (await replaced(name)) await caches.delete(name);
      })
      .then(() => self.clients.claim()),
  );
});

self.addEventListener("message", (event) => {
  if (event.data === "take-over") self.skipWaiting();
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== self.location.origin) return;
  // The game's page, whatever its query. A copy in a folder below this one
  // that has no worker of its own yet is asked for from the network.
  const home = new URL(SCOPE).pathname;
  const page = request.mode === "navigate" && (url.pathname === home || url.pathname === `${home}index.html`);
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(page ? "index.html" : request, { ignoreSearch: page }))
      .then((hit) => hit || fetch(request)),
  );
});
