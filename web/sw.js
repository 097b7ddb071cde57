// The page's service worker: keeps every file the page needs in a cache named after the build's
// version, so that the game starts and plays without the network (the saves are in IndexedDB, which
// needs none). web/make_site.py writes the version and the files in; the files other than the page
// itself carry their version in their names, so a cached one is never stale. The page is asked of
// the network first (a new build is seen at once) and taken from the cache when there is none.
const VERSION = "@VERSION@";
const FILES = @FILES@;
const CACHE = "latchkey-" + VERSION;
const PAGE = "./";

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

// The caches of older builds go once this one is in charge.
self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith("latchkey-") && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === "navigate") {
    // The page's options (?ads=nofill) are read by its script: any address of the page is the page.
    event.respondWith(fetch(request).catch(() =>
      caches.open(CACHE).then((cache) => cache.match(PAGE)).then((page) => page || Response.error())));
    return;
  }
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((cached) => cached || fetch(request)));
});
