// The browser driver of the page's tests, against Debian's chromium: keys,
// clicks and taps reach a page as a real keyboard, mouse and finger give
// them; scripts for new documents run first; requests are reported; and
// what fails (the page's own errors, a wait that never comes true, a
// browser that dies or cannot start) fails the caller instead of hanging.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';

import {launch} from './chromium_driver.mjs';
import {launchBrowser, paths, serve} from './web_support.mjs';

if (!fs.existsSync(paths.chromium)) {
  console.log('skipped: needs chromium (scripts/install-deps.sh test)');
  process.exit(77);
}

// A page that records the input events it is given.
const Page = `<!doctype html>
<body style="margin: 0">
<div id="box" style="position: absolute; left: 100px; top: 50px; width: 200px; height: 100px"></div>
<input id="field" style="position: absolute; left: 0; top: 300px">
<script>
  window.early = window.marked;
  window.seen = [];
  for (const type of ['keydown', 'keypress', 'keyup']) {
    document.addEventListener(type, (e) => seen.push([type, e.key, e.code, e.keyCode, e.isTrusted]));
  }
  const box = document.getElementById('box');
  box.addEventListener('touchstart', (e) => seen.push(['touchstart', e.touches[0].clientX, e.touches[0].clientY]));
  box.addEventListener('pointerdown', (e) => seen.push(['pointerdown', e.pointerType, e.clientX, e.clientY]));
  box.addEventListener('click', (e) => seen.push(['click', e.clientX, e.clientY, e.isTrusted]));
</script>
<script src="extra.js"></script>
<script>new Worker(URL.createObjectURL(new Blob(['postMessage(1);'])));</script>
`;

let folder;
let server;
let browser;
before(async () => {
  folder = fs.mkdtempSync(path.join(os.tmpdir(), 'quillory-driver-'));
  fs.writeFileSync(path.join(folder, 'index.html'), Page);
  fs.writeFileSync(path.join(folder, 'extra.js'), 'window.extra = true;\n');
  server = await serve(folder);
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  server?.close();
  fs.rmSync(folder, {recursive: true, force: true});
});

async function openRecorder() {
  const page = await browser.newPage();
  await page.setViewport({width: 800, height: 600});
  await page.goto(server.url);
  return page;
}

describe('input', () => {
  test('keys arrive as a real keyboard gives them, typing where a character goes', async () => {
    const page = await openRecorder();
    // name, key, code, keyCode, whether it types a character (keypress)
    const cases = [
      ['A', 'A', 'KeyA', 65, true],
      ['y', 'y', 'KeyY', 89, true],
      ['7', '7', 'Digit7', 55, true],
      ['?', '?', 'Slash', 191, true],
      ['Space', ' ', 'Space', 32, true],
      ['Enter', 'Enter', 'Enter', 13, true],
      ['Escape', 'Escape', 'Escape', 27, false],
      ['Backspace', 'Backspace', 'Backspace', 8, false],
      ['ArrowUp', 'ArrowUp', 'ArrowUp', 38, false],
      ['PageDown', 'PageDown', 'PageDown', 34, false],
      ['F8', 'F8', 'F8', 119, false],
    ];
    for (const [name, key, code, keyCode, types] of cases) {
      await page.evaluate(() => {
        window.seen = [];
      });
      await page.keyboard.press(name);
      const expected = [['keydown', key, code, keyCode, true]];
      // keypress carries the character's code, not the key's.
      if (types)
        expected.push(['keypress', key, code, key === 'Enter' ? 13 : key.charCodeAt(0), true]);
      expected.push(['keyup', key, code, keyCode, true]);
      assert.deepEqual(await page.evaluate(() => window.seen), expected, name);
    }
    await page.evaluate(() => document.getElementById('field').focus());
    for (const name of ['Q', 'u', 'Space', '1', 'Backspace', '!']) await page.keyboard.press(name);
    assert.equal(await page.$eval('#field', (field) => field.value), 'Qu !');
    await page.close();
  });

  test('a click and a tap reach the element under them, where they were made', async () => {
    const page = await openRecorder();
    await page.mouse.click(150, 80);
    assert.deepEqual(
        await page.evaluate(() => window.seen),
        [['pointerdown', 'mouse', 150, 80], ['click', 150, 80, true]]);
    await page.evaluate(() => {
      window.seen = [];
    });
    await page.touchscreen.tap(120, 60);
    await page.waitForFunction(
        () => window.seen.some(([type]) => type === 'click'), {timeout: 5000});
    assert.deepEqual(
        await page.evaluate(() => window.seen),
        [['pointerdown', 'touch', 120, 60], ['touchstart', 120, 60], ['click', 120, 60, true]]);
    // Outside the box nothing reaches it.
    await page.evaluate(() => {
      window.seen = [];
    });
    await page.mouse.click(50, 80);
    assert.deepEqual(await page.evaluate(() => window.seen), []);
    await page.close();
  });
});

