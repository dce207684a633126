// The program runner: one program's run to its end, with the host object
// the module's services reach (web_library.js): its sleeps and wakes, its
// screen, speaker, speech, hand-off, runtime error and disk, and its asks
// for typed text. A program that has ended reaches nothing: each run has a
// host of its own.
import { prepareProgram } from './program_code.js';
import { letterRow } from './gamepad.js';
import { keptByPage } from './page_keys.js';
import { keeping } from './keeping.js';
import { noteFirstScreen, state } from './running.js';
import { present } from './screen.js';
import { speaker } from './speaker.js';
import { speech } from './speech.js';
import { textLayer } from './text_layer.js';
import { storage } from './storage.js';
import { touch } from './touch.js';

// The host of a program the page has dropped: it reaches nothing.
const inertHost = new Proxy({}, { get: (target, name) => (name === 'diskNames' ? () => [] : () => undefined) });

// The module's settings for the program's factory: its arguments and host.
function moduleSettings(module, args, host, printErr) {
  return {
    quilloryHost: host,
    arguments: args,
    print: () => {},
    printErr,
    instantiateWasm(imports, receive) {
      WebAssembly.instantiate(module, imports).then((made) => receive(made, module));
      return {};
    },
  };
}

// Runs one program to its end: resolves with its exit code, the choice it
// handed over and the runtime error it stopped with, if any; or, when the
// page drops it while it waits (stopProgram), with `stopped`.
export async function runProgram(name, args, disk) {
  const [factory, module] = await prepareProgram(name);
  return new Promise((resolve) => {
    let waker = null;
    let timer = 0;
    let wakeQueued = false;
    const result = { code: 0, choice: null, error: null };
    const resume = () => {
      wakeQueued = false;
      clearTimeout(timer);
      const wake = waker;
      waker = null;
      if (wake) wake();
    };
    const host = {
      sleep(ms, wakeUp) {
        waker = wakeUp;
        if (ms >= 0) timer = setTimeout(resume, ms);
      },
      // Called from inside the program's event handlers: it resumes once
      // the event is done with.
      wake() {
        if (!waker || wakeQueued) return;
        wakeQueued = true;
        queueMicrotask(resume);
      },
      present(pixels, x, y, width, height) {
        present(pixels, x, y, width, height);
        if (!state.firstScreen && pixels.some((value, i) => i % 4 !== 3 && value !== 0)) noteFirstScreen();
      },
      speaker(hz, wave) {
        const ms = performance.now();
        state.tones.push([ms, hz]);
        speaker.set(hz, ms, wave);
      },
      end(code) {
        speaker.set(0, performance.now());
        result.code = code;
        state.readAloud = instance._WebReadAloud() !== 0;
        resolve(result);
      },
      // The choices the page acts on itself, as the module names them.
      handOff(choice) {
        result.choice = choice;
        result.leaves = choice === instance._WebLaunchLeave();
        result.readsStory = choice === instance._WebLaunchLanternway();
      },
      runtimeError(code, file) { result.error = { code, file }; },
      // The story's bookmark, kept in the page (keeping.js).
      bookmark() { return keeping.bookmark(); },
      keepBookmark(text) { keeping.keepBookmark(text); },
      ...diskHost(disk),
      speak(text) { speech.speak(text); },
      hush() { speech.hush(); },
      screenText(text) { textLayer.add(text); },
      keptByPage,
      screenCleared() { textLayer.clear(); },
      textEntry(on, row) {
        touch.textEntry(on);
        letterRow.show(row);
      },
    };
    const settings = moduleSettings(module,
      args.concat(state.readAloud ? ['--read-aloud'] : [], storage.usable() ? ['--bookmark'] : [],
        state.seed !== null ? ['--seed', state.seed] : []),
      host, (text) => console.warn(name + ': ' + text));
    // The factory makes the module of these settings: its exports and its
    // memory appear on them.
    const instance = settings;
    state.program = name;
    state.module = settings;
    state.stop = () => {
      clearTimeout(timer);
      waker = null;
      settings._WebStop();
      settings.quilloryHost = inertHost;
      speaker.set(0, performance.now());
      resolve({ ...result, stopped: true });
    };
    textLayer.clear();
    keeping.begin();
    factory(settings);
  });
}

// The disk's part of a host: its names, a file's bytes, and where a file
// still coming is (1 here, 2 never coming, 0 on its way) and when it settles
// (disk.js's DiskFiles).
function diskHost(disk) {
  return {
    diskNames: () => disk.names(),
    file: (fileName) => disk.get(fileName),
    fileState: (fileName) => (disk.has(fileName) ? 1 : disk.settled(fileName) ? 2 : 0),
    whenFileSettled: (fileName, wake) => { disk.whenSettled(fileName).then(wake); },
  };
}

// Drops the program that runs, while it waits: it takes no more keys, says
// and shows nothing more, and its run ends as `stopped`.
export function stopProgram() {
  if (state.stop) state.stop();
}

// Whether the story goes on at a resume code, by the story's own rules: the
// story started with it on a host that shows nothing, and dropped at its
// first wait (a good code), or its end before graphics start (a wrong one,
// status 64: `wrong` is the line it gave, naming the code and why).
export async function checkResumeCode(code, disk) {
  const [factory, module] = await prepareProgram('story');
  return new Promise((resolve) => {
    let said = '';
    const host = new Proxy({
      sleep() {
        settings._WebStop();
        settings.quilloryHost = inertHost;
        resolve({ good: true });
      },
      end(status) { resolve(status === 0 ? { good: true } : { wrong: said || 'The story refused the code.' }); },
      ...diskHost(disk),
    }, { get: (target, name) => target[name] || inertHost[name] });
    const settings = moduleSettings(module, ['--resume', code], host, (text) => { said = text; });
    factory(settings);
  });
}
