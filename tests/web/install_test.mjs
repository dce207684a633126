// The site as an app: installable by the browser's own check, kept whole by
// its service worker at the first visit with each file sent once, so that it
// reloads and plays with the server gone, kept only as one build, and
// replaced by a new build on the next visit. Each test serves a copy of the
// built site of its own, so that stopping its server or changing its files
// touches no other test.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { describe, test } from 'node:test';

import { writeServiceWorker } from '../../platform/web/page/offline.mjs';
import { expectMoment, handWalk, openPage, paths, pressKeys, serve, siteForTests, siteKept } from './web_support.mjs';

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

// Runs body(copy) with a served copy of the built site, stopped and removed
// after it.
async function withServedCopy(body) {
  const copy = await servedCopy();
  try {
    await body(copy);
  } finally {
    copy.stop();
    copy.remove();
  }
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

  test('a first visit sends each file of the site once, and keeps every one', () => withServedCopy(async (copy) => {
    const page = await openPage(site.browser, copy.server.url);
    await siteKept(page, copy.folder);
    await page.waitForNetworkIdle({ idleTime: 500 });
    const sent = new Map();
    for (const { path: asked, bytes } of copy.server.answers) {
      const file = asked === '/' ? 'index.html' : asked.slice(1);
      sent.set(file, (sent.get(file) || 0) + bytes);
    }
    const files = fs.readdirSync(copy.folder, { recursive: true })
      .filter((file) => fs.statSync(path.join(copy.folder, file)).isFile());
    assert.deepEqual(Object.fromEntries(files.map((file) => [file, sent.get(file)])),
      Object.fromEntries(files.map((file) => [file, fs.statSync(path.join(copy.folder, file)).size])));
    await page.close();
  }));

  test('with the server gone, plays the story and opens the teachers\' page', () => withServedCopy(async (copy) => {
    const page = await openPage(site.browser, copy.server.url);
    await siteKept(page, copy.folder);
    copy.stop();
    await page.goto(copy.server.url);
    await page.evaluate(() => window.quillory.ready);
    await expectMoment(page, 'the Guide\'s title with no network', 'guide', '', ['--max-ms', '1000']);
    await expectMoment(page, 'the Guide\'s menu with no network', 'guide', '');
    const toLanternway = handWalk(0, 144, 100, 40) + 'ENTER DOWN DOWN ENTER LEFT ENTER';
    await pressKeys(page, toLanternway);
    await expectMoment(page, 'Lanternway\'s first page with no network', 'story', '');
    await page.goto(copy.server.url + 'teachers.html');
    const teachers = await page.evaluate(() => ({
      title: document.title,
      styled: Array.from(document.styleSheets).some((sheet) => sheet.href?.endsWith('/teachers.css') &&
        sheet.cssRules.length > 0),
      mapParts: document.querySelectorAll('svg[aria-labelledby^="map-part-"]').length,
    }));
    assert.equal(teachers.title, 'Quillory: for parents and teachers');
    assert.ok(teachers.styled, 'the teachers\' page has its style with no network');
    assert.ok(teachers.mapParts > 0, 'the story\'s map is on the teachers\' page');
    await page.close();
  }));

  test('a site whose files are not its worker\'s build is kept once they are', () => withServedCopy(async (copy) => {
    // The site changed under the worker, as while a new build is copied up.
    const file = path.join(copy.folder, 'teachers.css');
    const style = fs.readFileSync(file);
    fs.writeFileSync(file, Buffer.concat([style, Buffer.from('\n/* the next build */\n')]));
    const page = await openPage(site.browser, copy.server.url);
    const installed = await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.register('service-worker.js');
      const worker = registration.installing || registration.waiting || registration.active;
      while (worker.state === 'parsed' || worker.state === 'installing') {
        await new Promise((resolve) => worker.addEventListener('statechange', resolve, { once: true }));
      }
      return { state: worker.state, caches: await caches.keys() };
    });
    assert.deepEqual(installed, { state: 'redundant', caches: [] }, 'nothing kept of a mixed site');
    fs.writeFileSync(file, style);
    await page.goto(copy.server.url);
    await page.evaluate(() => window.quillory.ready);
    await siteKept(page, copy.folder);
    await page.close();
  }));

  test('a new build of the site replaces the kept one at the next visit', () => withServedCopy(async (copy) => {
    const page = await openPage(site.browser, copy.server.url);
    const first = await siteKept(page, copy.folder);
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
  }));
});
