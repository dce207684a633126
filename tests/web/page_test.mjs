// The magazine in a real browser: the site built by make web, served on the
// loopback address, played with real key presses in Debian's chromium, and
// the page's screen (its video memory and the canvas's pixels) compared
// with the headless runners' after the same keys, moment by moment, through
// the Guide, Lanternway, the Guide again, a notice and QUIT; the single file
// opened from file://; the speaker's tones beside the headless log's.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';

import {
  expectMoment, handWalk, headless, logTones, openPage, paths, pressKeys, shownDifference, siteForTests, siteWith, sleep,
} from './web_support.mjs';

const site = siteForTests();

// The Hand starts at (0, 144).
const ToPrograms = handWalk(0, 144, 100, 40) + 'ENTER ';
const ToQuit = handWalk(0, 144, 240, 112) + 'ENTER ';
const ToSurprise = handWalk(0, 144, 100, 100) + 'ENTER ';
const StartLanternway = 'DOWN DOWN ENTER LEFT ENTER ';
const StartBlurscope = 'ENTER LEFT ENTER ';


describe('the site', () => {
  test('plays the magazine as the launcher does, moment for moment as headless', async () => {
    const page = await openPage(site.browser, site.server.url);
    await expectMoment(page, 'the Guide\'s title', 'guide', '', ['--max-ms', '1000']);
    await expectMoment(page, 'the Guide\'s menu', 'guide', '');

    await pressKeys(page, ToPrograms);
    await expectMoment(page, 'the Programs section', 'guide', ToPrograms);
    await pressKeys(page, StartLanternway);
    await expectMoment(page, 'Lanternway\'s first page', 'story', '');
    await pressKeys(page, 'ENTER');
    await expectMoment(page, 'a question', 'story', 'ENTER');
    await pressKeys(page, 'Y');
    await expectMoment(page, 'the question answered', 'story', 'ENTER Y');
    await pressKeys(page, 'ENTER "ANNA" ENTER');
    await expectMoment(page, 'the name taken', 'story', 'ENTER Y ENTER "ANNA" ENTER');
    await pressKeys(page, 'ESC');
    await expectMoment(page, 'the quit confirmation', 'story', 'ENTER Y ENTER "ANNA" ENTER ESC');
    await pressKeys(page, 'Y ENTER');
    await expectMoment(page, 'read again?', 'story', 'ENTER Y ENTER "ANNA" ENTER ESC Y ENTER');
    await pressKeys(page, 'N ENTER');
    await expectMoment(page, 'the Guide again after the story', 'guide', '', ['--max-ms', '1000']);
    await expectMoment(page, 'the Guide\'s menu again', 'guide', '');

    await pressKeys(page, ToPrograms + StartBlurscope);
    if (fs.existsSync(path.join(paths.web, 'site', 'notice.js'))) {
      await expectMoment(page, 'Blurscope is not on this disk', 'notice', '',
        ['--kind', 'not-on-this-disk', '--program', 'Blurscope']);
      await pressKeys(page, 'ENTER');
    }
    await expectMoment(page, 'the Guide back from the notice', 'guide', '');

    await pressKeys(page, ToQuit);
    await page.waitForFunction(() => window.quillory.program() === 'closed', { timeout: 10000 });
    assert.ok(await page.$eval('#closed', (panel) => !panel.hidden), 'the closing screen is shown');
    // It offers to open the magazine again, from its first screen.
    await page.keyboard.press('Enter');
    await expectMoment(page, 'the magazine opened again', 'guide', '', ['--max-ms', '1000']);
    await page.close();
  });

  test('fetches the disk in its two parts, and each program once', async () => {
    const page = await site.browser.newPage();
    await page.setViewport({ width: 1700, height: 1400 });
    const requests = [];
    page.on('request', (request) => requests.push(new URL(request.url()).pathname));
    await page.goto(site.server.url);
    await page.waitForFunction(() => window.quillory !== undefined);
    await expectMoment(page, 'the Guide\'s menu', 'guide', '');
    await page.waitForNetworkIdle({ idleTime: 500 });
    const twice = requests.filter((name, i) => requests.indexOf(name) !== i && name !== '/disk.bin');
    assert.deepEqual(twice, [], 'asked for more than once');
    assert.equal(requests.filter((name) => name === '/disk.bin').length, 2,
      'the disk\'s first part and its rest: ' + requests.join(' '));
    assert.deepEqual(requests.filter((name) => name.startsWith('/disk/')), [], 'the disk\'s files fetched one by one');
    await page.close();
  });

  test('keys that would scroll or go back stay with the magazine', async () => {
    const page = await openPage(site.browser, site.server.url);
    await expectMoment(page, 'the Guide\'s menu', 'guide', '');
    const prevented = await page.evaluate(() => {
      const result = {};
      for (const key of ['ArrowDown', 'PageDown', ' ', 'Backspace', 'Home', 'End']) {
        const event = new KeyboardEvent('keydown', { key, code: key === ' ' ? 'Space' : key, cancelable: true });
        document.dispatchEvent(event);
        result[key] = event.defaultPrevented;
      }
      return result;
    });
    for (const [key, wasPrevented] of Object.entries(prevented)) assert.ok(wasPrevented, key + ' was left to the browser');
    await page.close();
  });

  test('a page left in the background goes on where it was', async () => {
    const page = await openPage(site.browser, site.server.url);
    await expectMoment(page, 'the Guide\'s menu', 'guide', '');
    const other = await site.browser.newPage();
    await other.bringToFront();
    await page.evaluate(() => document.visibilityState);
    await sleep(1500);
    await page.bringToFront();
    await pressKeys(page, ToPrograms);
    await expectMoment(page, 'the Programs section after the page came back', 'guide', ToPrograms);
    await other.close();
    await page.close();
  });

  test('the Guide\'s surprise sounds the headless log\'s tones', async () => {
    const page = await openPage(site.browser, site.server.url + '?seed=77');
    await expectMoment(page, 'the Guide\'s menu', 'guide', '');
    // The speaker starts at the first key: what it makes its wave of and
    // the gains it ramps to are recorded from here on.
    await page.evaluate(() => {
      window.speakerSeen = { waves: [], gains: [] };
      const makeWave = AudioContext.prototype.createPeriodicWave;
      AudioContext.prototype.createPeriodicWave = function (real, imag, options) {
        window.speakerSeen.waves.push(Array.from(imag));
        return makeWave.call(this, real, imag, options);
      };
      const ramp = AudioParam.prototype.setTargetAtTime;
      AudioParam.prototype.setTargetAtTime = function (value, at, timeConstant) {
        window.speakerSeen.gains.push([value, timeConstant]);
        return ramp.call(this, value, at, timeConstant);
      };
    });
    await pressKeys(page, ToSurprise);
    await sleep(2500);
    await pressKeys(page, 'ESC');
    await expectMoment(page, 'the menu after the surprise', 'guide', handWalk(0, 144, 100, 100));
    const tones = (await page.evaluate(() => window.quillory.tones())).map(([, hz]) => hz);
    const expected = logTones(headless('guide', paths.disk, ToSurprise + 'wait:20000 ESC', ['--seed', '77']).log);
    assert.ok(tones.length > 100, 'the surprise chirped (' + tones.length + ' tones)');
    assert.equal(tones.at(-1), 0, 'ESC silenced the speaker');
    // The page ran for less time than the headless run's wait: its tones up
    // to ESC's silence are the headless run's first ones.
    assert.deepEqual(tones.slice(0, -1), expected.slice(0, tones.length - 1));
    // The window's wave: the odd harmonics at 4 / (pi h), a volume of 0.12
    // reached and left by a 2 ms ramp.
    const { waves, gains } = await page.evaluate(() => window.speakerSeen);
    assert.equal(waves.length, 1, 'one wave for the speaker');
    for (const h of [1, 2, 3, 4, 5, 1023]) {
      const amplitude = h % 2 ? 4 / (Math.PI * h) : 0;
      assert.ok(Math.abs(waves[0][h] - amplitude) < 1e-6, 'harmonic ' + h + ': ' + waves[0][h]);
    }
    assert.equal(waves[0][0], 0);
    const levels = [...new Set(gains.map(([value]) => Math.fround(value)))].sort();
    assert.deepEqual(levels, [0, Math.fround(0.12)]);
    for (const [, timeConstant] of gains) assert.ok(Math.abs(timeConstant - 0.002 / 3) < 1e-9, String(timeConstant));
    await page.close();
  });
});

