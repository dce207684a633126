// The web page beside an in-browser DOS emulator, in headless chromium on
// this machine, in one run:
//   - navigation to the first screen: the Guide's title, pixel for pixel as
//     guide-headless draws it (video memory and canvas), and the emulator's
//     DOS prompt once it stands still; medians of several starts, each in a
//     fresh browser;
//   - the same navigation over Chromium's fast-3G profile (1.6 Mbit/s down,
//     750 kbit/s up, 150 ms latency), the server sending every file as it
//     is, and again from a server that compresses with gzip what common
//     static hosts compress (text, scripts, styles, JSON, SVG, WebAssembly;
//     not disk.bin);
//   - the bytes the local server sends: to the first screen, and in all
//     once the site's service worker keeps the whole site for offline use
//     and the page has asked for everything it will (the whole site), from
//     a server that answers as common static hosts do (ETag, no-cache, 304
//     for a copy still current) and from one that forbids the browser to
//     keep anything (no-store); the single file's size;
//   - the CPU of chromium and every process under it (from /proc/PID/stat)
//     as a share of one core over a fixed span after settling: the Guide
//     waiting for a key at its menu, a star menu of the story twinkling
//     (reached through a walkthrough of tests/walkthroughs, checked against
//     the headless runner line by line), the emulator at its prompt, and, for
//     what the browser costs by itself, an empty page and a bare page that
//     redraws a box as small as the star every 30 ms, on an ordinary canvas
//     and on a desynchronized one; medians of the runs.
//
// The emulator is js-dos's emulators package (DOSBox compiled to
// WebAssembly, run in a worker), served from node_modules beside a page of
// our own that shows its frames on a canvas and runs no program in it.
//
//   bench_web [--starts N] [--runs N] [--seconds S]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import {
  canvasDifference, headless, launchBrowser, missingForWebTests, paths, pressKeys, sameBytes, serve, siteKept, sleep,
} from '../../tests/web/web_support.mjs';

const options = { starts: 7, runs: 3, seconds: 10 };
for (let i = 2; i < process.argv.length; i += 2) {
  const name = (process.argv[i] || '').replace(/^--/, '');
  if (!(name in options) || !Number.isInteger(Number(process.argv[i + 1])) || !(Number(process.argv[i + 1]) > 0)) {
    console.error('usage: bench_web [--starts N] [--runs N] [--seconds S]');
    process.exit(64);
  }
  options[name] = Number(process.argv[i + 1]);
}
const emulatorDist = path.join(process.env.QUILLORY_WEB_BENCH_MODULES || '', 'emulators', 'dist');
const EmulatorFiles = ['emulators.js', 'wdosbox.js', 'wdosbox.wasm'];
const report = path.resolve(process.env.QUILLORY_WEB_BENCH_REPORT || 'web_report.md');
const shots = path.join(path.dirname(report), 'web_shots');
const Viewport = { width: 1700, height: 1400 };
const SettleMs = 2000;
const Seed = '1850';

// ---- Chromium's CPU: user and system time of the browser and every process
// under it, in clock ticks.
const TicksPerSecond = 100;

function processStat(pid) {
  try {
    const stat = fs.readFileSync('/proc/' + pid + '/stat', 'utf8');
    // After the command's closing bracket: state, ppid, ... utime (14th
    // field of the line), stime (15th).
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    return { parent: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12]) };
  } catch {
    return null;  // the process ended meanwhile
  }
}

function processTree(root) {
  const children = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    const stat = processStat(entry);
    if (!stat) continue;
    if (!children.has(stat.parent)) children.set(stat.parent, []);
    children.get(stat.parent).push(Number(entry));
  }
  const tree = [root];
  for (let i = 0; i < tree.length; ++i) tree.push(...(children.get(tree[i]) || []));
  return tree;
}

// Ticks of the processes alive at both ends of the span: one that starts
// or ends within it would count its whole life or nothing.
function treeTicks(root) {
  const ticks = new Map();
  for (const pid of processTree(root)) {
    const stat = processStat(pid);
    if (stat) ticks.set(pid, stat.ticks);
  }
  return ticks;
}

