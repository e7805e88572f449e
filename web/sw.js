// Keeps the game's files so that it starts without a network after its first visit. The
// build writes its version and its files below; a new build is a new cache, and the old
// one goes once the new one takes over.
"use strict";
const VERSION = "@STOREKEEPER_BUILD_VERSION@";
const LISTED = '@STOREKEEPER_BUILD_FILES@';
// Unlisted (a build without scripts/web.sh), the page alone is kept.
const FILES = ["./"].concat(LISTED.startsWith("@") ? [] : JSON.parse(LISTED));
const CACHE = "storekeeper-" + VERSION;

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches
      .open(CACHE)
      // Fetched past the browser's HTTP cache, so the files are this build's own.
      .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: "reload" }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) =>
        Promise.all(
          names
            .filter((name) => name.startsWith("storekeeper-") && name !== CACHE)
            .map((name) => caches.delete(name)),
        ),
      )
      .then(() => self.clients.claim()),
  );
});

// The kept files first; anything else from the network. A page opened with a query (a test's,
// a shared link's) is still the game's page. Matched without opening the cache: an old worker
// still answering the page while a new one takes over would make its dropped cache anew.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  event.respondWith(
    caches
      .match(request, { cacheName: CACHE, ignoreSearch: request.mode === "navigate" })
      .then((kept) => kept || fetch(request)),
  );
});
