// The page around the picture in a real browser (Debian's chromium,
// headless): the text layer a screen reader reads beside the headless
// runner's read-aloud text, the Tab order and the keys of the page's
// controls, the switches' marks, the introduction, and the picture as large
// as the room at a laptop's, a tablet's and a phone's sizes beside an
// introduction that can be read, checked by the page's geometry
// (screenshots kept in web-screens/ to look at).
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';

import { clickElement, expectMoment, headless, openPage, paths, pressKeys, siteForTests, sleep } from './web_support.mjs';

const site = siteForTests();

// The text read aloud would speak of the screen shown after `keys`: the
// headless runner's speech with read aloud on, since its last stop.
function screenSpeech(program, keys) {
  const lines = headless(program, paths.disk, keys + ' wait:1500', ['--read-aloud']).log;
  const said = [];
  for (const line of lines) {
    const event = line.match(/^\d+ (speak|hush)(?: (.*))?$/);
    if (!event) continue;
    if (event[1] === 'hush') said.length = 0;
    else said.push(event[2]);
  }
  return said;
}

async function textLayer(page) {
  return page.evaluate(() => Array.from(document.querySelectorAll('#text-layer p'), (p) => p.textContent));
}

// Waits for the text layer to hold `expected`; what it holds at the end.
async function waitForText(page, expected) {
  const deadline = Date.now() + 5000;
  let shown;
  do {
    shown = await textLayer(page);
    if (JSON.stringify(shown) === JSON.stringify(expected)) break;
    await sleep(50);
  } while (Date.now() < deadline);
  return shown;
}

describe('the text layer', () => {
  test('holds what read aloud says of each screen, with read aloud off', async () => {
    const page = await openPage(site.browser, site.server.url);
    const layer = await page.evaluate(() => {
      const element = document.getElementById('text-layer');
      const canvas = document.getElementById('screen');
      return { live: element.getAttribute('aria-live'), role: canvas.getAttribute('role'),
        label: canvas.getAttribute('aria-label'), hidden: canvas.getAttribute('aria-hidden') };
    });
    assert.equal(layer.live, 'polite');
    assert.equal(layer.role, 'img');
    assert.match(layer.label, /picture/);
    assert.equal(layer.hidden, null, 'the picture is not hidden from screen readers');

    await expectMoment(page, 'the Guide\'s menu', 'guide', '');
    const menu = screenSpeech('guide', '');
    assert.ok(menu.length > 0 && menu[0].startsWith('Point to what you want to do'));
    assert.deepEqual(await waitForText(page, menu), menu, 'the Guide\'s menu');
    assert.equal(await page.$eval('#read-aloud', (button) => button.getAttribute('aria-pressed')), 'false');

    await pressKeys(page, ToPrograms + StartLanternway);
    await expectMoment(page, 'Lanternway\'s first page', 'story', '');
    const first = screenSpeech('story', '');
    assert.deepEqual(await waitForText(page, first), first, 'a story page');
    await pressKeys(page, 'ENTER');
    await expectMoment(page, 'a question', 'story', 'ENTER');
    const question = screenSpeech('story', 'ENTER');
    assert.ok(question.at(-1).startsWith('Type Y or N'), question.at(-1));
    assert.deepEqual(await waitForText(page, question), question, 'a question');
    await page.close();
  });
});

describe('the text layer, a while on one screen', () => {
  test('goes on with what the Hand rests on, past the texts read aloud says again at F8, and keeps the screen\'s own', async () => {
    const page = await openPage(site.browser, site.server.url);
    await expectMoment(page, 'the Guide\'s menu', 'guide', '');
    // The Hand to LETTERS, then to CREDITS and back, resting at each.
    const toLetters = 'RIGHT '.repeat(60) + 'UP '.repeat(26);
    const between = 'DOWN '.repeat(5) + 'wait:500 ' + 'UP '.repeat(5) + 'wait:500 ';
    await pressKeys(page, toLetters, 5);
    await sleep(500);
    const rests = 16;
    for (let i = 0; i < rests; ++i) {
      await pressKeys(page, 'DOWN '.repeat(5), 5);
      await sleep(500);
      await pressKeys(page, 'UP '.repeat(5), 5);
      await sleep(500);
    }
    // The runner's speech: the menu's text, then each rest's, every one
    // said on the same screen; the layer keeps the first and the last 31.
    const said = headless('guide', paths.disk, toLetters + 'wait:500 ' + between.repeat(rests), ['--read-aloud']).log
      .map((line) => line.match(/^\d+ speak (.*)$/)).filter(Boolean).map((match) => match[1]);
    assert.equal(said.length, 2 + 2 * rests);
    assert.deepEqual(await waitForText(page, [said[0], ...said.slice(-31)]), [said[0], ...said.slice(-31)]);
    await page.close();
  });
});

