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
  clickElement, expectMoment, headless, keepFailure, openPage, paths, pressKeys, siteForTests, siteWith, sleep,
  waitForScreen,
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

// The story-headless run after `keys`, with the bookmark on in a state
// folder of its own, holding `bookmark` when given: the run, and the
// bookmark it left (null for none).
function desktop(keys, extra = [], bookmark = null) {
  const state = fs.mkdtempSync(path.join(os.tmpdir(), 'quillory-state-'));
  const file = path.join(state, 'quillory', 'bookmark');
  fs.mkdirSync(path.dirname(file));
  if (bookmark !== null) fs.writeFileSync(file, bookmark);
  const before = process.env.XDG_STATE_HOME;
  process.env.XDG_STATE_HOME = state;
  try {
    const run = headless('story', paths.disk, keys, ['--bookmark'].concat(extra));
    return { ...run, kept: fs.existsSync(file) ? fs.readFileSync(file, 'utf8') : null };
  } finally {
    if (before === undefined) delete process.env.XDG_STATE_HOME;
    else process.env.XDG_STATE_HOME = before;
    fs.rmSync(state, { recursive: true, force: true });
  }
}

async function expectScreen(page, screen, moment) {
  const { matched } = await waitForScreen(page, screen, 'story');
  if (!matched) assert.fail(moment + ': not the desktop\'s screen; picture in ' + await keepFailure(page, moment));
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
  const first = desktop('Y ENTER', [], offered).log.find((line) => / page /.test(line)) || '';
  assert.equal(first.split(' ').pop(), offered.match(/^page (\S+)/)[1], 'the desktop offers another place');
  await expectScreen(page, desktop('', [], offered).screen, 'the-offer');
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
        gamepad: pressed('gamepad'), picture: [rect.width, rect.height],
      };
    });
    const before = await shown();
    for (const id of ['sound', 'read-aloud', 'speech-rate', 'gamepad']) await clickElement(page, id);
    await pressKeys(page, 'F9');
    const changed = await shown();
    assert.deepEqual([changed.sound, changed.readAloud, changed.speed, changed.gamepad],
      ['false', 'true', 'Speed: slower', 'true']);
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

describe('the resume code', () => {
  // The desktop's story quit there: ESC, yes, and no reading again.
  const Quit = ' ESC Y ENTER N ENTER';

  test('taken from the page, goes on in the desktop story at the same page, name and code words', async () => {
    const page = await openPage(site.browser, site.server.url + '?seed=' + Seed);
    await openLanternway(page, null);
    await pressKeys(page, ToPage16);
    await expectPageAfter(page, ToPage16, 'page 16');
    await clickElement(page, 'my-code');
    const code = await page.$eval('#code-shown .code', (shown) => shown.textContent);
    assert.match(code, /^[2-9A-HJKMNP-Z]{4}(-[2-9A-HJKMNP-Z]{1,4}){1,3}$/);
    assert.match(await page.$eval('#code-shown', (shown) => shown.textContent), /Write it down/);
    await page.evaluate(() => window.dispatchEvent(new Event('pagehide')));
    const keptByPage = JSON.parse(await kept(page, 'bookmark'));
    // The desktop at that code shows the page's screen, and keeps what the page keeps.
    await expectScreen(page, desktop('', ['--resume', code]).screen, 'the desktop at the page\'s code');
    assert.equal(desktop(Quit, ['--resume', code]).kept, keptByPage);
    await page.close();
  });

  test('taken from the desktop, goes on in the page there, typed in the field', async () => {
    const quit = desktop(ToPage16 + Quit, ['--seed', Seed]);
    const code = (quit.err.match(/^Resume code: (\S+)$/m) || [])[1];
    assert.ok(code, 'the desktop gave no code: ' + quit.err);
    const page = await openPage(site.browser, site.server.url + '?seed=' + Seed);
    await expectMoment(page, 'the Guide\'s menu', 'guide', '');
    await clickElement(page, 'resume-code');
    await pressKeys(page, '"' + code.toLowerCase() + '" ENTER');
    await page.waitForFunction(() => window.quillory.program() === 'story', { timeout: 10000 });
    await expectScreen(page, desktop('', ['--resume', code]).screen, 'the page at the desktop\'s code');
    assert.equal(await page.$eval('#resume-message', (message) => message.textContent), '');
    await clickElement(page, 'my-code');
    assert.equal(await page.$eval('#code-shown .code', (shown) => shown.textContent), code);
    await page.evaluate(() => window.dispatchEvent(new Event('pagehide')));
    assert.equal(JSON.parse(await kept(page, 'bookmark')), quit.kept, 'another place kept');
    await page.close();
  });

  test('a wrong code, or one for a page the disk lacks, is refused with a clear line and changes nothing', async () => {
    const code = (desktop(ToPage16 + Quit, ['--seed', Seed]).err.match(/^Resume code: (\S+)$/m) || [])[1];
    const swapped = code.slice(0, 2) + code[3] + code[2] + code.slice(4);
    const changed = code.slice(0, -1) + (code.endsWith('2') ? '3' : '2');
    const wrong = [
      [changed, /is wrong: a letter or digit is wrong or missing, or two are swapped/],
      [swapped, /is wrong/],
      ['K7QM-3XTO-WP', /is wrong: it has O/],
    ];
    const page = await openPage(site.browser, site.server.url);
    await openLanternway(page, null);
    for (const [typed, why] of wrong) {
      await clickElement(page, 'resume-code');
      await pressKeys(page, '"' + typed + '" ENTER');
      await page.waitForFunction(() => document.getElementById('resume-message').textContent !== '');
      assert.match(await page.$eval('#resume-message', (message) => message.textContent), why);
      // Still the story's first page, going on as ever.
      await expectMoment(page, 'the first page after ' + typed, 'story', '', ['--seed', Seed]);
      await page.evaluate(() => { document.getElementById('resume-code').value = ''; });
    }
    // Back on the picture, the keys are the story's again.
    await page.evaluate(() => document.getElementById('screen').focus());
    await pressKeys(page, 'ENTER');
    await expectMoment(page, 'the next page after the wrong codes', 'story', 'ENTER');
    await page.close();

    // Page 42's file left off the disk: its code is refused the same way.
    const far = desktop('Y ENTER' + Quit, [], 'page 42\nname Ada\ncw1 \ncw2 \ncw3 \ncw4 \ncw5 \n');
    const farCode = far.err.match(/^Resume code: (\S+)$/m)[1];
    const { disk, server, close } = await siteWith((folder) => fs.rmSync(path.join(folder, 'LNWY02.TXT')));
    try {
      const short = await openPage(site.browser, server.url);
      await expectMoment(short, 'the Guide\'s menu', 'guide', '', [], disk);
      await clickElement(short, 'resume-code');
      await pressKeys(short, '"' + farCode + '" ENTER');
      await short.waitForFunction(() => document.getElementById('resume-message').textContent !== '');
      assert.match(await short.$eval('#resume-message', (message) => message.textContent),
        /is wrong: it is for page 42, which this disk does not have/);
      await expectMoment(short, 'the Guide\'s menu after the code', 'guide', '', [], disk);
      await short.close();
    } finally {
      close();
    }
  });
});
