// Read aloud, the gamepad and the pointer in a real browser (Debian's
// chromium, headless), each held against the headless runners: what the
// page hands to the browser's speech synthesis beside the runner's `speak`
// and `hush` lines, a stand-in gamepad beside the runner's PAD_ tokens, and
// clicks and taps at every size the page shows the picture at beside its
// click:X,Y.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';

import {
  clickElement, expectMoment, headless, keyTokens, openPage, paths, pressKeys, siteForTests, siteWith, sleep,
} from './web_support.mjs';

const site = siteForTests();

// Opens the page with `prepare` run in it before its own script.
async function openPrepared(url, prepare, ...args) {
  const page = await site.browser.newPage();
  await page.evaluateOnNewDocument(prepare, ...args);
  await page.setViewport({ width: 1700, height: 1400 });
  await page.goto(url);
  await page.waitForFunction(() => window.quillory !== undefined);
  await page.evaluate(() => window.quillory.ready);
  return page;
}

// --- Read aloud.

// Keeps what the page asks of the browser's speech synthesis in
// window.spoken, in order: [program, text, rate] for each utterance, and
// [program] for each cancel; the browser's own synthesis still gets them.
function recordSpeech() {
  const spoken = [];
  window.spoken = spoken;
  const synthesis = window.speechSynthesis;
  const speak = synthesis.speak.bind(synthesis);
  const cancel = synthesis.cancel.bind(synthesis);
  const program = () => (window.quillory ? window.quillory.program() : 'loading');
  synthesis.speak = (utterance) => {
    spoken.push([program(), utterance.text, utterance.rate]);
    speak(utterance);
  };
  synthesis.cancel = () => {
    spoken.push([program()]);
    cancel();
  };
}

// The headless runner's speech for `keys` with read aloud on, as the page's
// record has it: [program, text] and [program] for a hush.
function headlessSpeech(program, keys, disk = paths.disk) {
  return headless(program, disk, keys, ['--read-aloud']).log.map((line) => line.match(/^\d+ (speak|hush)(?: (.*))?$/))
    .filter(Boolean).map(([, event, text]) => (event === 'speak' ? [program, text] : [program]));
}

async function pageSpeech(page) {
  return page.evaluate(() => window.spoken.map(([program, text]) => (text === undefined ? [program] : [program, text])));
}

// Waits until the page has spoken `count` times (utterances and cancels).
async function waitForSpeech(page, count) {
  await page.waitForFunction((n) => window.spoken.length >= n, { timeout: 10000 }, count);
  await sleep(200);
}

const ToPrograms = 'click:100,40 ';
const StartLanternway = 'DOWN DOWN ENTER LEFT ENTER ';
const FirstPages = 'ENTER Y ENTER "ANNA" ENTER';

// Presses a key script's keys on the page, clicks at picture coordinates.
async function play(page, script) {
  for (const token of keyTokens(script)) {
    const click = token.match(/^click:(\d+),(\d+)$/);
    if (click) {
      await clickPicture(page, Number(click[1]), Number(click[2]));
      await sleep(40);
    } else {
      await pressKeys(page, token);
    }
  }
}

