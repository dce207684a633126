// The disk: the magazine's files, read-only bytes by name, from disk.bin
// beside the site's page or from inside the single file (what the reader is
// told when it cannot be read: disk_trouble.js).
import { base64Bytes, config } from './config.js';
import { ready } from './running.js';

export const DiskFile = 'disk.bin';
// The letters every screen of the magazine writes with, its notices'
// too: without them whole, no program can say what went wrong.
export const FontFile = 'qlchrset.fnt';

function isEntry(entry) {
  return Array.isArray(entry) && entry.length === 2 && typeof entry[0] === 'string' && entry[0] !== '' &&
    Number.isInteger(entry[1]) && entry[1] >= 0;
}

// Why a list of the disk's files is not one, or null.
function listProblem(list) {
  if (!Array.isArray(list)) return 'its list of files is not a list';
  const names = new Set();
  for (let i = 0; i < list.length; ++i) {
    if (!isEntry(list[i])) return 'entry ' + (i + 1) + ' of its list of files is not a file\'s name and size';
    const name = list[i][0].toLowerCase();
    if (names.has(name)) return 'its list of files names ' + list[i][0] + ' twice';
    names.add(name);
  }
  return null;
}

// The disk's files as they arrive: every name its list holds, each file's
// bytes once they have come whole (or as far as they came, where the disk
// ended early), and, for a file still on its way, a promise that settles
// when it is here or will never be. A program that opens a file not yet
// come waits for it (web_disk.cpp); it is never told the file is missing
// while it may still come.
export class DiskFiles extends Map {
  constructor(list) {
    super();
    this.listed = list.map(([name]) => name);
    this.waiting = [];
    this.complete = false;
  }

  names() {
    return this.complete ? Array.from(this.keys()) : this.listed;
  }

  arrive(name, bytes) {
    this.set(name, bytes);
    const ready = this.waiting.filter(({ file }) => file === name);
    this.waiting = this.waiting.filter(({ file }) => file !== name);
    for (const { resolve } of ready) resolve();
  }

  finish() {
    this.complete = true;
    for (const { resolve } of this.waiting) resolve();
    this.waiting = [];
  }

  // Whether the file is here, or never will be.
  settled(name) {
    return this.complete || this.has(name);
  }

  whenSettled(name) {
    if (this.settled(name)) return Promise.resolve();
    wantRest();
    return new Promise((resolve) => this.waiting.push({ file: name, resolve }));
  }
}

// The disk comes as one file (assemble.mjs makes it): a line of JSON
// naming its files and their sizes in order, [["qlchrset.fnt", 768], ...],
// then the files' bytes one after the other; the files the Guide's first
// screen needs come first. The list, where the bytes so far hold a line
// that is one: {list, end} (end: the newline's place), {unreadable: why},
// or {} while the line has not come whole.
function readList(bundle, whole) {
  const end = bundle.indexOf(10);
  if (end < 0) {
    if (!whole) return {};
    return { unreadable: bundle.length === 0 ? 'it is empty' : 'its list of files is missing' };
  }
  let list;
  try {
    list = JSON.parse(new TextDecoder('utf-8', { fatal: true }).decode(bundle.subarray(0, end)));
  } catch (error) {
    return { unreadable: 'its list of files cannot be read' };
  }
  const problem = listProblem(list);
  return problem ? { unreadable: problem } : { list, end };
}

// Takes the disk's bytes as they come (`bytes`, `got` of them so far) into
// `files`: each file come whole since the last call; with `ended`, the
// ones cut short (as far as they came) or absent, their names in `lost`
// (in lower case: a file that ends early is damaged, one not begun is
// absent, as on a disk).
function takeFiles(state, ended) {
  const { list, bytes, files } = state;
  for (; state.next < list.length; ++state.next) {
    const [name, size] = list[state.next];
    if (state.at + size > state.got) break;
    files.arrive(name, bytes.subarray(state.at, state.at + size));
    state.at += size;
  }
  if (!ended) return;
  for (; state.next < list.length; ++state.next) {
    const [name, size] = list[state.next];
    state.lost.push(name.toLowerCase());
    if (state.at < state.got) files.arrive(name, bytes.subarray(state.at, state.got));
    state.at += size;
  }
  files.finish();
}