// The share of one core, in per cent, that chromium used over `seconds`
// once the page has had SettleMs to settle; nothing else is asked of the
// browser meanwhile.
async function cpuShare(browser, seconds) {
  await sleep(SettleMs);
  const pid = browser.process().pid;
  const before = treeTicks(pid);
  const start = process.hrtime.bigint();
  await sleep(seconds * 1000);
  const after = treeTicks(pid);
  const elapsed = Number(process.hrtime.bigint() - start) / 1e9;
  let ticks = 0;
  for (const [child, count] of after) if (before.has(child)) ticks += count - before.get(child);
  return (ticks / TicksPerSecond / elapsed) * 100;
}

// ---- Figures.
function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

function folderBytes(folder) {
  let total = 0;
  for (const entry of fs.readdirSync(folder, { withFileTypes: true })) {
    const file = path.join(folder, entry.name);
    total += entry.isDirectory() ? folderBytes(file) : fs.statSync(fs.realpathSync(file)).size;
  }
  return total;
}

// ---- What the page must show, from the headless runners.

// The screen bytes that change while the program waits after `keys` (a
// twinkling star, a blinking cursor): the screens after 0 to 330 ms of
// waiting, every 30 ms (the twinkle's step) and once between.
function headlessMoment(program, keys, extra = []) {
  const screens = [];
  for (let ms = 0; ms <= 330; ms += 15) {
    const run = headless(program, paths.disk, keys + (ms ? ' wait:' + ms : ''), extra);
    if (!run.screen) throw new Error(program + '-headless wrote no screen: ' + run.err);
    screens.push(run.screen);
  }
  const changing = new Uint8Array(screens[0].length);
  for (const screen of screens) {
    for (let i = 0; i < screen.length; ++i) if (screen[i] !== screens[0][i]) changing[i] = 1;
  }
  return { screen: screens[0], changing, moving: changing.some((byte) => byte) };
}

// Whether `memory` is the moment's screen wherever it does not change by
// itself.
function showsMoment(memory, moment) {
  if (!memory || memory.length !== moment.screen.length) return false;
  for (let i = 0; i < memory.length; ++i) {
    if (!moment.changing[i] && memory[i] !== moment.screen[i]) return false;
  }
  return true;
}