describe('read aloud', () => {
  test('the page speaks the headless runner\'s texts, and a key or a new page cancels them', async () => {
    const page = await openPrepared(site.server.url + '?read-aloud', recordSpeech);
    await expectMoment(page, 'the Guide\'s menu', 'guide', '');
    await play(page, ToPrograms + StartLanternway);
    await page.waitForFunction(() => window.quillory.program() === 'story', { timeout: 10000 });
    await expectMoment(page, 'Lanternway\'s first page', 'story', '');
    await pressKeys(page, FirstPages);
    await expectMoment(page, 'the name taken', 'story', FirstPages);

    const expected = headlessSpeech('guide', ToPrograms + StartLanternway).concat(headlessSpeech('story', FirstPages));
    await waitForSpeech(page, expected.length);
    const spoken = await pageSpeech(page);
    assert.deepEqual(spoken, expected);
    // The second page's text came after a cancel of the first page's
    // speech, which the key that turned the page made.
    const second = spoken.findIndex(([program, text]) => program === 'story' && text?.startsWith('It is the summer'));
    assert.ok(second > 0 && spoken[second - 1].length === 1, 'the page turn cancelled the first page\'s speech');
    // Every utterance at the voice's own rate unless the reader asks.
    assert.ok((await page.evaluate(() => window.spoken.filter((said) => said.length === 3 && said[2] !== 1)))
      .length === 0);
    await page.close();
  });

  test('F8 turns it on and reads the screen; the page shows its keys at desktop and phone widths', async () => {
    const page = await openPrepared(site.server.url, recordSpeech);
    await expectMoment(page, 'the Guide\'s menu', 'guide', '');
    const readAloud = () => page.$eval('#read-aloud', (button) => [button.textContent, button.getAttribute('aria-pressed')]);
    assert.deepEqual(await readAloud(), ['Read aloud F8', 'false']);
    assert.deepEqual(await pageSpeech(page), [], 'nothing is spoken before read aloud is asked for');
    await pressKeys(page, 'F8');
    await waitForSpeech(page, 1);
    assert.deepEqual(await pageSpeech(page), headlessSpeech('guide', '').slice(0, 1),
      'F8 says again what the screen said');
    assert.deepEqual(await readAloud(), ['Read aloud F8', 'true'], 'one label, its state pressed');
    await expectMoment(page, 'the Guide\'s menu, unchanged', 'guide', '');

    // The keys are named where a reader with a keyboard sees them, and the
    // page's parts fit its width.
    for (const [width, height] of [[1700, 1400], [390, 760]]) {
      await page.setViewport({ width, height });
      await sleep(200);
      const shown = await page.evaluate(() => ({
        keys: Array.from(document.querySelectorAll('#controls button:not([hidden])')).map((button) => {
          const key = button.querySelector('kbd');
          if (!key) return [button.id + ' names no key', null, false];
          const rect = key.getBoundingClientRect();
          return [button.getAttribute('aria-keyshortcuts'), key.textContent,
            rect.height > 0 && rect.bottom <= window.innerHeight];
        }),
        overflow: document.documentElement.scrollWidth - window.innerWidth,
      }));
      for (const key of ['F8', 'F9', 'F10', 'F11']) assert.ok(shown.keys.some(([shortcut]) => shortcut === key), key + ' is named');
      for (const [shortcut, named, visible] of shown.keys) {
        assert.equal(named, shortcut, 'the button shows its key');
        assert.ok(visible, shortcut + ' is on the page at ' + width);
      }
      assert.equal(shown.overflow, 0, 'nothing sticks out of a page ' + width + ' wide');
    }
    await page.close();
  });

  test('the speed chosen slows every utterance and lasts the visit', async () => {
    const page = await openPrepared(site.server.url + '?read-aloud', recordSpeech);
    await expectMoment(page, 'the Guide\'s menu', 'guide', '');
    await clickElement(page, 'speech-rate');
    assert.equal(await page.$eval('#speech-rate .label', (label) => label.textContent), 'Speed: slower');
    await clickElement(page, 'speech-rate');
    assert.equal(await page.$eval('#speech-rate .label', (label) => label.textContent), 'Speed: slowest');
    await play(page, ToPrograms);
    await waitForSpeech(page, 3);
    const rates = await page.evaluate(() => window.spoken.filter((said) => said[0] === 'guide' && said.length === 3)
      .map((said) => said[2]));
    assert.ok(rates.length > 1);
    assert.ok(rates.slice(1).every((rate) => rate === 0.5), 'the Programs section is read at the slowest rate: ' + rates);

    // The page opened again in the same tab keeps it.
    await page.goto(site.server.url + '?read-aloud');
    await page.waitForFunction(() => window.quillory !== undefined);
    await page.evaluate(() => window.quillory.ready);
    assert.equal(await page.$eval('#speech-rate .label', (label) => label.textContent), 'Speed: slowest');
    await waitForSpeech(page, 1);
    assert.equal(await page.evaluate(() => window.spoken[0][2]), 0.5);
    await page.close();
  });

  test('a browser without speech synthesis runs the magazine silently', async () => {
    const page = await openPrepared(site.server.url + '?read-aloud', () => {
      Object.defineProperty(window, 'speechSynthesis', { value: undefined });
      Object.defineProperty(window, 'SpeechSynthesisUtterance', { value: undefined });
    });
    await expectMoment(page, 'the Guide\'s menu', 'guide', '');
    await play(page, ToPrograms + StartLanternway);
    await expectMoment(page, 'Lanternway\'s first page', 'story', '');
    await pressKeys(page, FirstPages);
    await expectMoment(page, 'the name taken', 'story', FirstPages);
    await page.close();
  });
});

