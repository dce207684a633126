// What the page's tests and its benchmark share: a local static server for
// the site, Debian's chromium driven through its DevTools pipe
// (chromium_driver.mjs), real key presses, and the headless runners'
// screens to compare the page with.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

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

// --- A static server for a folder, on the loopback address, counting the
// bytes it sends.
const Types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.css': 'text/css', '.wasm': 'application/wasm', '.json': 'application/json',
  '.data': 'application/octet-stream',
};

export async function serve(folder) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://localhost');
    let file = path.join(root, decodeURIComponent(url.pathname));
    if (!file.startsWith(root)) {
      response.writeHead(403).end();
      return;
    }
    if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      server.bytesSent += data.length;
      response.writeHead(200, {
        'Content-Type': Types[path.extname(file)] || 'application/octet-stream',
        'Content-Length': data.length,
        'Cache-Control': 'no-store',
      });
      response.end(data);
    });
  });
  server.bytesSent = 0;
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  server.url = 'http://127.0.0.1:' + server.address().port + '/';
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

// A page of 1700 x 1400 CSS pixels: the picture at five times 320 x 240.
export async function openPage(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1700, height: 1400 });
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

export function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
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
  const palette = [0x000000, 0x55ffff, 0xff55ff, 0xffffff];
  let differing = 0;
  for (let y = 0; y < 200; ++y) {
    for (let x = 0; x < 320; ++x) {
      const byte = expected[(y & 1) * 0x2000 + (y >> 1) * 80 + (x >> 2)];
      const colour = palette[(byte >> (6 - 2 * (x & 3))) & 3];
      if (shown[y * 320 + x] !== colour) ++differing;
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
