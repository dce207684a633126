// What the page's tests and its benchmark share: a local static server for
// the site, Debian's chromium driven through its DevTools pipe
// (chromium_driver.mjs), real key presses, and the headless runners'
// screens to compare the page with.
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { after, afterEach, before } from 'node:test';
import zlib from 'node:zlib';

import { launch } from './chromium_driver.mjs';

export const paths = {
  web: process.env.QUILLORY_WEB_BUILD || '',
  bin: process.env.QUILLORY_BIN_DIR || '',
  disk: process.env.QUILLORY_DISK_DIR || '',
  source: process.env.QUILLORY_SOURCE_DIR || '',
  chromium: process.env.QUILLORY_CHROMIUM || '/usr/bin/chromium',
};

// What is missing for the page's tests, or '' when all is there.
export function missingForWebTests() {
  const needed = [
    [path.join(paths.web, 'site', 'index.html'), 'the web page (make web)'],
    [path.join(paths.web, 'quillory.html'), 'the single-file page (make web)'],
    [paths.chromium, 'chromium (scripts/install-deps.sh test)'],
  ];
  return needed.filter(([file]) => !file || !fs.existsSync(file)).map(([, what]) => what).join(', ');
}

// What a test file of the page needs: without the page or chromium it is
// skipped (exit 77), saying what is missing; otherwise the
// site's server and the browser are started before its tests and closed
// after them, on the object returned (`server`, `browser`). Every page the
// browser opens is guarded (guardPage): after each test, a page it opened
// that went wrong where the test did not plan it fails the test, and what
// the site's pages kept in local storage is forgotten.
export function siteForTests() {
  const missing = missingForWebTests();
  if (missing) {
    console.log('skipped: needs ' + missing);
    process.exit(77);
  }
  const site = {};
  const opened = [];
  before(async () => {
    site.server = await serve(path.join(paths.web, 'site'));
    site.browser = await launchBrowser();
    const newPage = site.browser.newPage.bind(site.browser);
    site.browser.newPage = async () => {
      const page = await newPage();
      guardPage(page);
      opened.push(page);
      return page;
    };
  });
  afterEach(async () => {
    // What the browser has already sent arrives first.
    await sleep(50);
    const problems = opened.splice(0).flatMap((page) => page.guard.problems);
    // What one test's pages kept (the story's place, the settings) never
    // reaches another's.
    await site.browser.clearLocalStorage(new URL(site.server.url).origin);
    opened.splice(0);
    assert.deepEqual(problems, [], 'the page went wrong where the test did not plan it');
  });
  after(async () => {
    await site.browser?.close();
    site.server?.close();
  });
  return site;
}

// --- The guard: what goes wrong in a page is a fault unless the test
// plans it. It keeps in page.guard.problems each uncaught exception,
// unhandled rejection and console.error of the page, each request that got
// no answer and each answer of an HTTP error (400 and over), except those
// planFailures(page, ...) declared.
export function guardPage(page) {
  const guard = { problems: [], planned: { requests: [], console: [], errors: [] } };
  page.guard = guard;
  const unplanned = (kind, text) => !guard.planned[kind].some((pattern) => pattern.test(text));
  page.on('pageerror', (error) => {
    if (unplanned('errors', error.message)) guard.problems.push('uncaught: ' + error.message);
  });
  page.on('console', (message) => {
    if (message.type() === 'error' && unplanned('console', message.text())) {
      guard.problems.push('console.error: ' + message.text());
    }
  });
  page.on('requestfailed', (request) => {
    if (unplanned('requests', request.url())) {
      guard.problems.push('request failed: ' + request.url() + ' (' + request.failure().errorText + ')');
    }
  });
  page.on('response', (response) => {
    if (response.status() >= 400 && unplanned('requests', response.url())) {
      guard.problems.push('request failed: ' + response.url() + ' (' + response.status() + ')');
    }
  });
  return page;
}

// Declares the failures a test means to cause on `page`: requests whose URL
// matches one of `requests`, console.error texts matching one of
// `console`, uncaught errors matching one of `errors` (regular expressions).
export function planFailures(page, { requests = [], console: consoleErrors = [], errors = [] } = {}) {
  page.guard.planned.requests.push(...requests);
  page.guard.planned.console.push(...consoleErrors);
  page.guard.planned.errors.push(...errors);
}

