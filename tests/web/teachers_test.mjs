// The page for parents and teachers. teachers.html in
// the site: the teachers' guide with the headings of docs/teachers.md, the
// story's map in parts, every page of the story in them by its number and
// first words, readable on the screen and each part on a printed page of its
// own at a size that can be read (the guard fails any request), the code book
// to print word for word what the story shows and speaks, a way back to the
// magazine, reached from the introduction's link; the single file, which
// travels alone, shows the same page inside itself and gives it the keys.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';

import { headless, paths, pressKeys, siteForTests } from './web_support.mjs';

const site = siteForTests();

// The headings of the teachers' guide, as its Markdown names them.
function guideHeadings() {
  const markdown = fs.readFileSync(path.join(paths.source, 'docs', 'teachers.md'), 'utf8');
  return markdown.split('\n').filter((line) => /^##? /.test(line)).map((line) => line.replace(/^#+ /, '')
    .replace(/[`*_]/g, ''));
}

// What the page shows of the teachers' page: its headings, the map, the
// code book's sheets as read aloud would say them (their title and lines).
async function teachersShown(page) {
  const map = await page.evaluate(mapShown);
  return { map, ...await page.evaluate(() => {
    const teachers = document.getElementById('teachers');
    const text = (element) => element.textContent.replace(/\s+/g, ' ').trim();

    const sheet = (id) => {
      const part = document.getElementById(id);
      return [part.querySelector('h3')].concat(Array.from(part.querySelectorAll('li'))).map(text).join(' ');
    };
    return {
      lang: document.documentElement.lang,
      visible: teachers.getBoundingClientRect().height > 0,
      title: text(teachers.querySelector('h1')),
      headings: Array.from(teachers.querySelectorAll('.guide h2, .guide h3')).map(text),
      codeBook: [sheet('sheet-code-book-1'), sheet('sheet-code-book-2')],
      schedule: sheet('sheet-train-schedule'),
      back: teachers.querySelector('.skip-link').href,
      worksheetBlanks: document.querySelectorAll('#sheet-cipher .template .blank').length,
    };
  }) };
}

// The map's parts as shown: each one's caption, the lines of its pictures'
// texts, and the size of the answers' labels (10 points as dot drew them)
// in CSS px as shown, and the part's height in CSS px. In a page's
// evaluate.
function mapShown() {
  return Array.from(document.querySelectorAll('#teachers .map-part')).map((part) => {
    const svg = part.querySelector('svg');
    const box = svg.getBoundingClientRect();
    const view = svg.viewBox.baseVal;
    return {
      caption: part.querySelector('figcaption').textContent,
      title: svg.querySelector('title').textContent,
      texts: Array.from(svg.querySelectorAll('text')).map((text) => text.textContent),
      labelPx: 10 * Math.min(box.width / view.width, box.height / view.height),
      height: box.height,
    };
  });
}

// Every page of the story on the map storycheck reads from the disk: its
// number and the first line of its title.
function storyPages() {
  const map = execFileSync(path.join(paths.bin, 'storycheck'), [paths.disk, '--map'], { encoding: 'utf8' });
  return Array.from(map.matchAll(/^ {2}p\w+ \[label="([^"\\]*)\\n((?:[^"\\]|\\[^n])*)/gm))
    .map(([, number, title]) => ({ number, title: title.replace(/\\(.)/g, '$1') }));
}

// Every page of the story is in one of the map's parts, its title under its
// number.
function assertEveryPageOnTheMap(map) {
  assert.ok(map.length >= 2, 'the map comes in parts');
  const pages = storyPages();
  assert.ok(pages.length >= 100);
  for (const { number, title } of pages) {
    const holding = map.filter((part) => part.texts.some((text, i) => text === number && part.texts[i + 1] === title));
    assert.equal(holding.length, 1, 'page ' + number + ' with "' + title + '" in one part');
  }
}

// Each part captioned with its title, its answers at 12 CSS px or more.
function assertReadableOnScreen(map) {
  for (const part of map) {
    assert.equal(part.caption, part.title);
    assert.ok(part.labelPx >= 12, part.caption + ': answers at ' + part.labelPx + ' px');
  }
}

// What the story says of its code book's two pages on the way to the ferry
// (the walkthrough opens it at page 97).
function spokenCodeBook() {
  const keys = fs.readFileSync(path.join(paths.source, 'tests', 'walkthroughs', 'separated.keys'), 'utf8');
  const run = headless('story', paths.disk, keys, ['--seed', '1850', '--read-aloud']);
  return run.log.map((line) => line.replace(/^\d+ /, '')).filter((line) => line.startsWith('speak Underground'))
    .map((line) => line.slice('speak '.length));
}

describe('the page for parents and teachers', () => {
  test('teachers.html holds the guide, the map and the story\'s own code book, and leads back', async () => {
    const page = await site.browser.newPage();
    await page.setViewport({ width: 1024, height: 768 });
    await page.goto(site.server.url + 'index.html');
    await page.waitForFunction(() => window.quillory !== undefined);
    await page.evaluate(() => document.getElementById('teachers-link').click());
    await page.waitForFunction(() => location.pathname.endsWith('/teachers.html') &&
      document.readyState === 'complete');
    const shown = await teachersShown(page);
    assert.equal(shown.lang, 'en');
    assert.equal(shown.title, 'For parents and teachers');
    assert.deepEqual(shown.headings, guideHeadings());
    assertEveryPageOnTheMap(shown.map);
    assertReadableOnScreen(shown.map);
    assert.deepEqual(shown.codeBook, spokenCodeBook());
    assert.match(shown.schedule, /^Train Schedule Wednesday--cave, 12 mi\. north of Trenton .* Friday--/);
    assert.equal(shown.worksheetBlanks, 4);
    assert.equal(shown.back, site.server.url + 'index.html');
    await page.close();
  });

  test('printed, each part of the map is a page of its own, at 8 points or more, and the sheets follow', async () => {
    const page = await site.browser.newPage();
    await page.goto(site.server.url + 'teachers.html');
    // A Letter page inside Chromium's margins (0.4 in each side), in CSS px.
    const paper = { width: 8.5, height: 11, margin: 0.4 };
    await page.setViewport({ width: Math.round((paper.width - 2 * paper.margin) * 96), height: 900 });
    await page.send('Emulation.setEmulatedMedia', { media: 'print' });
    const printed = await page.evaluate(mapShown);
    const pageHeight = (paper.height - 2 * paper.margin) * 96;
    for (const part of printed) {
      assert.ok(part.height <= pageHeight, part.caption + ' is ' + part.height + ' px tall');
      assert.ok(part.labelPx * 0.75 >= 8, part.caption + ': answers at ' + part.labelPx * 0.75 + ' pt');
    }
    const { data } = await page.send('Page.printToPDF', { paperWidth: paper.width, paperHeight: paper.height });
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quillory-print-'));
    const pdf = path.join(dir, 'teachers.pdf');
    fs.writeFileSync(pdf, Buffer.from(data, 'base64'));
    const sheets = execFileSync('pdftotext', ['-layout', pdf, '-'], { encoding: 'utf8' }).split('\f');
    fs.rmSync(dir, { recursive: true });
    // Each part's caption on a sheet of its own, with the part's last page
    // number on the same sheet: nothing of it went over to the next.
    const captions = printed.map((part) => sheets.findIndex((sheet) => sheet.includes(part.caption)));
    assert.ok(captions.every((at, i) => at >= 0 && (i === 0 || at === captions[i - 1] + 1)), captions.join());
    printed.forEach((part, i) => {
      const numbers = part.texts.filter((text) => /^\d+(\.\d+)?$/.test(text));
      assert.match(sheets[captions[i]], new RegExp('\\b' + numbers.at(-1).replace('.', '\\.') + '\\b'));
    });
    // The pages to print come last, one to a sheet.
    const last = sheets.filter((sheet) => sheet.trim()).slice(-4);
    assert.match(last[0], /Code Book/);
    assert.match(last[1], /Code Book/);
    assert.match(last[2], /Train Schedule/);
    assert.match(last[3], /Writing in code: a worksheet/);
    await page.close();
  });

  test('the single file shows the same page in place of the magazine, with the keys, and goes back', async () => {
    const page = await site.browser.newPage();
    await page.setViewport({ width: 390, height: 844 });
    await page.goto(pathToFileURL(path.join(paths.web, 'quillory.html')).href);
    await page.evaluate(() => window.quillory.ready);
    await page.evaluate(() => document.getElementById('teachers-link').click());
    await page.waitForFunction(() => document.body.classList.contains('teachers-shown'));
    const shown = await teachersShown(page);
    assert.ok(shown.visible, 'the teachers\' page is shown');
    assert.deepEqual(shown.headings, guideHeadings());
    assertEveryPageOnTheMap(shown.map);
    // On a phone the parts keep their size and scroll sideways.
    assertReadableOnScreen(shown.map);
    assert.equal(await page.evaluate(() => document.getElementById('magazine').getBoundingClientRect().height), 0);
    // Its contents' links keep it shown; keys typed meanwhile stay the page's.
    await page.evaluate(() => document.querySelector('#teachers nav a[href="#guide-sources"]').click());
    const before = await page.evaluate(() => Array.from(window.quillory.videoMemory()).join());
    await pressKeys(page, 'ENTER DOWN ENTER');
    assert.ok(await page.evaluate(() => document.body.classList.contains('teachers-shown')));
    assert.equal(await page.evaluate(() => Array.from(window.quillory.videoMemory()).join()), before);
    await page.evaluate(() => document.querySelector('#teachers .skip-link').click());
    await page.waitForFunction(() => !document.body.classList.contains('teachers-shown'));
    assert.ok(await page.evaluate(() => document.getElementById('screen').getBoundingClientRect().width > 0));
    await page.close();
  });
});