// Keeps the speaker's output (the gain node the page connects to the
// audio's destination) as window.speakerOutput, before the page starts.
function watchSpeakerOutput() {
  const connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (target, ...rest) {
    if (target instanceof AudioDestinationNode) window.speakerOutput = this;
    return connect.call(this, target, ...rest);
  };
}

describe('sound off', () => {
  // The output's gain after the ramp of a change has run its course.
  async function outputGain(page) {
    await sleep(300);
    return page.evaluate(() => window.speakerOutput.gain.value);
  }

  test('the Sound button and F10 silence the speaker and bring it back, and a hidden page is silent', async () => {
    const page = await site.browser.newPage();
    await page.evaluateOnNewDocument(watchSpeakerOutput);
    await page.setViewport({ width: 1700, height: 1400 });
    await page.goto(site.server.url + '?seed=77');
    await page.waitForFunction(() => window.quillory !== undefined);
    await expectMoment(page, 'the Guide\'s menu', 'guide', '');
    // The surprise chirps on while the reader finds the button.
    await pressKeys(page, ToSurprise);
    assert.ok(Math.abs(await outputGain(page) - 1) < 1e-3, 'the speaker is heard at first');
    const sound = () => page.$eval('#sound', (button) => [button.textContent, button.getAttribute('aria-pressed')]);
    const clickSound = () => page.evaluate(() => document.getElementById('sound').click());
    for (const [name, toggle] of [['the Sound button', clickSound], ['F10', () => pressKeys(page, 'F10')]]) {
      await toggle();
      assert.deepEqual(await sound(), ['Sound F10', 'false'], name);
      assert.ok(await outputGain(page) < 1e-3, name + ' silenced the speaker');
      await toggle();
      assert.deepEqual(await sound(), ['Sound F10', 'true'], name);
      assert.ok(Math.abs(await outputGain(page) - 1) < 1e-3, name + ' brought the speaker back');
    }
    // Another tab in front: this page is hidden, and silent, until it is
    // in front again.
    const other = await site.browser.newPage();
    await other.bringToFront();
    assert.equal(await page.evaluate(() => document.visibilityState), 'hidden');
    assert.ok(await outputGain(page) < 1e-3, 'the hidden page is silent');
    await page.bringToFront();
    assert.ok(Math.abs(await outputGain(page) - 1) < 1e-3, 'the page in front again is heard');
    await other.close();
    await page.close();
  });
});

