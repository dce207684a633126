// The disk: the magazine's files, read-only bytes by name, from disk.bin
// beside the site's page or from inside the single file; and what the
// reader is told when it cannot be read.
import { base64Bytes, config } from './config.js';
import { CheckConnection } from './trouble.js';

export const DiskFile = 'disk.bin';
// The letters every screen of the magazine writes with, its notices'
// too: without them whole, no program can say what went wrong.
const FontFile = 'qlchrset.fnt';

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

// The disk comes as one file (assemble.mjs makes it): a line of JSON
// naming its files and their sizes in order, [["QLTITLE.CBF", 2843], ...],
// then the files' bytes one after the other. Gives the files, and
// `unreadable` (why no file could be read) or `lost` (the names, in lower
// case, of the files cut short or absent where the bundle ends early; a
// file that ends early is damaged, one not begun is absent, as on a disk).
function readDisk(bundle) {
  const files = new Map();
  const unreadable = (why) => ({ files, unreadable: why, lost: [] });
  if (bundle.length === 0) return unreadable('it is empty');
  const end = bundle.indexOf(10);
  if (end < 0) return unreadable('its list of files is missing');
  let list;
  try {
    list = JSON.parse(new TextDecoder('utf-8', { fatal: true }).decode(bundle.subarray(0, end)));
  } catch (error) {
    return unreadable('its list of files cannot be read');
  }
  const problem = listProblem(list);
  if (problem) return unreadable(problem);
  const lost = [];
  let at = end + 1;
  for (const [name, size] of list) {
    if (at + size > bundle.length) lost.push(name.toLowerCase());
    if (at < bundle.length || at + size <= bundle.length) files.set(name, bundle.subarray(at, Math.min(at + size, bundle.length)));
    at += size;
  }
  return { files, unreadable: null, lost };
}

// Reads the disk; `fresh` asks the site for it again, past any cache.
export async function loadDisk(fresh = false) {
  const absent = (why) => ({ files: new Map(), unreadable: null, lost: [], absent: why });
  if (config.disk) {
    try {
      return readDisk(base64Bytes(config.disk));
    } catch (error) {
      return { files: new Map(), unreadable: 'its bytes cannot be read', lost: [] };
    }
  }
  let response;
  try {
    response = await fetch(DiskFile, fresh ? { cache: 'reload' } : {});
  } catch (error) {
    return absent('the connection to the web site failed');
  }
  if (!response.ok) {
    return absent('the web site answered ' + response.status + (response.status === 404 ? ' (not found)' : ''));
  }
  try {
    return readDisk(new Uint8Array(await response.arrayBuffer()));
  } catch (error) {
    return absent('the connection to the web site failed while it came');
  }
}

// Why the programs cannot run from the disk, or null when they can: a file
// cut short or absent is theirs to name, as long as the letters they write
// with came whole.
function diskProblem(disk) {
  if (disk.unreadable) return disk.unreadable;
  const letters = FontFile + ', the letters the magazine writes with';
  if (disk.lost.includes(FontFile)) return 'it is cut short inside ' + letters;
  if (!Array.from(disk.files.keys()).some((name) => name.toLowerCase() === FontFile)) return 'it lacks ' + letters;
  return null;
}

// What the reader is told of a disk the programs cannot run from, or null.
export function diskTrouble(disk) {
  const why = disk.absent ? null : diskProblem(disk);
  if (!disk.absent && !why) return null;
  if (config.disk) {
    return {
      what: 'This copy of quillory.html is damaged: the magazine\'s pages and pictures inside it cannot be used (' +
        why + ').',
      todo: 'Copy quillory.html again from where it came from, and open the new copy.',
    };
  }
  if (location.protocol === 'file:') {
    return {
      what: 'This page was opened from a folder, where the browser does not let it fetch the magazine\'s disk ' +
        '(' + DiskFile + ').',
      todo: 'Open quillory.html instead: it holds the whole magazine in one file and opens with a double click.',
    };
  }
  const file = 'The magazine\'s pages and pictures, in the file ' + DiskFile;
  return {
    what: disk.absent ? file + ', did not arrive: ' + disk.absent + '.' : file + ', arrived damaged: ' + why + '.',
    todo: CheckConnection + ' If it fails again, the web site\'s copy of ' + DiskFile +
      ' may be missing or damaged: tell whoever looks after the site.',
    retry: true,
  };
}