// --- A static server for a folder, on the loopback address, counting the
// bytes it sends (`bytesSent`; each answer's path, status and bytes in
// `answers`), answering as common static hosts do: each file with its ETag
// (a digest of its bytes), to be kept by the browser and asked about again
// each time (Cache-Control: no-cache), an ask for a copy still current
// answered 304 with no bytes; ranges from a byte to the end or to a byte
// ("bytes=N-", "bytes=N-M"), unless an If-Range names another copy.
const Types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.css': 'text/css', '.wasm': 'application/wasm', '.json': 'application/json',
  '.data': 'application/octet-stream', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml',
};

// What a static web server compresses when asked (`compress`): text,
// scripts, styles, JSON, SVG and WebAssembly, as common hosts do; other
// files (disk.bin) go as they are.
const Compressible = /^(text\/|application\/(javascript|json|wasm|manifest\+json)|image\/svg\+xml)/;

// The byte range asked for, [from, to] within a file of `size` bytes; null
// for the whole file; 'none' when it begins past the end.
function askedRange(request, size, tag) {
  const range = /^bytes=(\d+)-(\d*)$/.exec(request.headers.range || '');
  if (!range || (request.headers['if-range'] && request.headers['if-range'] !== tag)) return null;
  const from = Number(range[1]);
  if (from >= size) return 'none';
  return [from, range[2] === '' ? size - 1 : Math.min(Number(range[2]), size - 1)];
}

// `delay(request)`, where given, holds each answer back that many ms.
// `noStore` answers as a host that forbids the browser to keep anything:
// Cache-Control: no-store, no ETag. `ranges: false` answers as a host that
// gives no ranges, the whole file to every ask.
export async function serve(folder, { compress = false, delay = () => 0, noStore = false, ranges = true } = {}) {
  const root = path.resolve(folder);
  const server = http.createServer(async (request, response) => {
    const held = delay(request);
    if (held > 0) await sleep(held);
    const url = new URL(request.url, 'http://localhost');
    const reply = (status, headers = {}, body = Buffer.alloc(0)) => {
      server.bytesSent += body.length;
      server.answers.push({ path: url.pathname, status, bytes: body.length });
      response.writeHead(status, headers).end(body);
    };
    let file = path.join(root, decodeURIComponent(url.pathname));
    if (!file.startsWith(root)) {
      reply(403);
      return;
    }
    if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
    fs.readFile(file, (error, data) => {
      if (error) {
        reply(404);
        return;
      }
      const type = Types[path.extname(file)] || 'application/octet-stream';
      const gzip = compress && !request.headers.range && Compressible.test(type) &&
        /\bgzip\b/.test(request.headers['accept-encoding'] || '');
      const tag = noStore ? undefined
        : '"' + crypto.createHash('sha256').update(data).digest('base64url').slice(0, 27) + (gzip ? '-gzip' : '') + '"';
      const headers = {
        'Content-Type': type,
        'Cache-Control': noStore ? 'no-store' : 'no-cache',
        ...(tag ? { ETag: tag } : {}),
        ...(ranges ? { 'Accept-Ranges': 'bytes' } : {}),
        ...(compress ? { Vary: 'Accept-Encoding' } : {}),
      };
      if (tag && (request.headers['if-none-match'] || '').split(/\s*,\s*/).includes(tag)) {
        reply(304, headers);
        return;
      }
      const range = ranges ? askedRange(request, data.length, tag) : null;
      if (range === 'none') {
        reply(416, { 'Content-Range': 'bytes */' + data.length });
        return;
      }
      const body = gzip ? zlib.gzipSync(data) : range ? data.subarray(range[0], range[1] + 1) : data;
      reply(range ? 206 : 200, {
        ...headers,
        'Content-Length': body.length,
        ...(gzip ? { 'Content-Encoding': 'gzip' } : {}),
        ...(range ? { 'Content-Range': 'bytes ' + range[0] + '-' + range[1] + '/' + data.length } : {}),
      }, body);
    });
  });
  server.bytesSent = 0;
  server.answers = [];
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  server.url = 'http://127.0.0.1:' + server.address().port + '/';
  server.folder = root;
  return server;
}

// --- Debian's chromium, headless, in a fresh profile, with nothing of its
// own reaching the network.
export async function launchBrowser(extraArgs = []) {
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--disable-extensions', '--disable-breakpad',
    '--password-store=basic', '--hide-scrollbars', '--mute-audio', '--autoplay-policy=no-user-gesture-required',
  ];
  // Chromium refuses to run as root inside its sandbox.
  if (process.geteuid && process.geteuid() === 0) args.push('--no-sandbox');
  return launch({ executable: paths.chromium, args: args.concat(extraArgs) });
}