describe('documents', () => {
  test(
      'scripts for new documents run before the page\'s own, and its requests are reported',
      async () => {
        const page = await browser.newPage();
        const requests = [];
        page.on('request', (request) => requests.push(request.url()));
        await page.evaluateOnNewDocument((value) => {
          window.marked = value;
        }, 'before the page');
        await page.goto(server.url);
        assert.equal(await page.evaluate(() => window.early), 'before the page');
        await page.waitForFunction(() => window.extra === true, {timeout: 5000});
        // The worker the page starts from a blob: URL fetches nothing, and
        // the network falls idle.
        await page.waitForNetworkIdle({idleTime: 200, timeout: 5000});
        assert.deepEqual(
            requests.filter((url) => !url.startsWith('blob:')),
            [server.url, server.url + 'extra.js']);
        // Going again gives the same document anew, the script run again.
        await page.evaluate(() => {
          window.marked = 'changed';
        });
        await page.goto(server.url);
        assert.equal(await page.evaluate(() => window.early), 'before the page');
        await page.close();
      });
});

describe('what goes wrong in the page', () => {
  test('its uncaught errors, rejections, console calls, answers and failed requests are reported', async () => {
    const page = await browser.newPage();
    const seen = [];
    page.on('pageerror', (error) => seen.push(['pageerror', error.message.split('\n')[0]]));
    page.on('console', (message) => seen.push(['console', message.type(), message.text()]));
    page.on('response', (response) => seen.push(['response', new URL(response.url()).pathname, response.status()]));
    page.on('requestfailed', (request) => seen.push(['requestfailed', request.url(), request.failure().errorText]));
    await page.goto(server.url);
    // A port nothing listens on: the request gets no answer at all.
    const closed = await new Promise((resolve) => {
      const probe = net.createServer().listen(0, '127.0.0.1', () => {
        const {port} = probe.address();
        probe.close(() => resolve('http://127.0.0.1:' + port + '/'));
      });
    });
    await page.evaluate((nowhere) => {
      setTimeout(() => {
        throw new Error('thrown later');
      });
      Promise.reject(new Error('never caught'));
      console.error('said as an error', 7);
      console.warn('a warning');
      fetch('missing.bin').catch(() => {});
      fetch(nowhere).catch(() => {});
    }, closed);
    await page.waitForNetworkIdle({idleTime: 200, timeout: 5000});
    const of = (kind) => seen.filter(([what]) => what === kind);
    assert.deepEqual(of('pageerror').map(([, message]) => message).sort(),
        ['Uncaught (in promise) Error: never caught', 'Uncaught Error: thrown later']);
    assert.deepEqual(of('console'), [['console', 'error', 'said as an error 7'], ['console', 'warning', 'a warning']]);
    assert.deepEqual(of('response'), [['response', '/', 200], ['response', '/extra.js', 200],
      ['response', '/missing.bin', 404]]);
    assert.deepEqual(of('requestfailed'), [['requestfailed', closed, 'net::ERR_CONNECTION_REFUSED']]);
    await page.close();
  });
});

describe('failures', () => {
  test('the page\'s errors and a wait that never comes true fail the call', async () => {
    const page = await openRecorder();
    await assert.rejects(
        page.evaluate(() => {
          throw new Error('thrown in the page');
        }),
        /thrown in the page/);
    await assert.rejects(
        page.evaluate(() => Promise.reject(new Error('rejected in the page'))),
        /rejected in the page/);
    await assert.rejects(
        page.waitForFunction(() => window.never, {timeout: 300}), /not true within 300 ms/);
    await assert.rejects(
        page.$eval('#absent', (element) => element.id), /no element matches #absent/);
    await assert.rejects(page.keyboard.press('NoSuchKey'), /no key named/);
    await page.close();
  });

  test(
      'a browser that dies fails what waits on it, and one that cannot start says so', async () => {
        const doomed = await launchBrowser();
        const page = await doomed.newPage();
        doomed.process().kill('SIGKILL');
        await assert.rejects(page.waitForFunction(() => false, {timeout: 60000}), /chromium ended/);
        await doomed.close();
        await assert.rejects(
            launch({executable: path.join(folder, 'no-such-browser')}), /could not be started/);
      });
});