// --- The gamepad: a stand-in pad in the standard mapping, in place of the
// browser's before the page starts (no real pad is plugged in here).
function standInPad() {
  window.padPolls = 0;
  const pad = {
    id: 'stand-in', index: 0, connected: true, mapping: 'standard', timestamp: 0,
    axes: [0, 0, 0, 0],
    buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
  };
  window.standInPad = pad;
  Object.defineProperty(navigator, 'getGamepads', {
    value: () => {
      ++window.padPolls;
      return [pad, null, null, null];
    },
  });
}

// The same without a pad plugged in.
function noPad() {
  window.padPolls = 0;
  Object.defineProperty(navigator, 'getGamepads', {
    value: () => {
      ++window.padPolls;
      return [null, null, null, null];
    },
  });
}

const PadIndexes = {
  PAD_UP: 12, PAD_DOWN: 13, PAD_LEFT: 14, PAD_RIGHT: 15, PAD_A: 0, PAD_B: 1, PAD_X: 2, PAD_Y: 3, PAD_START: 9,
  PAD_BACK: 8,
};

// Holds the pad's button (or leans its stick) for a few of the page's
// frames, then lets go for a few, as a thumb does.
async function pressPad(page, script) {
  for (const token of keyTokens(script)) {
    await page.evaluate(async (index, lean) => {
      const frames = (n) => new Promise((resolve) => {
        const next = () => (n-- > 0 ? requestAnimationFrame(next) : resolve());
        next();
      });
      if (lean) window.standInPad.axes[lean[0]] = lean[1];
      else window.standInPad.buttons[index].pressed = true;
      await frames(2);
      if (lean) window.standInPad.axes[lean[0]] = 0;
      else window.standInPad.buttons[index].pressed = false;
      await frames(2);
    }, PadIndexes[token] ?? -1, StickLeans[token] ?? null);
  }
}
// The left stick leant most of the way: the arrows' directions.
const StickLeans = { STICK_RIGHT: [0, 0.9], STICK_LEFT: [0, -0.9], STICK_UP: [1, -0.9], STICK_DOWN: [1, 0.9] };

// The d-pad's walk of the Hand from (x, y) to (toX, toY), across then up
// or down, with the stick's leans among the d-pad's presses.
function padWalk(x, y, toX, toY) {
  const keys = [];
  for (; x < toX; x += 4) keys.push(keys.length % 5 === 4 ? 'STICK_RIGHT' : 'PAD_RIGHT');
  for (; y > toY; y -= 4) keys.push(keys.length % 5 === 4 ? 'STICK_UP' : 'PAD_UP');
  return keys;
}
// The same walk as the headless runner types it: a stick's lean is its
// direction's button.
const asPadTokens = (keys) => keys.map((key) => key.replace('STICK_', 'PAD_')).join(' ') + ' ';

