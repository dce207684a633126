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

// Runs one program to its end: resolves with its exit code, the choice it
// handed over and the runtime error it stopped with, if any.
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
      diskNames() { return Array.from(disk.keys()); },
      file(fileName) { return disk.get(fileName); },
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
    const settings = {
      quilloryHost: host,
      arguments: args.concat(state.readAloud ? ['--read-aloud'] : [], storage.usable() ? ['--bookmark'] : [],
        state.seed !== null ? ['--seed', state.seed] : []),
      print: () => {},
      printErr: (text) => console.warn(name + ': ' + text),
      instantiateWasm(imports, receive) {
        WebAssembly.instantiate(module, imports).then((made) => receive(made, module));
        return {};
      },
    };
    // The factory makes the module of these settings: its exports and its
    // memory appear on them.
    const instance = settings;
    state.program = name;
    state.module = settings;
    textLayer.clear();
    keeping.begin();
    factory(settings);
  });
}
