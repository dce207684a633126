// What the page keeps between visits, in Debian's chromium: the story's
// place (on by default) kept when the page is hidden, reloaded or closed,
// offered at the next visit in the story's own look (its screen the
// headless runner's with the same bookmark) and going on where it was (the
// headless runner's screen after the same keys); forgotten at an ending and
// by "Forget my place"; the reader's settings kept; a storage the browser
// refuses and values that do not parse leave the magazine playing as
// without them; and nothing sent anywhere.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { describe, test } from 'node:test';

import {
  clickElement, expectMoment, headless, keepFailure, openPage, paths, pressKeys, siteForTests, sleep, waitForScreen,
} from './web_support.mjs';

const site = siteForTests();

// The Hand from (0, 144) to the Programs section, then Lanternway.
const ToLanternway = 'RIGHT '.repeat(25) + 'UP '.repeat(26) + 'ENTER DOWN DOWN ENTER LEFT ENTER ';
const Seed = '1850';

// The keys of the walkthrough to the ending at home, from page 1 to the
// page `until` (its line left out), as one key script.
function walkthroughKeys(from, until) {
  const lines = fs.readFileSync(path.join(paths.source, 'tests', 'walkthroughs', 'stay-home.keys'), 'utf8')
    .split('\n').filter((line) => line.trim() && !line.startsWith('#'));
  const at = (page) => lines.findIndex((line) => line.endsWith('# ' + page));
  return lines.slice(at(from), until ? at(until) : lines.length).map((line) => line.replace(/#.*/, '').trim()).join(' ');
}
const ToPage15 = walkthroughKeys(1, 15);
const ToPage16 = walkthroughKeys(1, 16);

// The page is expected at the headless runner's screen after the same
// keys, but for the cell of the typing cursor (x 8 to 15, y 182 to 189),
// which pulses on the program's own clock, so that the page and the runner
// show it in different phases (page 15 asks for typed text).
function outsideCursor(offset) {
  const y = (offset >= 0x2000 ? 1 : 0) + 2 * Math.floor((offset % 0x2000) / 80);
  const x = ((offset % 0x2000) % 80) * 4;
  return !(y >= 182 && y <= 189 && x >= 8 && x <= 15);
}
async function expectPageAfter(page, keys, moment) {
  const run = headless('story', paths.disk, keys, ['--seed', Seed]);
  const deadline = Date.now() + 10000;
  let differing;
  do {
    const memory = await page.evaluate(() => Array.from(window.quillory.videoMemory()));
    differing = memory.filter((byte, i) => outsideCursor(i) && byte !== run.screen[i]).length;
    if (differing === 0) return;
    await sleep(50);
  } while (Date.now() < deadline);
  const folder = await keepFailure(page, moment.replace(/\W+/g, '-'));
  assert.fail(moment + ': ' + differing + ' bytes differ from the headless runner\'s; picture in ' + folder);
}

async function kept(page, name) {
  return page.evaluate((key) => localStorage.getItem(key), 'quillory-' + name);
}

// The story-headless run after `keys` with `bookmark` kept as the desktop
// keeps it.
function desktopWithBookmark(bookmark, keys) {
  const state = fs.mkdtempSync(path.join(os.tmpdir(), 'quillory-state-'));
  fs.mkdirSync(path.join(state, 'quillory'));
  fs.writeFileSync(path.join(state, 'quillory', 'bookmark'), bookmark);
  const before = process.env.XDG_STATE_HOME;
  process.env.XDG_STATE_HOME = state;
  try {
    return headless('story', paths.disk, keys, ['--bookmark']);
  } finally {
    if (before === undefined) delete process.env.XDG_STATE_HOME;
    else process.env.XDG_STATE_HOME = before;
    fs.rmSync(state, { recursive: true, force: true });
  }
}

// Lanternway opened from the Guide; with a place kept, its offer is the
// headless runner's with that bookmark.
async function openLanternway(page, offered) {
  await expectMoment(page, 'the Guide\'s menu', 'guide', '');
  await pressKeys(page, ToLanternway);
  await page.waitForFunction(() => window.quillory.program() === 'story', { timeout: 10000 });
  if (!offered) {
    await expectMoment(page, 'Lanternway\'s first page, nothing offered', 'story', '', ['--seed', Seed]);
    return;
  }
  // The desktop goes on at that page.
  const first = desktopWithBookmark(offered, 'Y ENTER').log.find((line) => / page /.test(line)) || '';
  assert.equal(first.split(' ').pop(), offered.match(/^page (\S+)/)[1], 'the desktop offers another place');
  const offer = desktopWithBookmark(offered, '');
  const { matched } = await waitForScreen(page, offer.screen, 'story');
  if (!matched) {
    assert.fail('the offer is not the desktop\'s; picture in ' + await keepFailure(page, 'the-offer'));
  }
}

describe('the story\'s place', () => {
  test('kept at page 15, is offered after a reload and in a new tab, and goes on there; nothing is sent', async () => {
    const url = site.server.url + '?seed=' + Seed;
    const page = await openPage(site.browser, url);
    const requests = [];
    page.on('request', (request) => requests.push([request.method(), request.url()]));
    await openLanternway(page, null);
    await pressKeys(page, ToPage15);
    await expectPageAfter(page, ToPage15, 'page 15');
    assert.equal(await kept(page, 'bookmark'), null, 'kept before the story would keep it');

    // A reload keeps the place, as the desktop keeps it when closed.
    await page.goto(url);
    await page.waitForFunction(() => window.quillory !== undefined);
    const bookmark = JSON.parse(await kept(page, 'bookmark'));
    // The desktop's text: the page, the name and the code words given on the way.
    assert.equal(bookmark, 'page 15\nname Ruth Ann\ncw1 CONDITIONS\ncw2 SHIPMENTS\ncw3 FUEL\ncw4 STATION\ncw5 \n');
    await openLanternway(page, bookmark);
    // Hidden while it is offered, the page keeps the place as it was.
    await page.evaluate(() => window.dispatchEvent(new Event('pagehide')));
    assert.equal(JSON.parse(await kept(page, 'bookmark')), bookmark, 'the offer changed what is kept');
    await pressKeys(page, 'Y ENTER');
    await expectPageAfter(page, ToPage15, 'page 15 again after the reload');

    // On to page 16, the tab closed, a new one: page 16 is offered.
    await pressKeys(page, walkthroughKeys(15, 16));
    await expectPageAfter(page, ToPage16, 'page 16');
    await page.close();
    const again = await openPage(site.browser, url);
    again.on('request', (request) => requests.push([request.method(), request.url()]));
    const closedAt = JSON.parse(await kept(again, 'bookmark'));
    assert.match(closedAt, /^page 16\nname Ruth Ann\n/);
    await openLanternway(again, closedAt);
    await pressKeys(again, 'Y ENTER');
    await expectPageAfter(again, ToPage16, 'page 16 again in a new tab');

    // Every request was for one of the site's own files.
    const files = new Set(fs.readdirSync(path.join(paths.web, 'site'), { recursive: true }));
    for (const [method, address] of requests) {
      const where = new URL(address);
      assert.equal(method, 'GET', address);
      assert.equal(where.origin, new URL(site.server.url).origin, address);
      assert.ok(files.has(where.pathname.slice(1)) || where.pathname === '/', 'asked for ' + address);
    }
    await again.close();
  });

  test('an ending forgets it, and nothing is offered afterwards', async () => {
    const page = await openPage(site.browser, site.server.url + '?seed=' + Seed);
    // A place kept near the ending at home.
    const bookmark = 'page 42\nname Ada\ncw1 \ncw2 \ncw3 \ncw4 \ncw5 \n';
    await page.evaluate((text) => localStorage.setItem('quillory-bookmark', JSON.stringify(text)), bookmark);
    await openLanternway(page, bookmark);
    await pressKeys(page, 'Y ENTER ' + walkthroughKeys(42));
    await page.waitForFunction(() => window.quillory.program() === 'guide', { timeout: 20000 });
    assert.equal(await kept(page, 'bookmark'), null, 'still kept after the ending');
    await page.evaluate(() => window.dispatchEvent(new Event('pagehide')));
    await openLanternway(page, null);
    await page.close();
  });

  test('"Forget my place" forgets it; the Bookmark switched off keeps nothing, and stays off', async () => {
    const url = site.server.url + '?seed=' + Seed;
    const page = await openPage(site.browser, url);
    const line = () => page.$eval('#kept-line', (p) => p.textContent);
    assert.equal(await line(), 'Your place is kept on this device only.');
    assert.ok(await page.$eval('#forget-place', (button) => button.hidden), 'Forget shown with nothing kept');
    await openLanternway(page, null);
    await pressKeys(page, 'ENTER N ENTER');
    // The page hidden keeps the place; the story's offer of it stays as kept.
    await page.evaluate(() => window.dispatchEvent(new Event('pagehide')));
    assert.match(JSON.parse(await kept(page, 'bookmark')), /^page 3\.2\nname Mike\n/);
    assert.ok(!(await page.$eval('#forget-place', (button) => button.hidden)), 'no Forget with a place kept');
    await clickElement(page, 'forget-place');
    assert.equal(await kept(page, 'bookmark'), null);
    assert.match(await line(), /forgotten/);
    // Reloaded after Forget: nothing kept, nothing offered.
    await page.goto(url);
    await page.waitForFunction(() => window.quillory !== undefined);
    assert.equal(await kept(page, 'bookmark'), null, 'kept again on the reload after Forget');
    await openLanternway(page, null);

    await clickElement(page, 'bookmark');
    const bookmarkOn = () => page.$eval('#bookmark', (button) => button.getAttribute('aria-pressed'));
    assert.equal(await bookmarkOn(), 'false');
    await page.goto(url);
    await page.waitForFunction(() => window.quillory !== undefined);
    assert.equal(await bookmarkOn(), 'false', 'the choice not kept');
    assert.equal(await line(), 'Your place is not kept.');
    await openLanternway(page, null);
    await pressKeys(page, 'ENTER N ENTER');
    await page.evaluate(() => window.dispatchEvent(new Event('pagehide')));
    assert.equal(await kept(page, 'bookmark'), null, 'kept with the Bookmark off');
    await page.close();
  });
});

describe('the reader\'s settings', () => {
  test('sound, read aloud and its speed, the picture\'s size and the gamepad survive a reload', async () => {
    const page = await openPage(site.browser, site.server.url);
    const shown = () => page.evaluate(() => {
      const pressed = (id) => document.getElementById(id).getAttribute('aria-pressed');
      const rect = document.getElementById('screen').getBoundingClientRect();
      return {
        sound: pressed('sound'), readAloud: pressed('read-aloud'),
        speed: document.querySelector('#speech-rate .label').textContent,
        gamepad: document.getElementById('gamepad').hidden, picture: [rect.width, rect.height],
      };
    });
    const before = await shown();
    for (const id of ['sound', 'read-aloud', 'speech-rate', 'gamepad']) await clickElement(page, id);
    await pressKeys(page, 'F9');
    const changed = await shown();
    assert.deepEqual([changed.sound, changed.readAloud, changed.speed, changed.gamepad],
      ['false', 'true', 'Speed: slower', true]);
    assert.notDeepEqual(changed.picture, before.picture, 'F9 changed nothing');
    await page.goto(site.server.url);
    await page.waitForFunction(() => window.quillory !== undefined);
    await page.evaluate(() => window.quillory.ready);
    assert.deepEqual(await shown(), changed);
    await page.close();
  });
});

describe('storage the page cannot use', () => {
  const refusals = [
    ['local storage that throws on every call', () => {
      for (const name of ['getItem', 'setItem', 'removeItem']) {
        Storage.prototype[name] = () => { throw new DOMException('refused', 'SecurityError'); };
      }
    }],
    ['no local storage at all', () => {
      Object.defineProperty(window, 'localStorage', {
        get() { throw new DOMException('refused', 'SecurityError'); },
      });
    }],
    ['a full storage', () => {
      Storage.prototype.setItem = () => { throw new DOMException('full', 'QuotaExceededError'); };
    }],
  ];
  for (const [name, refuse] of refusals) {
    test('with ' + name + ', the page plays as without a bookmark and says the place cannot be kept', async () => {
      const page = await site.browser.newPage();
      await page.setViewport({ width: 1700, height: 1400 });
      await page.evaluateOnNewDocument(refuse);
      await page.goto(site.server.url + '?seed=' + Seed);
      await page.waitForFunction(() => window.quillory !== undefined);
      await page.evaluate(() => window.quillory.ready);
      assert.match(await page.$eval('#kept-line', (p) => p.textContent), /cannot be kept/);
      assert.ok(await page.$eval('#bookmark', (button) => button.hidden), 'a Bookmark switch that does nothing');
      await openLanternway(page, null);
      await pressKeys(page, 'ENTER Y ENTER "ANNA" ENTER ESC Y ENTER N ENTER');
      await expectMoment(page, 'the Guide after the story', 'guide', '');
      await clickElement(page, 'sound');
      await openLanternway(page, null);
      await page.close();
    });
  }
});

describe('stored values that do not parse', () => {
  const garbage = [
    ['settings that are not JSON', 'quillory-settings', '{sound: off', null],
    ['settings that are not an object', 'quillory-settings', '[1, 2]', null],
    ['a setting of the wrong kind', 'quillory-settings', '{"sound": "loud", "speed": 1}', 'kept'],
    ['a bookmark that is no text', 'quillory-bookmark', '{"page": 15}', null],
    ['a bookmark too long for the story', 'quillory-bookmark', JSON.stringify('page 2\n' + 'x'.repeat(600)), null],
    ['a bookmark text with no page', 'quillory-bookmark', JSON.stringify('\u0000garbage\n'), 'kept'],
  ];
  for (const [name, key, value, after] of garbage) {
    test(name + ' is set aside with a warning, and the magazine plays as without it', async () => {
      const page = await site.browser.newPage();
      await page.setViewport({ width: 1700, height: 1400 });
      await page.evaluateOnNewDocument((k, v) => localStorage.setItem(k, v), key, value);
      await page.goto(site.server.url + '?seed=' + Seed);
      await page.waitForFunction(() => window.quillory !== undefined);
      await page.evaluate(() => window.quillory.ready);
      assert.equal(await page.$eval('#sound', (button) => button.getAttribute('aria-pressed')), 'true');
      await openLanternway(page, null);
      if (after === null) assert.equal(await page.evaluate((k) => localStorage.getItem(k), key), null, 'not set aside');
      await page.close();
    });
  }
});