// The star menus: the prompt kinds whose dialog is one of the story's star
// menus, read from the story's own table of prompt kinds.
function starMenuPrompts() {
  const table = fs.readFileSync(path.join(paths.source, 'story', 'rules', 'prompt_kinds.def'), 'utf8');
  const prompts = new Set();
  for (const [, number, dialog] of table.matchAll(/^PROMPT_KIND\((\d+),\s*\w+,\s*(\w+),/gm)) {
    if (dialog.endsWith('Menu')) prompts.add('prompt ' + number);
  }
  if (prompts.size === 0) throw new Error('no star menu among the story\'s prompt kinds');
  return prompts;
}

function walkthroughLines(file) {
  return fs.readFileSync(file, 'utf8').split('\n').map((line) => line.replace(/#.*/, '').trim())
    .filter((line) => line);
}

// The lines of the first walkthrough (by name) that lead from the story's
// first page to a star menu, each with the moment the headless runner
// shows after it: the star menu is reached when the run stops waiting in a
// star menu's prompt and its star twinkles.
function findStarMenuRoute() {
  const prompts = starMenuPrompts();
  const folder = path.join(paths.source, 'tests', 'walkthroughs');
  const files = fs.readdirSync(folder).filter((name) => name.endsWith('.keys')).sort();
  for (const name of files) {
    const lines = [];
    let keys = '';
    for (const line of walkthroughLines(path.join(folder, name))) {
      keys += line + '\n';
      const run = headless('story', paths.disk, keys, ['--seed', Seed]);
      const events = run.log.map((entry) => entry.split(' ').slice(1).join(' '));
      if (!run.screen || events.at(-1) !== 'stop keys') break;  // the story ended
      const moment = headlessMoment('story', keys, ['--seed', Seed]);
      lines.push({ keys: line, moment });
      const page = events.filter((event) => event.startsWith('page ')).at(-1);
      if (events.length >= 2 && prompts.has(events.at(-2)) && moment.moving) {
        return { walkthrough: name, lines, page, prompt: events.at(-2) };
      }
    }
  }
  throw new Error('no walkthrough in tests/walkthroughs reaches a star menu whose star twinkles');
}

// Keys that walk the Guide's Hand 4 pixels a key from where it starts,
// (0, 144), to the Programs section, then start Lanternway from it;
// guide-headless confirms that they hand over to the story.
const StartStory = 'RIGHT '.repeat(25) + 'UP '.repeat(26) + 'ENTER DOWN DOWN ENTER LEFT ENTER';
function checkStartStory() {
  const run = headless('guide', paths.disk, StartStory);
  if (!run.log.some((line) => / handoff /.test(line)) || !run.log.some((line) => / exit 0$/.test(line))) {
    throw new Error('the Guide\'s keys to Lanternway no longer hand over to the story');
  }
}

// ---- Pages in the browser.
// Chromium's fast-3G profile, as its DevTools name it.
const Fast3G = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };

async function newPage(browser, url, network) {
  const page = await browser.newPage();
  await page.setViewport(Viewport);
  if (network) await page.send('Network.emulateNetworkConditions', network);
  await page.goto(url, { timeout: 60000 });
  return page;
}

async function videoMemory(page) {
  return page.evaluate(() => ({
    program: window.quillory.program(),
    memory: Array.from(window.quillory.videoMemory()),
  }));
}

// Waits until the page runs `program` and shows the moment.
async function waitForMoment(page, program, moment, what, timeoutMs = 15000) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const seen = await videoMemory(page);
    if (seen.program === program && showsMoment(seen.memory, moment)) return;
    if (Date.now() > deadline) {
      await keepShot(page, 'failed-' + what.replace(/\W+/g, '-'));
      throw new Error('the page never showed ' + what + ' (it runs ' + seen.program + '); picture in ' + shots);
    }
    await sleep(25);
  }
}

async function keepShot(page, name) {
  fs.mkdirSync(shots, { recursive: true });
  await page.screenshot({ path: path.join(shots, name + '.png') });
}

// One start of the magazine in a fresh browser: the time from navigation
// to the Guide's first screen (as performance.now() gives it when the page
// first draws), which must be the title as headless draws it, the bytes
// sent to then and once the whole site is kept for offline use (the site's
// service worker active, its cache holding every file of its list) and the
// page has asked for all it will.
async function magazineStart(server, title, keep, network) {
  const browser = await launchBrowser();
  try {
    server.bytesSent = 0;
    const page = await newPage(browser, server.url, network);
    await page.waitForFunction(() => window.quillory !== undefined);
    const ms = await page.evaluate(() => window.quillory.ready);
    const toFirstScreen = server.bytesSent;
    const memory = new Uint8Array(await page.evaluate(() => Array.from(window.quillory.videoMemory())));
    if (!sameBytes(memory, title) || (await canvasDifference(page, title)) !== 0) {
      await keepShot(page, 'failed-first-screen');
      throw new Error('the first screen is not the Guide\'s title as guide-headless draws it; picture in ' + shots);
    }
    if (keep) await keepShot(page, 'guide-title');
    await siteKept(page, server.folder, 60000);
    await page.waitForNetworkIdle({ idleTime: 1000 });
    return { ms, toFirstScreen, all: server.bytesSent };
  } finally {
    await browser.close();
  }
}

