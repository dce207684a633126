// The site's service worker: keeps one build of the site whole in a cache of
// its own, so that the magazine reloads and plays with no network. The build
// writes SiteBuild (a digest of the site's files) and SiteFiles (every file,
// the page as "./" too, each with the SHA-256 of its bytes) above this code.
/* global SiteBuild, SiteFiles */
const CachePrefix = 'quillory-';
const CacheName = CachePrefix + SiteBuild;

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (byte) => byte.toString(16).padStart(2, '0')).join('');
}

// A file of this build from the site, its bytes checked against the list.
// Asked for with `no-cache`, the browser's cache answers once the site has
// said its copy is still the one it serves: a first visit has just fetched
// most of the site, which is not sent again. A copy that is not this
// build's (the site changed since this worker was written, or a server
// said an old copy was current) is asked for again past the browser's
// cache; one still not this build's fails the install.
async function fetchKept(file, sha256) {
  for (const cache of ['no-cache', 'reload']) {
    const response = await fetch(new Request(file, { cache }));
    if (!response.ok) throw new Error(file + ': the web site answered ' + response.status);
    if (hex(await self.crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer())) === sha256) {
      return response;
    }
  }
  throw new Error(file + ': the web site serves another build of it');
}

// Keeps the files of one content (the page, as ./ and as index.html) from
// one answer, asked for by the first name: the page's folder, as a visit
// usually begins.
async function keepFiles(cache, sha256, files) {
  const response = await fetchKept(files[0], sha256);
  const copies = files.map((file, i) => (i ? response.clone() : response));
  await Promise.all(files.map((file, i) => cache.put(file, copies[i])));
}

// The whole site, or nothing: a cache that lacks a file is never used, and
// one not yet whole is removed, to be filled afresh on the next visit.
self.addEventListener('install', (event) => {
  const contents = new Map();
  for (const [file, sha256] of SiteFiles) contents.set(sha256, (contents.get(sha256) || []).concat([file]));
  event.waitUntil(caches.open(CacheName)
    .then((cache) => Promise.all(Array.from(contents, ([sha256, files]) => keepFiles(cache, sha256, files))))
    .catch((error) => caches.delete(CacheName).then(() => {
      throw error;
    }))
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