// The Hand walked from (0, 144) to the Programs section, and there chosen.
function handWalk(x, y, toX, toY) {
  const keys = [];
  for (; x < toX; x += 4) keys.push('RIGHT');
  for (; y > toY; y -= 4) keys.push('UP');
  return keys.join(' ') + ' ';
}
const OnPrograms = handWalk(0, 144, 100, 40);
const ToPrograms = OnPrograms + 'ENTER ';
const StartLanternway = 'DOWN DOWN ENTER LEFT ENTER ';

// The page's controls as a reader with a keyboard meets them: every element
// Tab may stop at, shown, in the page's order.
function focusable() {
  const selector = 'a[href], button, input, select, textarea, [tabindex]';
  return Array.from(document.querySelectorAll(selector)).filter((element) => {
    const rect = element.getBoundingClientRect();
    return !element.disabled && element.tabIndex >= 0 && rect.width > 0 && rect.height > 0 &&
      getComputedStyle(element).visibility !== 'hidden';
  }).map((element) => element.id || element.outerHTML.slice(0, 60));
}

describe('the keyboard', () => {
  test('Tab reaches every control in the page\'s order, each with its focus shown, and leaves the magazine its keys', async () => {
    const page = await openPage(site.browser, site.server.url);
    await expectMoment(page, 'the Guide\'s menu', 'guide', '');
    const controls = await page.evaluate(focusable);
    for (const id of ['introduction-fold', 'teachers-link', 'screen', 'full-screen', 'picture-size', 'sound',
      'read-aloud', 'speech-rate', 'gamepad']) {
      assert.ok(controls.includes(id), id + ' can be reached: ' + controls.join(' '));
    }
    assert.equal(await page.evaluate(() => document.querySelectorAll('[tabindex]:not([tabindex="0"]):not([tabindex="-1"])').length), 0,
      'no order of its own');
    // From the page as it opens, Tab after Tab, until it comes round: past
    // the last control focus leaves the page for the browser's own, then
    // comes back to the first. The first Tab goes to the page's first
    // control, the introduction's, then on in the page's order.
    const met = [];
    for (let i = 0; i < 2 * controls.length + 2; ++i) {
      await page.keyboard.press('Tab');
      const seen = await page.evaluate(() => {
        const element = document.activeElement;
        if (element === document.body) return null;
        const style = getComputedStyle(element);
        return { id: element.id || element.outerHTML.slice(0, 60), ring: style.outlineStyle !== 'none' &&
          parseFloat(style.outlineWidth) >= 2, visible: element.matches(':focus-visible') };
      });
      if (!seen) continue;
      if (met.includes(seen.id)) break;
      met.push(seen.id);
      assert.ok(seen.ring && seen.visible, seen.id + ' shows its focus');
    }
    assert.deepEqual(met, controls, 'Tab goes through the controls in order, from the first');
    assert.deepEqual(controls.slice(0, 3), ['teachers-link', 'introduction-fold', 'screen'],
      'the introduction first, then the picture');
    assert.equal(await page.$eval('#introduction', (section) => section.hidden), false, 'Tab folds nothing');
    // ENTER on Start reading folds the introduction and gives the picture
    // the focus; Tab goes on from there to the controls.
    await page.evaluate(() => document.getElementById('introduction-fold').focus());
    await pressKeys(page, 'ENTER');
    assert.deepEqual(await page.evaluate(() => [document.getElementById('introduction').hidden, document.activeElement.id]),
      [true, 'screen']);
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'full-screen');
    await expectMoment(page, 'the Guide\'s menu, no key of the page\'s reaching it', 'guide', '');

    // The Hand on Programs; ENTER on a focused button presses it, and the
    // magazine does not take it as its own.
    await page.evaluate(() => document.getElementById('screen').focus());
    await pressKeys(page, OnPrograms);
    await page.evaluate(() => document.getElementById('sound').focus());
    await pressKeys(page, 'ENTER');
    assert.equal(await page.$eval('#sound', (button) => button.getAttribute('aria-pressed')), 'false');
    await pressKeys(page, 'SPACE');
    assert.equal(await page.$eval('#sound', (button) => [button.getAttribute('aria-pressed'), button.textContent].join()),
      'true,Sound F10', 'one label, its state pressed');
    await expectMoment(page, 'the Hand still on Programs', 'guide', OnPrograms);
    // Other keys reach the magazine wherever the focus is.
    await pressKeys(page, 'LEFT RIGHT');
    await page.evaluate(() => document.getElementById('screen').focus());
    await pressKeys(page, 'ENTER');
    await expectMoment(page, 'the Programs section', 'guide', OnPrograms + 'LEFT RIGHT ENTER');
    await page.close();
  });

  test('each control has its key, which the programs never see', async () => {
    const page = await openPage(site.browser, site.server.url);
    await page.setViewport({ width: 1366, height: 768 });
    await expectMoment(page, 'the Guide\'s menu', 'guide', '');
    const shown = () => page.evaluate(() => ({
      speed: document.querySelector('#speech-rate .label').textContent,
      readAloud: document.getElementById('read-aloud').getAttribute('aria-pressed'),
      gamepad: document.getElementById('gamepad').getAttribute('aria-pressed'),
      introduction: !document.getElementById('introduction').hidden,
      width: document.getElementById('screen').getBoundingClientRect().width,
    }));
    const before = await shown();
    assert.equal(before.introduction, true);
    await page.keyboard.down('Shift');
    await page.keyboard.press('F8');
    await page.keyboard.press('F9');
    await page.keyboard.press('F11');
    await page.keyboard.up('Shift');
    let now = await shown();
    assert.equal(now.speed, 'Speed: slower', 'Shift+F8: the speed');
    assert.equal(now.readAloud, 'false', 'Shift+F8 is not F8 to the program');
    assert.equal(now.introduction, false, 'Shift+F9: the introduction folds');
    assert.equal(now.gamepad, 'true', 'Shift+F11: the gamepad asked for');
    const wide = now.width;
    await pressKeys(page, 'F9');
    now = await shown();
    assert.ok(now.width < wide, 'F9: whole steps, ' + now.width + ' beside ' + wide);
    assert.equal(now.width % 320, 0);
    await page.evaluate(() => document.getElementById('picture-size').click());
    assert.equal((await shown()).width, wide, 'the Picture size button does what F9 does');
    // Shift+F7: the focus to the reader's place, opened first where it folds.
    for (const [width, height] of [[1366, 768], [390, 844]]) {
      await page.setViewport({ width, height });
      await page.evaluate(() => document.getElementById('screen').focus());
      await page.keyboard.down('Shift');
      await page.keyboard.press('F7');
      await page.keyboard.up('Shift');
      const place = await page.evaluate(() => ({
        focused: document.activeElement.id,
        expanded: document.getElementById('my-place').getAttribute('aria-expanded'),
      }));
      assert.equal(place.focused, 'bookmark', 'Shift+F7 at ' + width + ': the place\'s first part has the focus');
      if (width < 600) assert.equal(place.expanded, 'true', 'Shift+F7 opens My place on a phone');
    }
    await expectMoment(page, 'the Guide\'s menu, unchanged', 'guide', '');
    await page.close();
  });
});

