// What the reader is told of a disk the programs cannot run from (disk.js
// reads it).
import { config } from './config.js';
import { DiskFile, FontFile } from './disk.js';
import { CheckConnection } from './trouble.js';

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