describe('the gamepad', () => {
  test('a pad walks the Guide, starts the story and types a name through the row of letters', async () => {
    const page = await openPrepared(site.server.url + '?gamepad', standInPad);
    await expectMoment(page, 'the Guide\'s menu', 'guide', '');
    // Back is "?", the tutorial; B is ESC, back to the menu.
    await pressPad(page, 'PAD_BACK');
    await expectMoment(page, 'the tutorial', 'guide', 'PAD_BACK');
    await pressPad(page, 'PAD_B');
    const walk = padWalk(0, 144, 100, 40);
    await pressPad(page, walk.join(' '));
    await expectMoment(page, 'the Hand on Programs', 'guide', 'PAD_BACK PAD_B ' + asPadTokens(walk));
    await pressPad(page, 'PAD_A PAD_DOWN PAD_DOWN PAD_A PAD_LEFT PAD_A');
    await page.waitForFunction(() => window.quillory.program() === 'story', { timeout: 10000 });

    const toName = 'PAD_A PAD_X PAD_A ';
    await pressPad(page, toName);
    // The name's field, whose cursor pulses: no moment to compare, only the
    // row of letters to wait for.
    await page.waitForFunction(() => !document.getElementById('letters').hidden, { timeout: 10000 });
    const row = await letterRowShown(page);
    assert.ok(row.visible, 'the row of letters is shown while the name is asked for');
    assert.ok(row.top >= row.pictureBottom, 'the row is under the picture, not on it');
    assert.equal(row.chosenGlyph, 'A', 'the row starts at A, in the middle');

    // A, N (ten on and three across), N, A (ten back and three back), and
    // ENTER, one before A round the row.
    const name = 'PAD_A PAD_DOWN PAD_RIGHT PAD_RIGHT PAD_RIGHT PAD_A PAD_A PAD_UP PAD_LEFT PAD_LEFT PAD_LEFT PAD_A ';
    await pressPad(page, name);
    await pressPad(page, 'PAD_DOWN PAD_RIGHT PAD_RIGHT PAD_RIGHT');
    assert.equal((await letterRowShown(page)).chosenGlyph, 'N', 'the row moved as the d-pad did');
    // Four back from N, past A, is ENTER.
    const enter = 'PAD_DOWN PAD_RIGHT PAD_RIGHT PAD_RIGHT PAD_UP PAD_LEFT PAD_LEFT PAD_LEFT PAD_LEFT PAD_A ';
    await pressPad(page, 'PAD_UP PAD_LEFT PAD_LEFT PAD_LEFT PAD_LEFT PAD_A');
    await expectMoment(page, 'the name taken', 'story', toName + name + enter);
    assert.equal((await letterRowShown(page)).visible, false, 'the row goes once the name is taken');

    // Start asks whether to quit, X answers Y and A is ENTER; to reading
    // again, Y answers N, and the Guide comes back.
    const asked = toName + name + enter + 'PAD_START';
    await pressPad(page, 'PAD_START');
    await expectMoment(page, 'the quit question', 'story', asked);
    await pressPad(page, 'PAD_X PAD_A');
    await expectMoment(page, 'read again?', 'story', asked + ' PAD_X PAD_A');
    await pressPad(page, 'PAD_Y PAD_A');
    await expectMoment(page, 'the Guide\'s menu again', 'guide', '');
    await page.close();
  });

  // Asking the browser for pads costs a waiting page CPU: the page asks
  // only while the reader has turned the gamepad on and a pad is there.
  for (const [name, query, prepare] of [['no pad plugged in', '?gamepad', noPad],
    ['the gamepad not turned on', '', standInPad]]) {
    test('with ' + name + ', the page does not ask for pads', async () => {
      const page = await openPrepared(site.server.url + query, prepare);
      await expectMoment(page, 'the Guide\'s menu', 'guide', '');
      const before = await page.evaluate(() => window.padPolls);
      await sleep(500);
      assert.ok(before <= 1, 'asked ' + before + ' times');
      assert.equal(await page.evaluate(() => window.padPolls), before);
      await page.close();
    });
  }

  test('the Gamepad switch turns it off again, and off it stays', async () => {
    const page = await openPrepared(site.server.url, standInPad);
    await expectMoment(page, 'the Guide\'s menu', 'guide', '');
    const polls = async () => {
      const before = await page.evaluate(() => window.padPolls);
      await sleep(300);
      return (await page.evaluate(() => window.padPolls)) - before;
    };
    const pressed = () => page.evaluate(() => document.getElementById('gamepad').getAttribute('aria-pressed'));
    await page.evaluate(() => document.getElementById('gamepad').click());
    assert.equal(await pressed(), 'true');
    const single = await polls();
    assert.ok(single > 0, 'on: the page asks for pads');
    // Off with the stick leaning: the programs are told it is let go, and
    // the Hand stops.
    const memory = () => page.evaluate(() => Array.from(window.quillory.videoMemory()).join());
    await page.evaluate(() => { window.standInPad.axes[0] = 1; });
    await sleep(150);
    await page.evaluate(() => document.getElementById('gamepad').click());
    assert.equal(await pressed(), 'false');
    assert.equal(await polls(), 0, 'off: the page asks for pads no more');
    const stopped = await memory();
    await sleep(300);
    assert.ok((await memory()) === stopped, 'the Hand stands still once the gamepad is off');
    // Off and on again within one frame leaves one round of asking, not two.
    await page.evaluate(() => { window.standInPad.axes[0] = 0; });
    await page.evaluate(() => { const button = document.getElementById('gamepad'); button.click(); button.click(); button.click(); });
    const once = await polls();
    assert.ok(once > 0 && once < single * 1.5, 'one round of asking: ' + once + ' in 300 ms, against ' + single);
    await page.evaluate(() => document.getElementById('gamepad').click());
    await page.goto(site.server.url);
    await page.waitForFunction(() => window.quillory !== undefined);
    await page.evaluate(() => window.quillory.ready);
    assert.equal(await pressed(), 'false', 'off is kept');
    assert.equal(await polls(), 0, 'and the page does not ask for pads after a reload');
    await page.close();
  });
});

