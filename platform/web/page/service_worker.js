// The site's service worker: keeps one build of the site whole in a cache of
// its own, so that the magazine reloads and plays with no network. The build
// writes SiteBuild (a digest of the site's files) and SiteFiles (every file,
// the page as "./") above this code.
/* global SiteBuild, SiteFiles */
const CachePrefix = 'quillory-';
const CacheName = CachePrefix + SiteBuild;

// The whole site, or nothing: a cache that lacks a file is never used.
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CacheName)
    .then((cache) => cache.addAll(SiteFiles.map((file) => new Request(file, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

// Once this build is kept, the older builds' caches go.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names
      .filter((name) => name.startsWith(CachePrefix) && name !== CacheName)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The network first, so that every file of a visit comes from one build and a
// new build shows at once; the kept copy when the network fails.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).catch(() => caches.open(CacheName)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((kept) => kept || Response.error())));
});