// One start of the emulator: its prompt is what it shows once its frames
// stand still (at most the cursor blinking: two pictures, at least one not
// black) for two seconds; the time is that of the first frame that shows it.
async function emulatorStart(server, keep) {
  const browser = await launchBrowser();
  try {
    server.bytesSent = 0;
    const page = await newPage(browser, server.url);
    const deadline = Date.now() + 30000;
    for (;;) {
      await sleep(250);
      const { now, frames } = await page.evaluate(() => ({ now: performance.now(), frames: window.dosFrames }));
      // It sends a frame when the picture changes: the blinking cursor's.
      const recent = frames.filter(([ms]) => ms >= now - 2000);
      const pictures = new Set(recent.map(([, sum]) => sum));
      if (frames.length && frames[0][0] < now - 2000 && recent.length >= 3 && pictures.size <= 2 &&
          recent.some(([, , lit]) => lit)) {
        const first = frames.find(([, sum]) => pictures.has(sum));
        const toFirstScreen = server.bytesSent;
        if (keep) await keepShot(page, 'dos-prompt');
        await page.waitForNetworkIdle({ idleTime: 1000 });
        return { ms: first[0], toFirstScreen, all: server.bytesSent };
      }
      if (Date.now() > deadline) {
        await keepShot(page, 'failed-dos-prompt');
        throw new Error('the emulator showed no steady prompt in 30 s (' + frames.length + ' frames, ' +
          pictures.size + ' pictures in its last 2 s); picture in ' + shots);
      }
    }
  } finally {
    await browser.close();
  }
}

// The CPU of one run: the Guide waiting at its menu, then the story at its
// star menu, reached by the keys of the walkthrough.
async function magazineCpu(server, menu, storyStart, route, keep) {
  const browser = await launchBrowser();
  try {
    const page = await newPage(browser, server.url + '?seed=' + Seed);
    await page.waitForFunction(() => window.quillory !== undefined);
    await page.evaluate(() => window.quillory.ready);
    await waitForMoment(page, 'guide', menu, 'the Guide\'s menu');
    if (keep) await keepShot(page, 'guide-menu');
    const waiting = await cpuShare(browser, options.seconds);
    await pressKeys(page, StartStory);
    await waitForMoment(page, 'story', storyStart, 'Lanternway\'s first page');
    for (const [i, line] of route.lines.entries()) {
      await pressKeys(page, line.keys);
      await waitForMoment(page, 'story', line.moment, 'the story after line ' + (i + 1) + ' of ' + route.walkthrough);
    }
    // The star is twinkling: the picture changes where headless's does.
    const before = (await videoMemory(page)).memory;
    await sleep(200);
    if (sameBytes((await videoMemory(page)).memory, before)) throw new Error('the star menu\'s star does not twinkle');
    if (keep) await keepShot(page, 'story-star-menu');
    const twinkling = await cpuShare(browser, options.seconds);
    return { waiting, twinkling };
  } finally {
    await browser.close();
  }
}

async function pageCpu(url) {
  const browser = await launchBrowser();
  try {
    await newPage(browser, url);
    return await cpuShare(browser, options.seconds);
  } finally {
    await browser.close();
  }
}

// ---- The report.
const kb = (bytes) => (bytes / 1024).toFixed(0);
function figure(values, decimals) {
  const text = median(values).toFixed(decimals);
  if (values.length < 2) return text;
  return text + ' (' + Math.min(...values).toFixed(decimals) + '-' + Math.max(...values).toFixed(decimals) + ')';
}

function table(rows, markdown) {
  const header = ['Figure', 'Quillory', 'js-dos emulators', 'Quillory / emulator', 'Must reach', 'Met'];
  const cells = [header].concat(rows.map((row) => {
    const ratio = row.emulator === undefined ? '-' : (row.oursValue / row.emulatorValue).toFixed(3);
    const met = row.limit === undefined ? '-' : row.oursValue < row.limit &&
      (row.emulatorValue === undefined || row.oursValue < row.emulatorValue) ? 'yes' : 'NO';
    const strip = (text) => (markdown ? text : text.replace(/ \(.*\)$/, ''));
    return [row.name, strip(row.ours), row.emulator === undefined ? '-' : strip(row.emulator), ratio,
      row.limitText || '-', met];
  }));
  const width = header.map((_, i) => Math.max(...cells.map((row) => row[i].length)));
  const lines = cells.map((row) => (markdown ? '| ' + row.join(' | ') + ' |'
    : row.map((cell, i) => cell.padEnd(width[i])).join('  ')));
  if (markdown) lines.splice(1, 0, '|' + header.map(() => '---').join('|') + '|');
  return lines.join('\n');
}

function machine() {
  const cpus = os.cpus();
  return cpus.length + ' x ' + (cpus[0]?.model || 'unknown CPU').replace(/\s+/g, ' ').trim();
}