describe('the picture as shown', () => {
  // The page, its introduction folded, where the room takes five times
  // 320 x 240 device pixels (whole device pixels per picture pixel both
  // ways, where nothing may be smoothed), four times (smoothed down the
  // rows), between whole steps (smoothed both ways), on screens of two and
  // one and a quarter device pixels to the CSS pixel, in whole steps (F9)
  // at that ratio, and as large as the room again (F9) after a change of
  // the ratio alone, as when the window goes to another screen.
  const Layouts = [
    { width: 1700, height: 1400, deviceScaleFactor: 1, everyPixel: true },
    { width: 1300, height: 1000, deviceScaleFactor: 1 },
    { width: 1000, height: 800, deviceScaleFactor: 1 },
    { width: 1000, height: 800, deviceScaleFactor: 2 },
    { width: 1100, height: 900, deviceScaleFactor: 1.25 },
    { width: 1100, height: 900, deviceScaleFactor: 1.25, keys: 'F9' },
    { width: 1800, height: 1300, deviceScaleFactor: 2, everyPixel: true, keys: 'F9' },
  ];

  // The shown picture's difference from `screen` once the page has laid
  // itself out again (at most two seconds).
  async function settledDifference(page, screen, layout) {
    const deadline = Date.now() + 2000;
    let differing;
    do {
      await sleep(100);
      differing = await shownDifference(page, screen, layout);
    } while (differing !== 0 && Date.now() < deadline);
    return differing;
  }

  test('is the program\'s screen at every size and ratio, and goes on after the ratio changed', async () => {
    const page = await openPage(site.browser, site.server.url);
    await page.evaluate(() => document.getElementById('introduction-fold').click());
    await expectMoment(page, 'the Guide\'s menu', 'guide', '');
    const menu = headless('guide', paths.disk, '').screen;
    for (const layout of Layouts) {
      await page.setViewport(layout);
      if (layout.keys) await pressKeys(page, layout.keys);
      const name = layout.width + 'x' + layout.height + ' at ' + layout.deviceScaleFactor;
      assert.equal(await settledDifference(page, menu, layout), 0, 'the menu as shown at ' + name);
    }
    // What the program draws next still reaches the screen.
    await pressKeys(page, ToPrograms);
    await expectMoment(page, 'the Programs section', 'guide', ToPrograms);
    const programs = headless('guide', paths.disk, ToPrograms).screen;
    assert.equal(await settledDifference(page, programs, Layouts.at(-1)), 0, 'the Programs section as shown');
    await page.close();
  });
});

