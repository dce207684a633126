// The page for parents and teachers. teachers.html in
// the site: the teachers' guide with the headings of docs/teachers.md, the
// story's map loading (the guard fails any request that does), the code book
// to print word for word what the story shows and speaks, a way back to the
// magazine, reached from the introduction's link; the single file, which
// travels alone, shows the same page inside itself and gives it the keys.
import assert from 'node:assert/strict';
import fs from 'node:fs';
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
  return page.evaluate(() => {
    const teachers = document.getElementById('teachers');
    const text = (element) => element.textContent.replace(/\s+/g, ' ').trim();
    const map = document.getElementById('story-map');
    const sheet = (id) => {
      const part = document.getElementById(id);
      return [part.querySelector('h3')].concat(Array.from(part.querySelectorAll('li'))).map(text).join(' ');
    };
    return {
      lang: document.documentElement.lang,
      visible: teachers.getBoundingClientRect().height > 0,
      title: text(teachers.querySelector('h1')),
      headings: Array.from(teachers.querySelectorAll('.guide h2, .guide h3')).map(text),
      map: map.complete && map.naturalWidth > 0 && map.getBoundingClientRect().width > 0,
      codeBook: [sheet('sheet-code-book-1'), sheet('sheet-code-book-2')],
      schedule: sheet('sheet-train-schedule'),
      back: teachers.querySelector('.skip-link').href,
      worksheetBlanks: document.querySelectorAll('#sheet-cipher .template .blank').length,
    };
  });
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
    assert.ok(shown.map, 'the story map is shown');
    assert.deepEqual(shown.codeBook, spokenCodeBook());
    assert.match(shown.schedule, /^Train Schedule Wednesday--cave, 12 mi\. north of Trenton .* Friday--/);
    assert.equal(shown.worksheetBlanks, 4);
    assert.equal(shown.back, site.server.url + 'index.html');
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
    assert.ok(shown.map, 'the story map is shown from inside the file');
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