function load() {
  return fs.readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ');
}

async function main() {
  const missing = [missingForWebTests(), fs.existsSync(path.join(emulatorDist, 'wdosbox.wasm'))
    ? '' : 'js-dos\'s emulators package (make bench installs it)'].filter(Boolean).join(', ');
  if (missing) {
    console.error('bench_web needs ' + missing);
    process.exit(1);
  }
  const loadBefore = load();
  console.log('Reading the headless runners\' screens and the story\'s route...');
  const title = headless('guide', paths.disk, '', ['--max-ms', '1000']).screen;
  const menu = headlessMoment('guide', '');
  const storyStart = headlessMoment('story', '');
  checkStartStory();
  const route = findStarMenuRoute();
  console.log('  the story\'s route: ' + route.walkthrough + ', ' + route.lines.length + ' lines to the star menu of ' +
    route.page + ' (' + route.prompt + ')');

  // The emulator's page: ours, with js-dos's files from node_modules.
  const site = path.join(paths.web, 'site');
  const single = path.join(paths.web, 'quillory.html');
  const dosFolder = fs.mkdtempSync(path.join(os.tmpdir(), 'quillory-dos-page-'));
  fs.copyFileSync(path.join(paths.source, 'bench', 'web', 'dos_page', 'index.html'), path.join(dosFolder, 'index.html'));
  for (const file of EmulatorFiles) fs.symlinkSync(path.join(emulatorDist, file), path.join(dosFolder, file));
  const floorFolder = fs.mkdtempSync(path.join(os.tmpdir(), 'quillory-twinkle-floor-'));
  fs.copyFileSync(path.join(paths.source, 'bench', 'web', 'twinkle_floor.html'), path.join(floorFolder, 'index.html'));
  const magazineServer = await serve(site);
  const compressingServer = await serve(site, { compress: true });
  const noStoreServer = await serve(site, { noStore: true });
  const dosServer = await serve(dosFolder);
  const floorServer = await serve(floorFolder);
  try {
    const starts = [];
    const dosStarts = [];
    const slowStarts = [];
    const compressedStarts = [];
    const noStoreStarts = [];
    for (let i = 0; i < options.starts; ++i) {
      console.log('Start ' + (i + 1) + ' of ' + options.starts);
      starts.push(await magazineStart(magazineServer, title, i === 0));
      dosStarts.push(await emulatorStart(dosServer, i === 0));
      slowStarts.push(await magazineStart(magazineServer, title, false, Fast3G));
      compressedStarts.push(await magazineStart(compressingServer, title, false, Fast3G));
      noStoreStarts.push(await magazineStart(noStoreServer, title, false));
    }
    const cpu = [];
    const dosCpu = [];
    const blankCpu = [];
    const floorCpu = [];
    const desynchronizedFloorCpu = [];
    for (let i = 0; i < options.runs; ++i) {
      console.log('Run ' + (i + 1) + ' of ' + options.runs);
      cpu.push(await magazineCpu(magazineServer, menu, storyStart, route, i === 0));
      dosCpu.push(await pageCpu(dosServer.url));
      blankCpu.push(await pageCpu('about:blank'));
      floorCpu.push(await pageCpu(floorServer.url));
      desynchronizedFloorCpu.push(await pageCpu(floorServer.url + '?desynchronized'));
    }
    const field = (list, name) => list.map((entry) => entry[name]);
    const siteBytes = median(field(starts, 'all'));
    const dosBytes = median(field(dosStarts, 'all'));
    const rows = [
      { name: 'Navigation to the first screen (ms)', ours: figure(field(starts, 'ms'), 1),
        emulator: figure(field(dosStarts, 'ms'), 1), oursValue: median(field(starts, 'ms')),
        emulatorValue: median(field(dosStarts, 'ms')), limit: 300, limitText: '< 300 and < emulator' },
      { name: 'First screen on fast 3G, files as they are (ms)', ours: figure(field(slowStarts, 'ms'), 1),
        oursValue: median(field(slowStarts, 'ms')), limit: 1000, limitText: '< 1000' },
      { name: 'First screen on fast 3G, gzip as static hosts (ms)', ours: figure(field(compressedStarts, 'ms'), 1),
        oursValue: median(field(compressedStarts, 'ms')), limit: 1000, limitText: '< 1000' },
      { name: 'Sent to the first screen with gzip (KB)', ours: kb(median(field(compressedStarts, 'toFirstScreen'))),
        oursValue: median(field(compressedStarts, 'toFirstScreen')) },
      { name: 'Sent to the first screen (KB)', ours: kb(median(field(starts, 'toFirstScreen'))),
        emulator: kb(median(field(dosStarts, 'toFirstScreen'))), oursValue: median(field(starts, 'toFirstScreen')),
        emulatorValue: median(field(dosStarts, 'toFirstScreen')) },
      { name: 'The whole site, sent (KB)', ours: kb(siteBytes), emulator: kb(dosBytes), oursValue: siteBytes,
        emulatorValue: dosBytes, limit: 1024 * 1024, limitText: '< 1024 and < emulator' },
      { name: 'The whole site, sent, the host saying no-store (KB)', ours: kb(median(field(noStoreStarts, 'all'))),
        oursValue: median(field(noStoreStarts, 'all')) },
      { name: 'The whole site, on disk (KB)', ours: kb(folderBytes(site)), emulator: kb(folderBytes(dosFolder)),
        oursValue: folderBytes(site), emulatorValue: folderBytes(dosFolder) },
      { name: 'The single file (KB)', ours: kb(fs.statSync(single).size), emulator: kb(dosBytes),
        oursValue: fs.statSync(single).size, emulatorValue: dosBytes, limit: 1536 * 1024,
        limitText: '< 1536 and < emulator' },
      { name: 'CPU waiting for a key (% of a core)', ours: figure(field(cpu, 'waiting'), 2),
        emulator: figure(dosCpu, 2), oursValue: median(field(cpu, 'waiting')), emulatorValue: median(dosCpu),
        limit: 2, limitText: '< 2 and < emulator' },
      { name: 'CPU while the star twinkles (% of a core)', ours: figure(field(cpu, 'twinkling'), 2),
        emulator: figure(dosCpu, 2), oursValue: median(field(cpu, 'twinkling')), emulatorValue: median(dosCpu),
        limit: 5, limitText: '< 5 and < emulator' },
      { name: 'CPU of chromium on about:blank (% of a core)', ours: figure(blankCpu, 2), oursValue: median(blankCpu) },
      { name: 'CPU of a bare 12x12 box redrawn every 30 ms (%)', ours: figure(floorCpu, 2),
        oursValue: median(floorCpu) },
      { name: 'The same box on a desynchronized canvas (%)', ours: figure(desynchronizedFloorCpu, 2),
        oursValue: median(desynchronizedFloorCpu) },
    ];
    const about = 'Machine: ' + machine() + '; load average ' + loadBefore + ' before, ' + load() + ' after; ' +
      'chromium --headless, ' + Viewport.width + 'x' + Viewport.height + ' viewport, served from 127.0.0.1.\n' +
      'Medians of ' + options.starts + ' starts (each a fresh browser) and of ' + options.runs + ' runs of ' +
      options.seconds + ' s spans after ' + SettleMs / 1000 + ' s to settle (lowest-highest in brackets in the ' +
      'Markdown file). The emulator column of both CPU rows is js-dos at its DOS prompt; the single file is set ' +
      'beside what the emulator\'s page sends. The star menu: ' + route.page + ' of ' + route.walkthrough + '.\n';
    console.log('\n' + table(rows, false) + '\n\n' + about);
    fs.writeFileSync(report, '# The web page beside an in-browser DOS emulator\n\n' + table(rows, true) + '\n\n' +
      about + '\nCaptures of the measured screens: ' + shots + '\n');
    console.log('Written to ' + report);
  } finally {
    magazineServer.close();
    compressingServer.close();
    noStoreServer.close();
    dosServer.close();
    floorServer.close();
    fs.rmSync(dosFolder, { recursive: true, force: true });
    fs.rmSync(floorFolder, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error('bench_web: ' + error.message);
  process.exit(1);
});