// --- The switches: their state shown by a mark, not by a colour.

// The relative luminance of a CSS rgb() colour, and the contrast of two.
function luminance(colour) {
  const [r, g, b] = colour.match(/[\d.]+/g).slice(0, 3).map((value) => {
    const c = Number(value) / 255;
    return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  });
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}
function contrast(a, b) {
  const [light, dark] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (light + 0.05) / (dark + 0.05);
}

// What a control looks like: its colours, and its mark's.
function looks(id) {
  const button = document.getElementById(id);
  const style = getComputedStyle(button);
  const mark = getComputedStyle(button, '::before');
  return { color: style.color, border: style.borderTopColor, background: style.backgroundColor,
    mark: { width: parseFloat(mark.width), edge: mark.borderTopColor, edgeWidth: parseFloat(mark.borderTopWidth),
      fill: mark.backgroundColor, tick: mark.content, tickColour: mark.color } };
}

// The name and the pressed state a screen reader is given for `id`.
async function accessible(page, id) {
  const { root } = await page.send('DOM.getDocument', { depth: 0 });
  const { nodeId } = await page.send('DOM.querySelector', { nodeId: root.nodeId, selector: '#' + id });
  const { nodes } = await page.send('Accessibility.getPartialAXTree', { nodeId, fetchRelatives: false });
  const pressed = nodes[0].properties?.find((property) => property.name === 'pressed')?.value.value;
  return { name: nodes[0].name.value.trim(), pressed };
}