describe('a damaged disk', () => {
  test('a runtime error says which file, in the magazine\'s notice, and the magazine closes', async () => {
    const { disk, server: damaged, close } = await siteWith((folder) => fs.rmSync(path.join(folder, 'qltitle.cbf')));
    try {
      const page = await site.browser.newPage();
      await page.setViewport({ width: 1700, height: 1400 });
      await page.goto(damaged.url);
      await page.waitForFunction(() => window.quillory !== undefined);
      await expectMoment(page, 'the notice of the Guide\'s runtime error', 'notice', '',
        ['--kind', 'stopped', '--program', 'The Guide', '--runtime-error', '2', '--file', 'qltitle.cbf',
          '--folder', damaged.url + 'disk.bin'], disk);
      await pressKeys(page, 'ENTER');
      await page.waitForFunction(() => window.quillory.program() === 'closed', { timeout: 10000 });
      await page.close();
    } finally {
      close();
    }
  });

  test('a disk.bin cut short is the disk with its files cut where it ends', async () => {
    const { disk, server: cut, close } = await siteWith(() => {});
    try {
      // disk.bin cut halfway through the title's picture; the disk folder
      // for the headless runner the same way: that file halved, the files
      // after it gone.
      const bundleFile = path.join(path.dirname(disk), 'site', 'disk.bin');
      const bundle = fs.readFileSync(bundleFile);
      const end = bundle.indexOf(10);
      let at = end + 1;
      let cutAt = 0;
      for (const [name, size] of JSON.parse(bundle.subarray(0, end).toString('utf8'))) {
        if (cutAt) {
          fs.rmSync(path.join(disk, name));
        } else if (name === 'qltitle.cbf') {
          cutAt = at + (size >> 1);
          fs.truncateSync(path.join(disk, name), size >> 1);
        }
        at += size;
      }
      assert.ok(cutAt, 'qltitle.cbf is in disk.bin');
      fs.writeFileSync(bundleFile, bundle.subarray(0, cutAt));
      const page = await site.browser.newPage();
      await page.setViewport({ width: 1700, height: 1400 });
      await page.goto(cut.url);
      await page.waitForFunction(() => window.quillory !== undefined);
      await expectMoment(page, 'the Guide\'s title from half its picture', 'guide', '', ['--max-ms', '1000'], disk);
      await page.close();
    } finally {
      close();
    }
  });
});

describe('the forest', () => {
  // The activities' story: its first page leads to the forest when
  // "forest" is typed; the rest of the disk is the magazine's.
  let forestServer;
  let disk;
  let closeForest;
  before(async () => {
    const fixtures = path.join(paths.source, 'tests', 'fixtures', 'story_activities');
    ({ disk, server: forestServer, close: closeForest } = await siteWith((folder) => {
      for (const name of fs.readdirSync(fixtures)) fs.copyFileSync(path.join(fixtures, name), path.join(folder, name));
    }));
  });
  after(() => closeForest?.());

  test('a collision\'s falling tone is the headless log\'s', async () => {
    const page = await openPage(site.browser, forestServer.url + '?seed=7');
    await expectMoment(page, 'the Guide\'s menu', 'guide', '', [], disk);
    await pressKeys(page, ToPrograms + StartLanternway);
    // Its first page asks for a typed answer, where a cursor pulses: no
    // moment to compare, only the story to wait for.
    await page.waitForFunction(() => window.quillory.program() === 'story', { timeout: 10000 });
    await sleep(500);
    // Up until a tree is met: the walker stops there, however many more
    // keys come, so the page walks on until its speaker has had its say.
    await pressKeys(page, '"forest" ENTER', 60);
    let tones = [];
    for (let i = 0; i < 150 && tones.length < 30; ++i) {
      await pressKeys(page, 'UP', 60);
      tones = (await page.evaluate(() => window.quillory.tones())).map(([, hz]) => hz);
    }
    await sleep(500);
    tones = (await page.evaluate(() => window.quillory.tones())).map(([, hz]) => hz);
    const ups = Array(70).fill('UP').join(' ');
    const expected = logTones(headless('story', disk, '"forest" ENTER ' + ups, ['--seed', '7']).log);
    const falling = [];
    for (let i = 0; i < 15; ++i) falling.push(1028 - 4 * i, 0);
    assert.deepEqual(expected.slice(0, 30), falling);
    assert.deepEqual(tones.slice(0, 30), falling);
    await page.close();
  });
});

describe('the single file', () => {
  test('opens from file:// and reaches the Guide\'s menu, fetching nothing', async () => {
    const page = await site.browser.newPage();
    await page.setViewport({ width: 1700, height: 1400 });
    const requests = [];
    page.on('request', (request) => requests.push(request.url()));
    await page.goto(pathToFileURL(path.join(paths.web, 'quillory.html')).href);
    await page.waitForFunction(() => window.quillory !== undefined);
    await page.evaluate(() => window.quillory.ready);
    await expectMoment(page, 'the Guide\'s menu from the single file', 'guide', '');
    assert.deepEqual(requests.filter((url) => !url.startsWith('file:') && !url.startsWith('data:')), []);
    await page.close();
  });
});