// A page once the magazine has drawn its first screen, by default 1700 x
// 1400 CSS pixels: the picture at five times 320 x 240.
export async function openPage(browser, url, viewport = { width: 1700, height: 1400 }) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  await page.goto(url);
  await page.waitForFunction(() => window.quillory !== undefined);
  await page.evaluate(() => window.quillory.ready);
  return page;
}

// --- Keys as the key script names them, pressed for real, one after the
// other with a short pause, as a reader types.
const KeyNames = {
  ENTER: 'Enter', ESC: 'Escape', SPACE: 'Space', BKSP: 'Backspace', TAB: 'Tab', DEL: 'Delete',
  INS: 'Insert', UP: 'ArrowUp', DOWN: 'ArrowDown', LEFT: 'ArrowLeft', RIGHT: 'ArrowRight', HOME: 'Home',
  END: 'End', PGUP: 'PageUp', PGDN: 'PageDown',
};

export function keyTokens(script) {
  return script.match(/"[^"]*"|\S+/g) || [];
}

export async function pressKeys(page, script, pauseMs = 40) {
  for (const token of keyTokens(script)) {
    if (token.startsWith('"')) {
      for (const character of token.slice(1, -1)) {
        await page.keyboard.press(character === ' ' ? 'Space' : character);
        await sleep(pauseMs);
      }
      continue;
    }
    const key = KeyNames[token] || (/^F\d+$/.test(token) ? token : token.length === 1 ? token : null);
    if (!key) throw new Error('no key for ' + token);
    await page.keyboard.press(key);
    await sleep(pauseMs);
  }
}

// Clicks the page's element with that id, as the reader's mouse does.
export async function clickElement(page, id) {
  const { x, y } = await page.evaluate((which) => {
    const rect = document.getElementById(which).getBoundingClientRect();
    return { x: rect.left + rect.width / 2, y: rect.top + rect.height / 2 };
  }, id);
  await page.mouse.click(x, y);
}

export function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

// Key tokens that walk the Guide's Hand 4 pixels a key from (x, y) to
// (toX, toY): across first, then up or down. The Hand starts at (0, 144).
export function handWalk(x, y, toX, toY) {
  const keys = [];
  for (; x < toX; x += 4) keys.push('RIGHT');
  for (; x > toX; x -= 4) keys.push('LEFT');
  for (; y > toY; y -= 4) keys.push('UP');
  for (; y < toY; y += 4) keys.push('DOWN');
  return keys.join(' ') + ' ';
}

// --- The headless runners.
export function headless(program, disk, keys, extra = []) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quillory-headless-'));
  const screen = path.join(dir, 'screen.cga');
  const log = path.join(dir, 'events.log');
  const run = spawnSync(path.join(paths.bin, program + '-headless'),
    ['--dir', disk, '--keys', '-', '--screen', screen, '--log', log].concat(extra),
    { input: keys, encoding: 'utf8' });
  const result = {
    status: run.status,
    screen: fs.existsSync(screen) ? new Uint8Array(fs.readFileSync(screen)) : null,
    log: fs.existsSync(log) ? fs.readFileSync(log, 'utf8').split('\n').filter(Boolean) : [],
    err: run.stderr,
  };
  fs.rmSync(dir, { recursive: true, force: true });
  return result;
}

// The tone changes of a headless log as the page gives them: hz, 0 for
// silence.
export function logTones(log) {
  return log.map((line) => line.split(' ')).filter(([, event]) => event === 'tone' || event === 'silence')
    .map(([, event, hz]) => (event === 'tone' ? Number(hz) : 0));
}

// --- Comparing the page with an expected screen.
export function sameBytes(a, b) {
  if (!a || !b || a.length !== b.length) return false;
  for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
  return true;
}

// Waits until the page's video memory is the expected screen and what it
// runs is `program`; the last state seen when it never is.
export async function waitForScreen(page, expected, program, timeoutMs = 10000) {
  const deadline = Date.now() + timeoutMs;
  let seen;
  do {
    seen = await page.evaluate(() => ({
      program: window.quillory.program(),
      memory: Array.from(window.quillory.videoMemory()),
    }));
    if (seen.program === program && sameBytes(seen.memory, expected)) return { matched: true, seen };
    await sleep(25);
  } while (Date.now() < deadline);
  return { matched: false, seen };
}