// The row of letters as the page shows it: whether it is visible, where,
// and which of the character set's glyphs stands inverse in its middle.
async function letterRowShown(page) {
  const font = Array.from(fs.readFileSync(path.join(paths.disk, 'qlchrset.fnt')));
  return page.evaluate((glyphs) => {
    const row = document.getElementById('letters');
    const rect = row.getBoundingClientRect();
    const picture = document.getElementById('screen').getBoundingClientRect();
    const data = row.getContext('2d').getImageData(0, 0, 320, 12).data;
    // The 8 x 8 cell at the middle (156..163, rows 2..9), lit where the
    // glyph is dark.
    const cell = [];
    for (let y = 0; y < 8; ++y) {
      let bits = 0;
      for (let x = 0; x < 8; ++x) if (data[((2 + y) * 320 + 156 + x) * 4] === 0) bits |= 0x80 >> x;
      cell.push(bits);
    }
    let chosenGlyph = null;
    for (let c = 0; c < 96; ++c) {
      if (cell.every((bits, y) => bits === glyphs[c * 8 + y])) chosenGlyph = String.fromCharCode(32 + c);
    }
    return { visible: !row.hidden && rect.height > 0, top: rect.top, pictureBottom: picture.bottom, chosenGlyph };
  }, font);
}

// --- The pointer.

// Clicks the page on the picture's pixel (x, y), wherever and however large
// the picture is shown: at its middle, or at the first or the last whole CSS
// pixel inside it across and down (`edge`: 'first' or 'last' for each);
// with `tap`, a touch.
async function clickPicture(page, x, y, { tap = false, edge = ['middle', 'middle'] } = {}) {
  const rect = await page.evaluate(() => {
    const { left, top, width, height } = document.getElementById('screen').getBoundingClientRect();
    return { left, top, width, height };
  });
  const inside = (start, size, count, at, where) => {
    const from = start + at * size / count;
    const to = start + (at + 1) * size / count;
    if (where === 'first') return Math.ceil(from + 0.01);
    if (where === 'last') return Math.floor(to - 0.01);
    return (from + to) / 2;
  };
  const cssX = inside(rect.left, rect.width, 320, x, edge[0]);
  const cssY = inside(rect.top, rect.height, 200, y, edge[1]);
  if (tap) await page.touchscreen.tap(cssX, cssY);
  else await page.mouse.click(cssX, cssY);
}