// Reads the disk from `chunks` (an async source of byte arrays). Gives the
// disk as soon as its letters are here (or it has ended): its files, and
// `unreadable` (why no file could be read) or `lost` (the files cut short
// or absent, known once it has ended); the rest keeps coming into its files.
async function readDisk(chunks) {
  let head = new Uint8Array(0);
  let found = {};
  let chunk = await chunks.next();
  for (; !chunk.done; chunk = await chunks.next()) {
    head = joined(head, chunk.value);
    found = readList(head, false);
    if (found.list || found.unreadable) break;
  }
  if (!found.list && !found.unreadable) found = readList(head, true);
  if (found.unreadable) return { files: new DiskFiles([]), unreadable: found.unreadable, lost: [] };
  const size = found.end + 1 + found.list.reduce((total, [, bytes]) => total + bytes, 0);
  const state = { list: found.list, bytes: new Uint8Array(size), got: 0, at: found.end + 1, next: 0, lost: [],
    files: new DiskFiles(found.list) };
  const add = (bytes) => {
    const count = Math.min(bytes.length, size - state.got);
    state.bytes.set(bytes.subarray(0, count), state.got);
    state.got += count;
  };
  add(head);
  takeFiles(state, chunk.done);
  const disk = { files: state.files, unreadable: null, lost: state.lost };
  const ended = chunk.done;
  const rest = (async () => {
    try {
      for (let part = ended ? chunk : await chunks.next(); !part.done; part = await chunks.next()) {
        add(part.value);
        takeFiles(state, false);
      }
    } catch (error) {
      console.warn('Quillory: ' + DiskFile + ' ended early: ' + error.message);
    }
    takeFiles(state, true);
  })();
  const letters = state.files.listed.find((name) => name.toLowerCase() === FontFile);
  if (letters) {
    await state.files.whenSettled(letters);
  } else {
    wantRest();
    await rest;
  }
  return disk;
}

function joined(first, second) {
  const both = new Uint8Array(first.length + second.length);
  both.set(first);
  both.set(second, first.length);
  return both;
}

// The bytes of one array, as readDisk takes them.
async function* wholeBytes(bytes) {
  yield bytes;
}

// The site's disk.bin comes in two parts: its first bytes (config.diskFirst
// of them, assemble.mjs counts them: the list and the files of the Guide's
// first screen), asked for as a range as the page is read (disk_first.js,
// in the page's head: its wait then runs beside the wait for the page's
// scripts, not after it); the rest once the Guide has drawn its first
// screen or a program waits for a file of it, so that on a slow network the
// rest does not share the line with the Guide's own code.
// The rest is asked for as the whole file, the bytes already here passed
// over, so that the browser's cache holds disk.bin whole and the site's
// service worker keeps it from there rather than fetching it again (a
// browser whose cache holds the first part asks the site only for the rest;
// another is sent the first part's few KB again). From a server that
// answers the range with the whole file, the page reads up to where the
// first part ends and stops there.
let wantRest;
const restWanted = new Promise((resolve) => { wantRest = resolve; });
ready.then(() => wantRest());

// The size of the whole file an answer is of (Infinity where it does not
// say); a part of it that is not its beginning cannot be read.
function wholeLength(response) {
  if (response.status !== 206) return Number(response.headers.get('Content-Length')) || Infinity;
  const range = /^bytes 0-\d+\/(\d+|\*)$/.exec(response.headers.get('Content-Range') || '');
  if (!range) throw new Error('the web site answered with a part of it that is not its beginning');
  return Number(range[1]) || Infinity;
}

// The bytes of an answer; with `until`, up to that many, and then the rest
// of the disk where the file is longer.
async function* responseBytes(response, until = Infinity) {
  const whole = wholeLength(response);
  const reader = response.body.getReader();
  let got = 0;
  for (let part = await reader.read(); !part.done; part = await reader.read()) {
    yield part.value;
    got += part.value.length;
    if (got >= until) break;
  }
  if (got < until || got >= whole) return;
  reader.cancel().catch(() => {});
  yield* restOfDisk(got);
}

async function* restOfDisk(got) {
  await restWanted;
  const response = await fetch(DiskFile);
  if (!response.ok) throw new Error('the web site answered ' + response.status);
  let passOver = got;
  for await (const part of responseBytes(response)) {
    if (passOver >= part.length) {
      passOver -= part.length;
      continue;
    }
    yield part.subarray(passOver);
    passOver = 0;
  }
}

// The page's own ask for the first part, made as it was read
// (disk_first.js: the same ask as loadDisk's), taken once; `fresh` asks
// again.
function earlyAsk(fresh) {
  const asked = config.diskAsked;
  config.diskAsked = null;
  return fresh ? null : asked;
}

// Reads the disk; `fresh` asks the site for it again, past any cache.
export async function loadDisk(fresh = false) {
  const absent = (why) => ({ files: new DiskFiles([]), unreadable: null, lost: [], absent: why });
  if (config.disk) {
    let bytes;
    try {
      bytes = base64Bytes(config.disk);
    } catch (error) {
      return { files: new DiskFiles([]), unreadable: 'its bytes cannot be read', lost: [] };
    }
    return readDisk(wholeBytes(bytes));
  }
  const first = config.diskFirst;
  let response;
  try {
    response = await (earlyAsk(fresh) || fetch(DiskFile, {
      ...(fresh ? { cache: 'reload' } : {}),
      ...(first ? { headers: { Range: 'bytes=0-' + (first - 1) } } : {}),
    }));
  } catch (error) {
    return absent('the connection to the web site failed');
  }
  // The first part's range begins past the end: the file is empty.
  if (response.status === 416) return readDisk(wholeBytes(new Uint8Array(0)));
  if (!response.ok) {
    return absent('the web site answered ' + response.status + (response.status === 404 ? ' (not found)' : ''));
  }
  try {
    return await readDisk(responseBytes(response, first || Infinity));
  } catch (error) {
    return absent('the connection to the web site failed while it came');
  }
}