describe('the switches', () => {
  test('show on and off by a mark of their own, in the colours of every control, their names unchanged', async () => {
    const page = await openPage(site.browser, site.server.url);
    await expectMoment(page, 'the Guide\'s menu', 'guide', '');
    const plain = await page.evaluate(looks, 'full-screen');
    const Switches = [['sound', 'Sound', true], ['read-aloud', 'Read aloud', false], ['bookmark', 'Bookmark', true],
      ['gamepad', 'Gamepad', false]];
    const marks = {};
    for (const [id, name, on] of Switches) {
      for (const pressed of [on, !on]) {
        if (pressed !== on) await page.evaluate((which) => document.getElementById(which).click(), id);
        const what = id + (pressed ? ' on' : ' off');
        assert.deepEqual(await accessible(page, id), { name, pressed: String(pressed) }, what + ': its name and state');
        const shown = await page.evaluate(looks, id);
        // Neither state highlighted: both in the colours of a control that
        // is no switch.
        assert.deepEqual([shown.color, shown.border, shown.background], [plain.color, plain.border, plain.background],
          what + ' looks like any other control but for its mark');
        assert.ok(contrast(shown.color, shown.background) >= 4.5, what + ': its label\'s contrast');
        assert.ok(shown.mark.width >= 10 && shown.mark.edgeWidth >= 2, what + ': a mark to be seen');
        assert.ok(contrast(shown.mark.edge, shown.background) >= 3, what + ': its mark\'s contrast');
        if (pressed) {
          assert.ok(contrast(shown.mark.fill, shown.background) >= 3, what + ': the tick\'s box filled');
          assert.ok(contrast(shown.mark.tickColour, shown.mark.fill) >= 4.5, what + ': the tick on its box');
        }
        marks[what] = shown.mark;
      }
      assert.notDeepEqual(marks[id + ' on'], marks[id + ' off'], id + ': on and off look apart');
    }
    assert.deepEqual(marks['sound on'], marks['bookmark on'], 'every switch marks on alike');
    assert.deepEqual(marks['sound off'], marks['read-aloud off'], 'and off');
    await page.close();
  });
});

