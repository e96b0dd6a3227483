// The page's service worker: keeps every file of one build of the page,
// fetched on the first visit, and serves them from there, so the page
// plays without the network. A new build (the build writes kVersion and
// kFiles above this) is fetched whole in the background and taken into
// use when no tab holds the old one, at the page's next start: a tab never
// mixes the files of two builds.
'use strict';

const kCache = 'snorkade-' + kVersion;

// The page's own address as its tab asked for it (the folder, with any
// query), so that the browser's copy of it is checked, not fetched again.
async function pageAddress() {
  const scope = new URL(self.registration.scope);
  for (const client of await self.clients.matchAll({type: 'window', includeUncontrolled: true})) {
    const url = new URL(client.url);
    if (url.origin === scope.origin && [scope.pathname, scope.pathname + 'index.html'].includes(url.pathname)) {
      return client.url;
    }
  }
  return 'index.html';
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const page = await pageAddress();
    // Each file as the server has it now, never a stale copy; all of them
    // or none.
    const responses = await Promise.all(kFiles.map((file) =>
      fetch(new Request(file === 'index.html' ? page : file, {cache: 'no-cache'}))));
    const failed = responses.findIndex((response) => !response.ok);
    if (failed >= 0) throw new Error(`${kFiles[failed]}: ${responses[failed].status}`);
    const cache = await caches.open(kCache);
    await Promise.all(responses.map((response, i) => cache.put(kFiles[i], response)));
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('snorkade-') && name !== kCache) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== location.origin) return;
  // The page's address, with any query (?lang=en), is its index.html.
  const scope = new URL(self.registration.scope);
  const key = request.mode === 'navigate' && url.pathname === scope.pathname
    ? new URL('index.html', scope).href : url.origin + url.pathname;
  event.respondWith((async () => {
    const cache = await caches.open(kCache);
    const kept = await cache.match(key);
    if (kept) return kept;
    // Anything else of the page's folder is kept once fetched.
    const response = await fetch(request);
    if (response.ok && url.href.startsWith(scope.href) && !request.headers.has('range')) {
      await cache.put(key, response.clone());
    }
    return response;
  })());
});
