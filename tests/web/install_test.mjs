// The site as an app: installable by the browser's own check, kept whole by
// its service worker so that it reloads and plays with the server gone, and
// replaced by a new build on the next visit. Each test serves a copy of the
// built site of its own, so that stopping its server or changing its files
// touches no other test.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { describe, test } from 'node:test';

import { writeServiceWorker } from '../../platform/web/page/offline.mjs';
import { expectMoment, handWalk, openPage, paths, pressKeys, serve, siteForTests } from './web_support.mjs';

const site = siteForTests();

// A copy of the built site, served: its folder, its server, stop() (the
// server gone, its open connections too, as when the network drops) and
// remove().
async function servedCopy() {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'quillory-kept-'));
  const folder = path.join(root, 'site');
  fs.cpSync(path.join(paths.web, 'site'), folder, { recursive: true });
  const server = await serve(folder);
  return {
    folder, server,
    stop: () => {
      server.close();
      server.closeAllConnections();
    },
    remove: () => fs.rmSync(root, { recursive: true, force: true }),
  };
}

// The names of the caches the page's origin keeps, once its service worker
// has come to work (within 10 s).
async function keptCaches(page) {
  return page.evaluate(async () => {
    const late = new Promise((resolve, reject) => setTimeout(() => reject(new Error('no service worker')), 10000));
    await Promise.race([navigator.serviceWorker.ready, late]);
    return caches.keys();
  });
}

// Waits until the origin keeps exactly one build, other than `old`.
async function keptBuildOtherThan(page, old) {
  for (let tries = 0; tries < 200; ++tries) {
    const names = await keptCaches(page);
    if (names.length === 1 && names[0] !== old) return names[0];
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  assert.fail('the new build was not kept in place of ' + old);
}

describe('the site as an app', () => {
  test('passes the browser\'s installability check, with its manifest and icons', async () => {
    const page = await openPage(site.browser, site.server.url);
    assert.equal((await keptCaches(page)).length, 1);
    const manifest = await page.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, []);
    const parsed = JSON.parse(manifest.data);
    assert.equal(parsed.name, 'Quillory');
    assert.equal(parsed.display, 'standalone');
    const { installabilityErrors } = await page.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    await page.close();
  });

  test('reloads and plays the story with the server gone, after one visit', async () => {
    const copy = await servedCopy();
    try {
      const page = await openPage(site.browser, copy.server.url);
      assert.equal((await keptCaches(page)).length, 1);
      copy.stop();
      await page.goto(copy.server.url);
      await page.evaluate(() => window.quillory.ready);
      await expectMoment(page, 'the Guide\'s title with no network', 'guide', '', ['--max-ms', '1000']);
      await expectMoment(page, 'the Guide\'s menu with no network', 'guide', '');
      const toLanternway = handWalk(0, 144, 100, 40) + 'ENTER DOWN DOWN ENTER LEFT ENTER';
      await pressKeys(page, toLanternway);
      await expectMoment(page, 'Lanternway\'s first page with no network', 'story', '');
      await page.close();
    } finally {
      copy.stop();
      copy.remove();
    }
  });

  test('a new build of the site replaces the kept one at the next visit', async () => {
    const copy = await servedCopy();
    try {
      const page = await openPage(site.browser, copy.server.url);
      const [first] = await keptCaches(page);
      // A new build: a changed page, and the worker written again over it.
      const index = path.join(copy.folder, 'index.html');
      fs.writeFileSync(index, fs.readFileSync(index, 'utf8')
        .replace('<head>', '<head>\n<meta name="build" content="second">'));
      const worker = fs.readFileSync(path.join(copy.folder, 'service-worker.js'), 'utf8');
      writeServiceWorker(copy.folder, worker.slice(worker.indexOf('\n', worker.indexOf('const SiteFiles')) + 1));
      const build = () => page.evaluate(() => document.querySelector('meta[name=build]')?.content ?? 'first');

      await page.goto(copy.server.url);
      assert.equal(await build(), 'second', 'the page of the new build, while the network answers');
      const second = await keptBuildOtherThan(page, first);
      copy.stop();
      await page.goto(copy.server.url);
      await page.evaluate(() => window.quillory.ready);
      assert.equal(await build(), 'second', 'the kept page, with no network, is the new build\'s');
      assert.deepEqual(await keptCaches(page), [second]);
      await page.close();
    } finally {
      copy.stop();
      copy.remove();
    }
  });
});
