// The page on a slow network. The loading sign: at the first paint, saying
// in words that the magazine is loading, until the first screen; in its
// place the words of what failed when something does. The disk in two
// parts: disk.bin begins with the files the Guide opens for its first
// screen (as guide-headless's log names them), the page starts on them and
// asks for the rest after; a program that opens a file still on its way
// waits for it rather than finding it missing. Whether it is fast enough
// is the web benchmark's to say (bench/web), not a test's.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';

import { expectMoment, headless, paths, planFailures, serve, siteForTests, siteWith, sleep } from './web_support.mjs';

const site = siteForTests();

// Chromium's fast-3G profile.
const Fast3G = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };

// The loading sign as it stands: shown, its words.
function loadingSign(page) {
  return page.evaluate(() => {
    const sign = document.getElementById('loading');
    return { shown: !sign.hidden && sign.getBoundingClientRect().height > 0, text: sign.innerText.trim() };
  });
}

// A page over fast 3G with nothing kept from the tests before (the
// browser's cache, the site's service worker, whose own requests the
// profile would not slow), noting what its first paint showed of the sign.
async function slowPage() {
  const page = await site.browser.newPage();
  await page.setViewport({ width: 1024, height: 768 });
  await page.evaluateOnNewDocument(() => {
    new PerformanceObserver((list, observer) => {
      if (!list.getEntriesByName('first-contentful-paint').length) return;
      observer.disconnect();
      const sign = document.getElementById('loading');
      window.firstPaintSign = { shown: Boolean(sign && !sign.hidden && sign.getBoundingClientRect().height > 0),
        text: sign ? sign.innerText.trim() : '' };
    }).observe({ type: 'paint', buffered: true });
  });
  await page.send('Network.setCacheDisabled', { cacheDisabled: true });
  await page.send('Network.setBypassServiceWorker', { bypass: true });
  await page.send('Network.emulateNetworkConditions', Fast3G);
  return page;
}

// The requests the page made for a file, by resource timing.
function requestsFor(page, name) {
  return page.evaluate((file) => performance.getEntriesByType('resource')
    .filter((entry) => new URL(entry.name).pathname.endsWith('/' + file)).length, name);
}

describe('the loading sign', () => {
  test('stands from the first paint to the first screen, over fast 3G, the disk coming in two parts', async () => {
    const page = await slowPage();
    await page.goto(site.server.url + 'index.html', { timeout: 60000 });
    await page.waitForFunction(() => window.firstPaintSign !== undefined);
    const first = await page.evaluate(() => window.firstPaintSign);
    assert.ok(first.shown, 'the loading sign is shown at the first paint');
    assert.match(first.text, /^The magazine is loading/);
    await page.waitForFunction(() => window.quillory !== undefined, { timeout: 60000 });
    await page.evaluate(() => window.quillory.ready);
    assert.equal((await loadingSign(page)).shown, false);
    await expectMoment(page, 'the Guide\'s title', 'guide', '', ['--max-ms', '1000']);
    // The menu's picture is of the rest of the disk.
    await expectMoment(page, 'the Guide\'s menu', 'guide', '');
    assert.equal(await requestsFor(page, 'disk.bin'), 2);
    await page.close();
  });

  test('gives way to the words of what failed', async () => {
    const broken = await siteWith(() => {}, (folder) => fs.rmSync(path.join(folder, 'disk.bin')));
    try {
      const page = await site.browser.newPage();
      planFailures(page, { requests: [/\/disk\.bin$/] });
      await page.goto(broken.server.url + 'index.html');
      await page.waitForFunction(() => !document.getElementById('trouble').hidden, { timeout: 15000 });
      assert.equal((await loadingSign(page)).shown, false);
      await page.close();
    } finally {
      broken.close();
    }
  });
});

describe('the disk in two parts', () => {
  test('disk.bin begins with the files the Guide opens for its first screen, and the page names their end', () => {
    const opened = headless('guide', paths.disk, '', ['--max-ms', '1000']).log
      .filter((line) => / open /.test(line)).map((line) => line.split(' ').slice(2).join(' ').toLowerCase());
    assert.ok(opened.length > 0, 'guide-headless opens files for its title');
    const bundle = fs.readFileSync(path.join(paths.web, 'site', 'disk.bin'));
    const end = bundle.indexOf(10);
    const list = JSON.parse(bundle.subarray(0, end).toString('utf8'));
    assert.deepEqual(list.slice(0, opened.length).map(([name]) => name.toLowerCase()), opened);
    const index = fs.readFileSync(path.join(paths.web, 'site', 'index.html'), 'utf8');
    const first = Number(/"diskFirst":(\d+)/.exec(index)?.[1]);
    assert.equal(first, end + 1 + list.slice(0, opened.length).reduce((total, [, size]) => total + size, 0));
  });

  test('from a host that gives no ranges, the first answer is read as far as the first part and the second passes ' +
    'over it', async () => {
    // Over fast 3G the first answer comes in pieces, so the page stops it.
    const plain = await serve(path.join(paths.web, 'site'), { ranges: false });
    try {
      const page = await slowPage();
      await page.goto(plain.url + 'index.html', { timeout: 60000 });
      await page.waitForFunction(() => window.quillory !== undefined, { timeout: 60000 });
      await page.evaluate(() => window.quillory.ready);
      await expectMoment(page, 'the Guide\'s menu', 'guide', '');
      assert.equal(await requestsFor(page, 'disk.bin'), 2);
      await page.close();
    } finally {
      plain.close();
    }
  });

  test('a program opening a file still on its way waits for it, and goes on once it is here', async () => {
    // A server that sends disk.bin's first part, the range the page asks for
    // first, and holds back any other ask for disk.bin past the title's
    // three seconds, when the Guide opens its menu's picture.
    const HeldMs = 6000;
    const folder = path.join(paths.web, 'site');
    const first = Number(/"diskFirst":(\d+)/.exec(fs.readFileSync(path.join(folder, 'index.html'), 'utf8'))[1]);
    let asked = null;
    const held = await serve(folder);
    const answer = held.listeners('request')[0];
    held.removeAllListeners('request');
    held.on('request', (request, response) => {
      if (!request.url.startsWith('/disk.bin') || request.headers.range === 'bytes=0-' + (first - 1)) {
        return answer(request, response);
      }
      asked = Date.now();
      setTimeout(() => answer(request, response), HeldMs);
      return undefined;
    });
    try {
      const page = await site.browser.newPage();
      await page.send('Network.setBypassServiceWorker', { bypass: true });
      await page.goto(held.url + 'index.html');
      await page.evaluate(() => window.quillory.ready);
      await page.waitForFunction(() => document.readyState === 'complete');
      await sleep(200);
      assert.ok(asked !== null, 'the rest of the disk is asked for after the first screen');
      await sleep(Math.max(0, asked + 4500 - Date.now()));
      // Past the title's time, still the title: the Guide waits for its file.
      await expectMoment(page, 'the Guide\'s title while its menu waits', 'guide', '', ['--max-ms', '1000']);
      await expectMoment(page, 'the Guide\'s menu once its picture came', 'guide', '');
      await page.close();
    } finally {
      held.closeAllConnections?.();
      held.close();
    }
  });
});