// The canvas as shown: its pixels at the centre of each picture pixel, as
// palette indexes, compared with the CGA screen's.
export async function canvasDifference(page, expected) {
  const shown = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const context = canvas.getContext('2d');
    const data = context.getImageData(0, 0, canvas.width, canvas.height).data;
    const across = canvas.width / 320;
    const down = canvas.height / 200;
    const colours = [];
    for (let y = 0; y < 200; ++y) {
      for (let x = 0; x < 320; ++x) {
        const at = (Math.floor((y + 0.5) * down) * canvas.width + Math.floor((x + 0.5) * across)) * 4;
        colours.push((data[at] << 16) | (data[at + 1] << 8) | data[at + 2]);
      }
    }
    return colours;
  });
  let differing = 0;
  for (let y = 0; y < 200; ++y) {
    for (let x = 0; x < 320; ++x) if (shown[y * 320 + x] !== screenColour(expected, x, y)) ++differing;
  }
  return differing;
}

// The screen's colour of picture pixel (x, y) of a CGA screen.
const Palette = [0x000000, 0x55ffff, 0xff55ff, 0xffffff];
function screenColour(screen, x, y) {
  const byte = screen[(y & 1) * 0x2000 + (y >> 1) * 80 + (x >> 2)];
  return Palette[(byte >> (6 - 2 * (x & 3))) & 3];
}

// A PNG file's pixels as 0xRRGGBB numbers, row by row: the 8-bit RGB and
// RGBA images without interlacing that the browser's screenshots are.
export function readPng(file) {
  const bytes = fs.readFileSync(file);
  let width = 0;
  let height = 0;
  let channels = 0;
  const data = [];
  for (let at = 8; at < bytes.length;) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0 || (body[9] !== 2 && body[9] !== 6)) throw new Error(file + ': not 8-bit RGB(A)');
      channels = body[9] === 2 ? 3 : 4;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  // Each row: its filter's number, then the row's bytes as filtered.
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = new Uint8Array(height * stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = y * stride;
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? rows[out + i - channels] : 0;
      const up = y > 0 ? rows[out - stride + i] : 0;
      const upLeft = y > 0 && i >= channels ? rows[out - stride + i - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = left;
      else if (filter === 2) predicted = up;
      else if (filter === 3) predicted = (left + up) >> 1;
      else if (filter === 4) {
        const estimate = left + up - upLeft;
        const [a, b, c] = [Math.abs(estimate - left), Math.abs(estimate - up), Math.abs(estimate - upLeft)];
        predicted = a <= b && a <= c ? left : b <= c ? up : upLeft;
      }
      rows[out + i] = (line[i] + predicted) & 0xff;
    }
  }
  const pixels = new Uint32Array(width * height);
  for (let i = 0; i < pixels.length; ++i) {
    pixels[i] = (rows[i * channels] << 16) | (rows[i * channels + 1] << 8) | rows[i * channels + 2];
  }
  return { width, height, pixels };
}

// The picture as the browser shows it, from a screenshot of the page: the
// picture pixels whose colour on the screen differs from the CGA screen's,
// sampled at each picture pixel's centre, or, with `everyPixel`, at every
// device pixel of the box (for a box of whole device pixels per picture
// pixel, where nothing may be smoothed).
export async function shownDifference(page, expected, { everyPixel = false } = {}) {
  const box = await page.evaluate(() => {
    const rect = document.getElementById('screen').getBoundingClientRect();
    const ratio = window.devicePixelRatio;
    return { left: rect.left * ratio, top: rect.top * ratio, width: rect.width * ratio, height: rect.height * ratio };
  });
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'quillory-shown-'));
  const file = path.join(folder, 'page.png');
  await page.screenshot({ path: file });
  const shot = readPng(file);
  fs.rmSync(folder, { recursive: true, force: true });
  const across = box.width / 320;
  const down = box.height / 200;
  // The browser puts the canvas at whole device pixels, rounded its own
  // way: the box is looked for within a pixel of where the page has it.
  const difference = (left, top) => {
    const shown = (x, y) => shot.pixels[(top + Math.floor(y)) * shot.width + left + Math.floor(x)];
    let differing = 0;
    for (let y = 0; y < 200; ++y) {
      for (let x = 0; x < 320; ++x) {
        const colour = screenColour(expected, x, y);
        if (!everyPixel) {
          if (shown((x + 0.5) * across, (y + 0.5) * down) !== colour) ++differing;
          continue;
        }
        let same = true;
        for (let j = 0; j < down && same; ++j) {
          for (let i = 0; i < across && same; ++i) same = shown(x * across + i, y * down + j) === colour;
        }
        if (!same) ++differing;
      }
    }
    return differing;
  };
  let differing = Infinity;
  for (const dy of [-1, 0, 1]) {
    for (const dx of [-1, 0, 1]) {
      differing = Math.min(differing, difference(Math.round(box.left) + dx, Math.round(box.top) + dy));
    }
  }
  return differing;
}

