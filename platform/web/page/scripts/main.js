// The magazine in a page: the entry module, which starts it. Each program
// is a module of its own (guide.js and guide.wasm ...), started afresh for
// each run and dropped when it ends (runner.js); magazine.js runs them as
// the launcher does. The other modules are the page's parts by concern
// (config, disk, disk_trouble, program_code, screen, layout, speaker,
// speech, running, controls, page_keys, introduction, text_layer, pointer,
// touch, gamepad, trouble, window_quillory, offline, teachers_view);
// importing one sets up its part of the page.
import { config } from './config.js';
import { showReadAloud, showSound, showSpeed } from './controls.js';
import { loadDisk } from './disk.js';
import { diskTrouble } from './disk_trouble.js';
import { showKeeping } from './keeping.js';
import { openAgain, openMagazine } from './magazine.js';
import './introduction.js';
import './pointer.js';
import './resume.js';
import { keepSiteForOffline } from './offline.js';
import { prepareProgram } from './program_code.js';
import { ready } from './running.js';
import { layOut } from './screen.js';
import { touch } from './touch.js';
import { showTrouble } from './trouble.js';
import './window_quillory.js';

// Fetched ahead: a program that fails to come is said when it is run.
const prepare = (name) => prepareProgram(name).catch(() => {});

// The disk, asked for again while the reader presses Try again, until the
// programs can run from it.
async function diskToRun() {
  for (let disk = await loadDisk(); ; disk = await loadDisk(true)) {
    const trouble = diskTrouble(disk);
    if (!trouble) return disk.files;
    await showTrouble(trouble);
  }
}

// The loading sign of index.html stands until the first screen (or until
// trouble.js says what failed in its place).
ready.then(() => { document.getElementById('loading').hidden = true; });
showReadAloud();
showSound();
showSpeed();
showKeeping();
touch.show();
// Nothing has the focus at first: keys reach the magazine wherever it is
// (page_keys.js), and a reader's first Tab goes to the page's first part,
// the introduction's link and Start reading while it is open.
layOut();
// The site is kept for offline use once the first screen is up: before, its
// copying would share a slow line with what the first screen needs.
ready.then(keepSiteForOffline);
// The Guide's code and the disk come at once; the other programs' follow
// while the Guide runs, so that each starts at once when chosen.
prepare('guide');
diskToRun().then((disk) => {
  openAgain.addEventListener('click', () => openMagazine(disk));
  ready.then(() => config.programs.filter((name) => name !== 'guide').forEach(prepare));
  return openMagazine(disk);
});
