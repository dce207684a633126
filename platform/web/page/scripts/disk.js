// The disk: the magazine's files, read-only bytes by name, from disk.bin
// beside the site's page or from inside the single file.
import { base64Bytes, config } from './config.js';

// The disk comes as one file (assemble.mjs makes it): a line of JSON
// naming its files and their sizes in order, [["QLTITLE.CBF", 2843], ...],
// then the files' bytes one after the other. A bundle cut short keeps
// what came: a file that ends early is damaged, one not begun is absent,
// as on a disk.
function readDisk(bundle) {
  const files = new Map();
  const end = bundle.indexOf(10);
  if (end < 0) return files;
  let list;
  try {
    list = JSON.parse(new TextDecoder().decode(bundle.subarray(0, end)));
  } catch (error) {
    return files;
  }
  if (!Array.isArray(list)) return files;
  let at = end + 1;
  for (const [name, size] of list) {
    if (!Number.isInteger(size) || size < 0 || at >= bundle.length) break;
    files.set(String(name), bundle.subarray(at, Math.min(at + size, bundle.length)));
    at += size;
  }
  return files;
}

export const DiskFile = 'disk.bin';

export async function loadDisk() {
  if (config.disk) return readDisk(base64Bytes(config.disk));
  try {
    const response = await fetch(DiskFile);
    return readDisk(response.ok ? new Uint8Array(await response.arrayBuffer()) : new Uint8Array(0));
  } catch (error) {
    return new Map();  // unreachable: the programs find an empty disk and say so
  }
}
