// What the reader is told when part of the magazine does not arrive: the
// site's disk.bin missing, empty, garbage, with a list that is not one, or
// cut short where the letters are; a program's code missing; the site's
// page opened from a folder; the single file's disk damaged. Each is said
// in words on the page itself (not on the canvas, which needs the disk's
// letters), at a phone's size, naming the file and what to do, with Try
// again where trying again can help, and trying again works once the file
// is back.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';

import { expectMoment, planFailures, pressKeys, siteForTests, siteWith } from './web_support.mjs';

const site = siteForTests();

const Phone = { width: 390, height: 760 };
const CheckConnection = 'Check the connection, then press Try again.';

// disk.bin's list of files and where each file's bytes begin.
function bundleParts(bundle) {
  const end = bundle.indexOf(10);
  const list = JSON.parse(bundle.subarray(0, end).toString('utf8'));
  let at = end + 1;
  return list.map(([name, size]) => {
    const part = { name, size, at };
    at += size;
    return part;
  });
}

// The page's panel of what went wrong, once shown: its words, whether it
// offers Try again, and whether all of it is on the page.
async function troubleShown(page) {
  await page.waitForFunction(() => {
    const panel = document.getElementById('trouble');
    return panel && !panel.hidden;
  }, { timeout: 15000 });
  return page.evaluate(() => {
    const panel = document.getElementById('trouble');
    const button = document.getElementById('try-again');
    const inside = (rect) => rect.width > 0 && rect.left >= 0 && rect.top >= 0 && rect.right <= innerWidth &&
      rect.bottom <= innerHeight;
    return {
      text: panel.innerText.replace(/\s+/g, ' ').trim(),
      tryAgain: !button.hidden,
      onThePage: Array.from(panel.querySelectorAll('p, button:not([hidden])'))
        .every((part) => inside(part.getBoundingClientRect())),
      overflow: document.documentElement.scrollWidth - innerWidth,
    };
  });
}

async function openPhone(url, plan) {
  const page = await site.browser.newPage();
  if (plan) planFailures(page, plan);
  await page.setViewport(Phone);
  await page.goto(url);
  return page;
}

// Clicks the Try again button as the reader's finger does.
async function pressTryAgain(page) {
  const { x, y } = await page.evaluate(() => {
    const rect = document.getElementById('try-again').getBoundingClientRect();
    return { x: rect.left + rect.width / 2, y: rect.top + rect.height / 2 };
  });
  await page.mouse.click(x, y);
}

// Expects the panel shown, with `words`, all of it on the page, and Try
// again offered or not.
async function expectTrouble(page, name, words, tryAgain) {
  const shown = await troubleShown(page);
  for (const word of words) assert.ok(shown.text.includes(word), name + ': "' + word + '" in "' + shown.text + '"');
  assert.ok(shown.onThePage, name + ': the panel is on the page at a phone\'s size');
  assert.equal(shown.overflow, 0, name + ': nothing sticks out of the page');
  assert.equal(shown.tryAgain, tryAgain, name + ': Try again ' + (tryAgain ? 'is' : 'is not') + ' offered');
}

// Runs `body` with a site whose files `changeSite(folder)` changed, and
// removes the site after it.
async function withSite(changeSite, body) {
  const changed = await siteWith(() => {}, changeSite);
  try {
    await body(changed);
  } finally {
    changed.close();
  }
}

// Ways disk.bin comes damaged, each changing the site's copy.
const DamagedDisks = [
  // The site answers the range of the first part of an empty file 416.
  {
    name: 'empty', words: ['disk.bin', 'arrived damaged', 'it is empty'], damage: () => Buffer.alloc(0),
    requests: [/\/disk\.bin$/],
  },
  {
    name: 'a web page in its place', words: ['disk.bin', 'arrived damaged', 'its list of files cannot be read'],
    damage: () => Buffer.from('<!DOCTYPE html>\n<p>Welcome to our school\'s web site</p>\n'),
  },
  {
    name: 'a list whose entries are not names and sizes',
    words: ['disk.bin', 'entry 2 of its list of files is not a file\'s name and size'],
    damage: (bundle) => Buffer.concat([Buffer.from('[["qlchrset.fnt", 768], 5]\n'), bundle.subarray(bundle.indexOf(10) + 1)]),
  },
  {
    name: 'a disk without the letters', words: ['disk.bin', 'arrived damaged', 'it lacks qlchrset.fnt'],
    damage: (bundle) => {
      const kept = bundleParts(bundle).filter((part) => part.name !== 'qlchrset.fnt');
      return Buffer.concat([Buffer.from(JSON.stringify(kept.map(({ name, size }) => [name, size])) + '\n')]
        .concat(kept.map(({ at, size }) => bundle.subarray(at, at + size))));
    },
  },
  {
    name: 'cut short inside the letters', words: ['disk.bin', 'arrived damaged', 'qlchrset.fnt', 'cut short'],
    damage: (bundle) => {
      const font = bundleParts(bundle).find((part) => part.name === 'qlchrset.fnt');
      return bundle.subarray(0, font.at + (font.size >> 1));
    },
  },
];