// Keeps the picture of a moment that did not match, to look at.
export async function keepFailure(page, name) {
  const folder = path.resolve('web-failures');
  fs.mkdirSync(folder, { recursive: true });
  await page.screenshot({ path: path.join(folder, name + '.png') });
  return folder;
}

// Expects the page to come to the headless runner's screen after `keys`,
// in its video memory and on its canvas. Where a cursor blinks, the canvas
// may have moved on between the two looks: both are looked at again, until
// the canvas shows the screen too or the time is up.
export async function expectMoment(page, moment, program, keys, extra = [], disk = paths.disk) {
  const run = headless(program === 'notice' ? 'notice' : program, disk, keys, extra);
  assert.ok(run.screen, program + '-headless wrote no screen: ' + run.err);
  const deadline = Date.now() + 10000;
  for (;;) {
    const { matched, seen } = await waitForScreen(page, run.screen, program);
    if (!matched) {
      const folder = await keepFailure(page, moment.replace(/\W+/g, '-'));
      assert.fail(moment + ': the page shows another screen (it runs ' + seen.program + '); picture in ' + folder);
    }
    const differing = await canvasDifference(page, run.screen);
    if (differing === 0) return;
    if (Date.now() > deadline) assert.equal(differing, 0, moment + ': the canvas differs from its video memory');
  }
}

// A site of the page's modules over a disk of the magazine's files changed
// by `change(folder)`, then itself changed by `changeSite(folder)`: its
// disk folder, its site folder, its single file, its server, and close(),
// which stops the server and removes them.
export async function siteWith(change, changeSite = () => {}) {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'quillory-site-'));
  const disk = path.join(root, 'disk');
  fs.mkdirSync(disk);
  for (const name of fs.readdirSync(paths.disk)) fs.copyFileSync(path.join(paths.disk, name), path.join(disk, name));
  change(disk);
  const page = path.join(paths.source, 'platform', 'web', 'page');
  const programs = fs.readdirSync(path.join(paths.web, 'modules')).filter((name) => name.endsWith('.wasm'))
    .map((name) => name.slice(0, -5));
  const site = path.join(root, 'site');
  const single = path.join(root, 'single.html');
  execFileSync(process.execPath, [path.join(page, 'assemble.mjs'), '--page', page,
    '--modules', path.join(paths.web, 'modules'), '--disk', disk, '--icons', path.join(paths.disk, '..', 'icons'),
    '--programs', programs.join(','), '--guide', path.join(paths.source, 'docs', 'teachers.md'),
    '--docs', path.join(paths.disk, '..', 'docs'), '--site', site, '--single', single]);
  changeSite(site);
  const server = await serve(site);
  const close = () => {
    server.close();
    fs.rmSync(root, { recursive: true, force: true });
  };
  return { disk, site, single, server, close };
}

// --- The site as its service worker keeps it.

// The cache the service worker of the site in `folder` keeps its build in,
// and the files it keeps there, as its list names them.
export function keptSiteList(folder) {
  const worker = fs.readFileSync(path.join(folder, 'service-worker.js'), 'utf8');
  const build = JSON.parse(/^const SiteBuild = (.*);$/m.exec(worker)[1]);
  const files = JSON.parse(/^const SiteFiles = (.*);$/m.exec(worker)[1]).map(([file]) => file);
  return { cache: 'quillory-' + build, files };
}

// Waits until the page's origin keeps the whole site of `folder`: a service
// worker active, and its build's cache holding every file of its list.
export async function siteKept(page, folder, timeout = 20000) {
  const { cache, files } = keptSiteList(folder);
  await page.waitForFunction(async (name, wanted) => {
    if (!navigator.serviceWorker.controller || !(await caches.has(name))) return false;
    const kept = new Set((await (await caches.open(name)).keys()).map((request) => request.url));
    return wanted.every((file) => kept.has(new URL(file, location.href).href));
  }, { timeout, polling: 50 }, cache, files);
  return cache;
}