describe('the introduction', () => {
  test('its Start reading is in sight at every size, and a tap on it folds it', async () => {
    for (const size of Sizes) {
      const page = await openPage(site.browser, site.server.url, { deviceScaleFactor: 1, ...size });
      // What is seen at the button's middle is the button: not scrolled out
      // of the introduction's box, nor under anything else.
      const middle = await page.evaluate(() => {
        const { left, top, width, height } = document.getElementById('introduction-fold').getBoundingClientRect();
        const x = left + width / 2;
        const y = top + height / 2;
        return { x, y, seen: document.elementFromPoint(x, y)?.id };
      });
      const name = size.width + 'x' + size.height;
      assert.equal(middle.seen, 'introduction-fold', name + ': Start reading is seen');
      // The words fade out over it exactly where the box holds more than it
      // shows, and no more once it is scrolled to its end.
      const more = await page.evaluate(() => {
        const box = document.getElementById('introduction');
        return { scrolls: box.scrollHeight > box.clientHeight + 1, marked: box.classList.contains('more-below') };
      });
      assert.equal(more.marked, more.scrolls, name + ': the fade marks more below where there is more');
      if (more.scrolls) {
        await page.evaluate(() => { const box = document.getElementById('introduction'); box.scrollTop = box.scrollHeight; });
        await page.waitForFunction(() => !document.getElementById('introduction').classList.contains('more-below'),
          { timeout: 2000 });
      }
      if (size.hasTouch) await page.touchscreen.tap(middle.x, middle.y);
      else await page.mouse.click(middle.x, middle.y);
      await page.waitForFunction(() => document.getElementById('introduction').hidden, { timeout: 2000 });
      await page.close();
    }
  });

  test('a tap on the pad folds it, and the tap presses nothing that comes under the finger', async () => {
    const page = await openPage(site.browser, site.server.url, { width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
    const keys = await page.evaluate(() => {
      window.keysSeen = [];
      document.addEventListener('keydown', (event) => window.keysSeen.push(event.key));
      const { left, top, width, height } = document.querySelector('#pad .right').getBoundingClientRect();
      return { x: left + width / 2, y: top + height / 2 };
    });
    await page.touchscreen.tap(keys.x, keys.y);
    await sleep(300);
    const after = await page.evaluate(() => ({
      folded: document.getElementById('introduction').hidden, keys: window.keysSeen }));
    assert.equal(after.folded, true, 'the introduction is folded after the tap');
    assert.deepEqual(after.keys, ['ArrowRight'], 'the tap typed its one key');
    await page.close();
  });
  test('says what the magazine is, folds once the reader starts, and opens again', async () => {
    const readme = fs.readFileSync(path.join(paths.source, 'README.md'), 'utf8');
    const note = readme.match(/\*\*What the story is about\.\*\* (Lanternway[\s\S]*?no violence is shown or told\.)/)[1]
      .replace(/\s+/g, ' ');
    const page = await openPage(site.browser, site.server.url);
    const text = (await page.$eval('#introduction', (section) => section.textContent)).replace(/\s+/g, ' ');
    for (const words of ['Quillory', 'Lanternway', '9 to 12', '20 to 40 minutes', note, 'tap', 'Read aloud', 'gamepad']) {
      assert.ok(text.includes(words), 'the introduction says ' + words);
    }
    assert.equal(await page.$eval('#teachers-link', (link) => link.getAttribute('href')), 'teachers.html');
    // Not over the picture.
    const apart = await page.evaluate(() => {
      const a = document.getElementById('introduction').getBoundingClientRect();
      const b = document.getElementById('screen').getBoundingClientRect();
      return a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
    });
    assert.ok(apart, 'the introduction is beside or above the picture');

    await pressKeys(page, 'RIGHT');
    assert.equal(await page.$eval('#introduction', (section) => section.hidden), true, 'a key folds it');
    assert.equal(await page.$eval('#about', (button) => button.hidden), false);
    // Folded for the rest of the visit.
    await page.goto(site.server.url);
    await page.waitForFunction(() => window.quillory !== undefined);
    assert.equal(await page.$eval('#introduction', (section) => section.hidden), true, 'still folded');
    // Folded, the first Tab goes to the picture.
    await page.evaluate(() => window.quillory.ready);
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'screen', 'the first Tab, folded');
    await page.evaluate(() => document.getElementById('about').click());
    assert.equal(await page.$eval('#introduction', (section) => section.hidden), false, 'About opens it');
    await page.close();
  });
});

// --- The picture as large as the room.

// The page's parts as laid out: the picture's box, and the box of every
// other part shown (the leaves of the page: its controls, the
// introduction's paragraphs, the row of letters), with the one that scrolls
// each lies in, if any.
function layoutShown() {
  const box = (element) => {
    const { left, top, right, bottom } = element.getBoundingClientRect();
    return { left, top, right, bottom };
  };
  const scroller = (element) => {
    for (let parent = element.parentElement; parent; parent = parent.parentElement) {
      if (/(auto|scroll)/.test(getComputedStyle(parent).overflowY) && parent.scrollHeight > parent.clientHeight) {
        return parent;
      }
    }
    return null;
  };
  // A part in a box that scrolls is seen as that box, which must be whole.
  const parts = new Map();
  for (const element of document.querySelectorAll('button, input, a, canvas, p, h1, h2, li')) {
    const { width, height } = element.getBoundingClientRect();
    if (element.id === 'screen' || element.closest('#text-layer, [hidden]') || width <= 1 || height <= 1 ||
      element.parentElement.closest('button, p, li, a')) continue;
    const scrolling = scroller(element);
    const shown = scrolling || element;
    parts.set(shown, { name: shown.id || shown.textContent.slice(0, 20), box: box(shown),
      introduction: shown.closest('#introduction') !== null });
  }
  return { width: document.documentElement.clientWidth, height: document.documentElement.clientHeight,
    scrollWidth: document.documentElement.scrollWidth, scrollHeight: document.documentElement.scrollHeight,
    picture: box(document.getElementById('screen')), parts: Array.from(parts.values()) };
}

const overlaps = (a, b) => a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 &&
  b.top < a.bottom - 0.5;

// The width of the widest 4:3 box in the page that meets none of `boxes`:
// each of its sides on the page's edge or on an edge of one of them.
function widestFreeBox(width, height, boxes) {
  const lefts = [0, ...boxes.map((b) => b.right)];
  const rights = [width, ...boxes.map((b) => b.left)];
  const tops = [0, ...boxes.map((b) => b.bottom)];
  const bottoms = [height, ...boxes.map((b) => b.top)];
  let best = 0;
  for (const left of lefts) {
    for (const right of rights) {
      if (right - left <= best) continue;
      for (const top of tops) {
        for (const bottom of bottoms) {
          const across = Math.min(right - left, (bottom - top) * 4 / 3);
          if (across <= best) continue;
          const free = { left, right, top, bottom };
          if (!boxes.some((b) => overlaps(b, free))) best = across;
        }
      }
    }
  }
  return best;
}

const Sizes = [
  { width: 1366, height: 768 },
  { width: 1024, height: 768 },
  { width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true },
  { width: 844, height: 390, deviceScaleFactor: 3, hasTouch: true, isMobile: true },
  // A small phone: the open introduction has no room over the pad, which
  // comes once it folds, and the picture keeps nine tenths of the width.
  { width: 360, height: 640, deviceScaleFactor: 2, hasTouch: true, isMobile: true, padWaits: true, widthKept: 0.9 },
];

// The open introduction as read: the lines of its text seen above Start
// reading, and its letters across.
function introductionShown() {
  const box = document.getElementById('introduction');
  const style = getComputedStyle(box);
  const letter = document.createElement('span');
  letter.textContent = 'M'.repeat(10);
  box.querySelector('p').append(letter);
  const letterWidth = letter.getBoundingClientRect().width / 10;
  letter.remove();
  const lineHeight = parseFloat(getComputedStyle(box.querySelector('p')).lineHeight);
  const top = box.getBoundingClientRect().top + parseFloat(style.paddingTop);
  const foot = document.getElementById('introduction-foot').getBoundingClientRect().top;
  const across = box.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
  return { lines: (foot - top) / lineHeight, letters: across / letterWidth };
}

// What a reader must see of the open introduction: ten lines of some 24
// letters; and where it takes room from the picture, no more than it needs
// (its box 16 lines tall or 32 letters wide at most).
const ReadLines = 10;
const ReadLetters = 24;

// The states of the page looked at: the introduction open and folded, and
// on a small page, where the place's parts fold under My place, My place
// opened with the introduction still open.
const States = [
  { name: 'the introduction open', open: true },
  { name: 'the introduction folded', open: false },
  { name: 'My place opened', open: true, myPlace: true },
];
const small = (size) => size.width <= 600 || size.height <= 500;

describe('the picture as large as the room', () => {
  for (const size of Sizes) {
    for (const state of States.filter((state) => !state.myPlace || small(size))) {
      const name = size.width + 'x' + size.height + ', ' + state.name;
      test('at ' + name + ', the picture fills its room and nothing is cut or overlaps', async () => {
        const page = await openPage(site.browser, site.server.url, { deviceScaleFactor: 1, ...size });
        const keeping = () => page.evaluate(() => ['my-place', 'kept-line', 'bookmark', 'my-code', 'resume-code']
          .map((id) => document.getElementById(id).getBoundingClientRect().height > 0));
        // The place's parts: shown, or on a small page folded under My place.
        assert.deepEqual(await keeping(), small(size) ? [true, false, false, false, false] : [false, true, true, true, true]);
        if (!state.open) await page.evaluate(() => document.getElementById('introduction-fold').click());
        if (state.myPlace) {
          await clickElement(page, 'my-place');
          assert.deepEqual(await keeping(), [true, true, true, true, true], 'My place shows the place\'s parts');
          assert.equal(await page.$eval('#my-place', (button) => button.getAttribute('aria-expanded')), 'true');
        }
        await expectMoment(page, 'the Guide\'s menu', 'guide', '');
        await sleep(300);
        const folder = path.resolve('web-screens');
        fs.mkdirSync(folder, { recursive: true });
        await page.screenshot({ path: path.join(folder, name.replace(/\W+/g, '-') + '.png') });
        const shown = await page.evaluate(layoutShown);

        const picture = shown.picture;
        const across = picture.right - picture.left;
        assert.ok(Math.abs((picture.bottom - picture.top) * 4 / 3 - across) < 1, 'the picture keeps 4:3');
        assert.equal(shown.scrollWidth, shown.width, 'nothing sticks out across');
        assert.equal(shown.scrollHeight, shown.height, 'nothing sticks out down');
        const inside = (b, within) => b.left >= within.left - 0.5 && b.right <= within.right + 0.5 &&
          b.top >= within.top - 0.5 && b.bottom <= within.bottom + 0.5;
        const page_ = { left: 0, top: 0, right: shown.width, bottom: shown.height };
        assert.ok(inside(picture, page_), 'the picture is whole on the page');
        const parts = shown.parts;
        for (const part of parts) {
          assert.ok(inside(part.box, page_), part.name + ' is whole on the page');
          assert.ok(!overlaps(part.box, picture), part.name + ' is off the picture');
        }
        for (let i = 0; i < parts.length; ++i) {
          for (let j = i + 1; j < parts.length; ++j) {
            assert.ok(!overlaps(parts[i].box, parts[j].box), parts[i].name + ' and ' + parts[j].name + ' overlap');
          }
        }
        // The widest 4:3 box beside the page's other parts.
        const room = widestFreeBox(shown.width, shown.height, parts.map((part) => part.box));
        assert.ok(across >= 0.9 * room, 'the picture ' + across + ' wide, the room ' + room);
        // And beside its controls alone, the introduction aside.
        const controlsRoom = widestFreeBox(shown.width, shown.height,
          parts.filter((part) => !part.introduction).map((part) => part.box));
        console.log('# ' + name + ': picture ' + across.toFixed(1) + ' of ' + room.toFixed(1) + ' (' +
          (100 * across / room).toFixed(1) + '%), of ' + controlsRoom.toFixed(1) + ' beside the controls alone');
        // (On a small phone, My place opened takes from the introduction's
        // room too, and the picture keeps its own.)
        if (state.open && !(state.myPlace && size.padWaits)) {
          const read = await page.evaluate(introductionShown);
          console.log('# ' + name + ': the introduction shows ' + read.lines.toFixed(1) + ' lines of ' +
            read.letters.toFixed(1) + ' letters');
          assert.ok(read.lines >= ReadLines && read.letters >= ReadLetters,
            'the introduction can be read: ' + JSON.stringify(read));
          if (across < 0.9 * controlsRoom) {
            assert.ok(read.lines <= 16 || read.letters <= 32, 'the introduction takes from the picture only what it needs: ' +
              JSON.stringify(read));
          }
        }
        // A phone held upright: the picture fills its width, but for the
        // margin of its focus ring (nine tenths of it at least on a small
        // phone while the introduction is open).
        if (size.hasTouch && size.width < size.height && !state.myPlace) {
          const kept = state.open ? size.widthKept ?? 1 : 1;
          assert.ok(across >= kept * (shown.width - 8) - 1, 'the picture fills the phone\'s width: ' + across);
        }
        const padShown = await page.$eval('#pad', (element) => element.getBoundingClientRect().height > 0);
        if (!state.myPlace) {
          assert.equal(padShown, size.hasTouch === true && !(size.padWaits && state.open), 'the pad is shown');
        }
        if (padShown) {
          const keys = await page.evaluate(() => Object.fromEntries(Array.from(document.querySelectorAll('#pad button'),
            (key) => [key.dataset.key, key.getBoundingClientRect().toJSON()])));
          for (const [key, rect] of Object.entries(keys)) {
            assert.ok(rect.width >= 44 && rect.height >= 44, key + ' is ' + rect.width + ' x ' + rect.height);
          }
          const middle = (r) => [(r.left + r.right) / 2, (r.top + r.bottom) / 2];
          const [upX, upY] = middle(keys.ArrowUp);
          const [downX, downY] = middle(keys.ArrowDown);
          const [leftX, leftY] = middle(keys.ArrowLeft);
          const [rightX, rightY] = middle(keys.ArrowRight);
          assert.ok(Math.abs(upX - downX) < 1 && Math.abs(leftY - rightY) < 1 && upY < leftY && leftY < downY &&
            leftX < upX && upX < rightX, 'the arrows form a cross');
          for (const key of ['Enter', 'Escape', 'y', 'n', '?']) {
            assert.ok(keys[key].left >= keys.ArrowRight.right, key + ' is beside the cross');
          }
        }
        await page.close();
      });
    }
  }
});

// A tap of a finger at the middle of the page's element with that id.
async function tapElement(page, id) {
  const { x, y } = await page.$eval('#' + id, (element) => {
    const rect = element.getBoundingClientRect();
    return { x: rect.left + rect.width / 2, y: rect.top + rect.height / 2 };
  });
  await page.touchscreen.tap(x, y);
  await sleep(200);
}

// A finger has no keys but the pad's, and no Escape to leave full screen.
describe('full screen on a touch screen', () => {
  for (const size of Sizes.filter((size) => size.hasTouch && !size.padWaits)) {
    test('at ' + size.width + 'x' + size.height + ', keeps the pad and the controls beside the picture, and is left at a tap', async () => {
      const page = await openPage(site.browser, site.server.url, size);
      await tapElement(page, 'introduction-fold');
      await sleep(300);
      await tapElement(page, 'full-screen');
      await page.waitForFunction(() => document.fullscreenElement !== null);
      await sleep(300);
      const shown = await page.evaluate(layoutShown);
      const names = shown.parts.map((part) => part.name);
      const keys = await page.evaluate(() => Array.from(document.querySelectorAll('#pad button'),
        (key) => key.getBoundingClientRect().height));
      assert.ok(keys.length === 9 && keys.every((height) => height >= 44), 'the pad\'s keys are shown: ' + keys.join(', '));
      assert.ok(names.includes('full-screen'), 'Full screen is there to leave it: ' + names.join(', '));
      assert.ok(!names.includes('introduction-title') && !names.includes('my-place'), 'only the pad and the controls');
      const page_ = { left: 0, top: 0, right: shown.width, bottom: shown.height };
      for (const part of shown.parts) {
        assert.ok(part.box.left >= -0.5 && part.box.right <= page_.right + 0.5 && part.box.top >= -0.5 &&
          part.box.bottom <= page_.bottom + 0.5, part.name + ' is whole on the screen');
        assert.ok(!overlaps(part.box, shown.picture), part.name + ' is off the picture');
      }
      const across = shown.picture.right - shown.picture.left;
      const room = widestFreeBox(shown.width, shown.height, shown.parts.map((part) => part.box));
      assert.ok(across >= 0.9 * room, 'the picture ' + across + ' wide, the room ' + room);
      await tapElement(page, 'full-screen');
      await page.waitForFunction(() => document.fullscreenElement === null);
      await page.close();
    });
  }
});

// On a phone the place's parts, a code shown and a message about a wrong
// code make the side taller than the room under (or beside) the picture.
describe('the place\'s parts opened on a phone', () => {
  const phones = [Sizes.find((size) => size.padWaits), Sizes.find((size) => size.hasTouch && size.width > size.height)];
  for (const size of phones) {
    test('at ' + size.width + 'x' + size.height + ', a wrong code is said in sight, and the picture keeps its room', async () => {
      const page = await openPage(site.browser, site.server.url, size);
      await tapElement(page, 'introduction-fold');
      const folded = await page.$eval('#screen', (canvas) => canvas.getBoundingClientRect().width);
      await tapElement(page, 'my-place');
      await tapElement(page, 'my-code');
      await tapElement(page, 'resume-code');
      await page.send('Input.insertText', { text: 'K7QM-3XTR-WQ' });
      await pressKeys(page, 'ENTER');
      await page.waitForFunction(() => document.getElementById('resume-message').textContent !== '');
      await sleep(300);
      const shown = await page.evaluate(() => {
        const box = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
        return { message: box('resume-message'), side: box('side'), picture: box('screen'),
          width: document.documentElement.clientWidth, height: document.documentElement.clientHeight };
      });
      const within = (b, w) => b.left >= w.left - 0.5 && b.right <= w.right + 0.5 && b.top >= w.top - 0.5 &&
        b.bottom <= w.bottom + 0.5;
      const screen = { left: 0, top: 0, right: shown.width, bottom: shown.height };
      assert.ok(within(shown.message, screen) && within(shown.message, shown.side), 'the message is in sight: ' +
        JSON.stringify(shown.message));
      assert.ok(within(shown.side, screen) && within(shown.picture, screen), 'the side and the picture are whole on the page');
      assert.ok(!overlaps(shown.side, shown.picture), 'the side is off the picture');
      const across = shown.picture.right - shown.picture.left;
      assert.ok(across >= 0.9 * folded - 1, 'the picture ' + across + ' wide, folded ' + folded);
      await page.close();
    });
  }
});