describe('the site\'s disk', () => {
  test('missing: the page says disk.bin did not arrive, and Try again opens the magazine once it is back', async () => {
    await withSite((folder) => fs.renameSync(path.join(folder, 'disk.bin'), path.join(folder, 'disk.bin.away')),
      async ({ disk, site: folder, server }) => {
        const page = await openPhone(server.url, { requests: [/\/disk\.bin$/] });
        await expectTrouble(page, 'disk.bin missing', ['disk.bin', 'did not arrive', '404', CheckConnection], true);
        fs.renameSync(path.join(folder, 'disk.bin.away'), path.join(folder, 'disk.bin'));
        await pressTryAgain(page);
        await expectMoment(page, 'the Guide\'s menu after Try again', 'guide', '', [], disk);
        assert.ok(await page.$eval('#trouble', (panel) => panel.hidden), 'the panel has gone');
        await page.close();
      });
  });

  for (const damaged of DamagedDisks) {
    test(damaged.name + ': the page says what is wrong with disk.bin and offers Try again', async () => {
      await withSite((folder) => {
        const file = path.join(folder, 'disk.bin');
        fs.writeFileSync(file, damaged.damage(fs.readFileSync(file)));
      }, async ({ server }) => {
        const page = await openPhone(server.url, { requests: damaged.requests });
        await expectTrouble(page, damaged.name, damaged.words.concat([CheckConnection]), true);
        await page.close();
      });
    });
  }
});

describe('the site\'s code', () => {
  test('story.wasm missing: choosing Lanternway says so, and Try again starts it once it is back', async () => {
    await withSite((folder) => fs.renameSync(path.join(folder, 'story.wasm'), path.join(folder, 'story.wasm.away')),
      async ({ disk, site: folder, server }) => {
        const page = await openPhone(server.url, { requests: [/\/story\.wasm$/] });
        await page.waitForFunction(() => window.quillory !== undefined);
        await expectMoment(page, 'the Guide\'s menu', 'guide', '', [], disk);
        // To the Programs section with the Hand, then Lanternway.
        const asked = () => server.answers.filter((answer) => answer.path === '/story.wasm').length;
        const before = asked();
        await pressKeys(page, 'RIGHT '.repeat(25) + 'UP '.repeat(26) + 'ENTER DOWN DOWN ENTER LEFT ENTER');
        await expectTrouble(page, 'story.wasm missing',
          ['Lanternway could not be loaded', 'story.wasm', 'did not arrive', '404', CheckConnection], true);
        assert.equal(asked() - before, 1, 'story.wasm asked for once when Lanternway is chosen');
        assert.equal(await page.evaluate(() => document.getElementById('text-layer').textContent), '',
          'the text layer still tells of the Guide\'s screen the panel covers');
        fs.renameSync(path.join(folder, 'story.wasm.away'), path.join(folder, 'story.wasm'));
        await pressTryAgain(page);
        await expectMoment(page, 'Lanternway\'s first page after Try again', 'story', '', [], disk);
        assert.equal(asked() - before, 2, 'story.wasm asked for once more at Try again');
        await page.close();
      });
  });

  // A file missing, what the page says, and the request it plans to fail.
  const Missing = [
    ['guide.js', ['The Guide could not be loaded', 'guide.js', 'did not arrive', CheckConnection], /\/guide\.js$/],
    ['scripts/quillory.js', ['its scripts did not arrive', CheckConnection], /\/scripts\/quillory\.js$/],
  ];
  for (const [file, words, request] of Missing) {
    test(file + ' missing: the page says what did not arrive and offers Try again', async () => {
      await withSite((folder) => fs.rmSync(path.join(folder, file)), async ({ server }) => {
        const page = await openPhone(server.url, { requests: [request] });
        await expectTrouble(page, file + ' missing', words, true);
        await page.close();
      });
    });
  }
});

describe('pages opened from a folder', () => {
  test('the site\'s index.html says to open quillory.html instead', async () => {
    await withSite(() => {}, async ({ site: folder }) => {
      // From file:// the browser refuses the page its modules and its disk.
      const page = await openPhone(pathToFileURL(path.join(folder, 'index.html')).href, { requests: [/^file:/] });
      await expectTrouble(page, 'index.html from a folder', ['opened from a folder', 'Open quillory.html instead'], false);
      await page.close();
    });
  });

  test('a single file whose disk list has an entry that is not a name and size says it is damaged', async () => {
    await withSite(() => {}, async ({ single }) => {
      // The single file's disk (base64 in its configuration) with such a list.
      const text = fs.readFileSync(single, 'utf8');
      const bad = Buffer.from('[["qlchrset.fnt", 768], ["hand.dat"]]\n').toString('base64');
      const changed = text.replace(/"disk":"[^"]*"/, () => '"disk":"' + bad + '"');
      assert.notEqual(changed, text, 'the single file holds its disk in base64');
      fs.writeFileSync(single, changed);
      const page = await openPhone(pathToFileURL(single).href);
      await expectTrouble(page, 'the single file\'s damaged disk', ['This copy of quillory.html is damaged',
        'entry 2 of its list of files is not a file\'s name', 'Copy quillory.html again'], false);
      await page.close();
    });
  });
});