// Sizes the page shows the picture at: the 4:3 box as large as the room
// (its first), whole steps (F9), full screen (F11), and a phone's width.
const Layouts = [
  { name: 'the box as large as the room', viewport: [1700, 1400], keys: '' },
  { name: 'whole steps', viewport: [1100, 900], keys: 'F9' },
  { name: 'full screen', viewport: [1280, 800], keys: 'F11', fullScreen: true },
  { name: 'a phone, tapped', viewport: [390, 760], keys: '', tap: true },
];

describe('the pointer', () => {
  for (const layout of Layouts) {
    test('at ' + layout.name + ', a click lands on the picture\'s pixel and opens a section', async () => {
      const page = await openPage(site.browser, site.server.url);
      await page.setViewport({ width: layout.viewport[0], height: layout.viewport[1] });
      if (layout.keys) await pressKeys(page, layout.keys);
      await sleep(300);
      await expectMoment(page, 'the Guide\'s menu', 'guide', '');
      const size = await page.evaluate(() => document.getElementById('screen').getBoundingClientRect().width);
      // The Hand walks four pixels a step: each click is on the pixel where
      // a step begins or ends, at the pixel's edge on that side, so that a
      // click landing a pixel off in any direction walks the Hand a step
      // elsewhere. From (0, 144), (104, 124) is 26 steps across and 5 up,
      // 103 and 125 a step less; from there (147, 136) is 10 and 3, 148
      // and 135 a step more.
      let clicks = '';
      for (const [x, y, edge] of [[104, 124, ['first', 'last']], [147, 136, ['last', 'first']]]) {
        await clickPicture(page, x, y, { tap: layout.tap, edge });
        clicks += 'click:' + x + ',' + y + ' ';
        await expectMoment(page, 'the Hand at (' + x + ', ' + y + '), the picture ' + size + ' wide', 'guide', clicks);
      }
      await clickPicture(page, 250, 63, { tap: layout.tap });
      await expectMoment(page, 'the Credits', 'guide', clicks + 'click:250,63');
      const shown = await page.evaluate(() => ({
        fullScreen: document.fullscreenElement !== null,
        pad: !document.getElementById('pad').hidden,
        keysOffThePage: Array.from(document.querySelectorAll('#pad button')).map((key) => key.getBoundingClientRect())
          .filter((rect) => rect.left < 0 || rect.right > window.innerWidth).length,
      }));
      assert.equal(shown.fullScreen, Boolean(layout.fullScreen), 'full screen');
      // The first tap brought up the touch pad, which made the picture
      // smaller: the tap was taken where it came down.
      assert.equal(shown.pad, Boolean(layout.tap), 'the touch pad');
      assert.equal(shown.keysOffThePage, 0, 'every key of the touch pad is on the page');
      await page.close();
    });
  }

  test('a click chooses a star menu\'s choice; beside them it does nothing', async () => {
    const fixtures = path.join(paths.source, 'tests', 'fixtures', 'read_aloud');
    const { disk, server: stars, close } = await siteWith((folder) => {
      for (const name of fs.readdirSync(fixtures)) fs.copyFileSync(path.join(fixtures, name), path.join(folder, name));
    });
    try {
      const page = await openPage(site.browser, stars.url);
      await expectMoment(page, 'the Guide\'s menu', 'guide', '', [], disk);
      await play(page, ToPrograms + StartLanternway);
      await page.waitForFunction(() => window.quillory.program() === 'story', { timeout: 10000 });
      await sleep(300);
      await clickPicture(page, 10, 100);
      await sleep(300);
      await clickPicture(page, 290, 152);
      await expectMoment(page, 'the third star\'s page', 'story', 'click:10,100 click:290,152', [], disk);
      const first = headless('story', disk, 'click:10,100 click:290,152').log.filter((line) => / page /.test(line));
      assert.deepEqual(first.map((line) => line.split(' ').slice(1).join(' ')), ['page 1', 'page 3']);
      await page.close();
    } finally {
      close();
    }
  });
});
