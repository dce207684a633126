// The magazine, as the launcher runs it on the desktop: the Guide,
// Lanternway when the Guide hands over 4, the Guide again when the story
// ends, a notice for the programs on the other disks, and the
// closing screen after QUIT, which offers to open the magazine again. A
// program whose code does not arrive is said on the page, and loaded
// afresh when the reader presses Try again.
import { config } from './config.js';
import { DiskFile } from './disk.js';
import { LoadFailure, ProgramNames, programTrouble } from './program_code.js';
import { checkResumeCode, runProgram, stopProgram } from './runner.js';
import { state } from './running.js';
import { clearPicture, pictureCanvas } from './screen.js';
import { speaker } from './speaker.js';
import { showTrouble } from './trouble.js';
import { textLayer } from './text_layer.js';

const diskFolder = config.disk ? 'inside this page' : new URL(DiskFile, location.href).href;

async function run(name, args, disk) {
  for (;;) {
    try {
      return await runProgram(name, args, disk);
    } catch (error) {
      if (!(error instanceof LoadFailure)) throw error;
      await showTrouble(programTrouble(name, error));
    }
  }
}

function notice(args, disk) {
  return run('notice', args, disk);
}

// A program that stopped: the notice says why, and the magazine closes.
function stopped(name, result, disk) {
  const args = ['--kind', 'stopped', '--program', ProgramNames[name]];
  if (result.error) {
    args.push('--runtime-error', String(result.error.code), '--folder', diskFolder);
    if (result.error.file) args.push('--file', result.error.file);
  } else {
    args.push('--reason', result.reason || 'It ended with status ' + result.code + '.');
  }
  return notice(args, disk);
}

// A resume code the reader typed, good, for the story to go on at.
let resumeCode = null;
let magazineDisk = null;

// The launcher's loop; a program dropped for a resume code is followed by
// the story at that code.
async function runMagazine(disk) {
  for (;;) {
    if (resumeCode !== null) {
      const code = resumeCode;
      resumeCode = null;
      const story = await run('story', ['--resume', code], disk);
      if (story.code !== 0) return stopped('story', story, disk);
      continue;
    }
    const guide = await run('guide', [], disk);
    if (guide.stopped) continue;
    if (guide.code !== 0) return stopped('guide', guide, disk);
    if (guide.choice === null) return stopped('guide', { reason: 'It ended without a choice.' }, disk);
    if (guide.leaves) return;
    if (guide.readsStory) {
      const story = await run('story', [], disk);
      if (story.code !== 0) return stopped('story', story, disk);
      continue;
    }
    // The notice program says which program of the other disks the
    // choice names, and refuses a choice that names none.
    const told = await notice(['--launch-choice', String(guide.choice)], disk);
    if (told.code !== 0 && !told.error) {
      return stopped('guide', {
        reason: 'It handed over ' + guide.choice + ', which names no program of this issue.',
      }, disk);
    }
  }
}

const closedPanel = document.getElementById('closed');
export const openAgain = document.getElementById('open-again');

// The closing panel put away; where Open again had the focus, the picture
// has it, not the page.
function hideClosedPanel() {
  if (closedPanel.contains(document.activeElement)) pictureCanvas().focus();
  closedPanel.hidden = true;
}

// Runs the magazine from its first screen to its closing screen.
export async function openMagazine(disk) {
  magazineDisk = disk;
  hideClosedPanel();
  await runMagazine(disk);
  state.program = 'closed';
  speaker.set(0, performance.now());
  clearPicture();
  textLayer.clear();
  closedPanel.hidden = false;
  openAgain.focus();
}

// Goes on at a resume code the reader typed: '' when the story goes there
// (what runs is dropped for it), else the story's line saying why the code
// is wrong, and nothing changes.
export async function goOnAt(code) {
  if (!magazineDisk) return 'The magazine is still loading.';
  const check = await checkResumeCode(code, magazineDisk);
  if (!check.good) return check.wrong;
  resumeCode = code;
  if (state.program === 'closed') openMagazine(magazineDisk);
  else stopProgram();
  return '';
}
