// The magazine in a page, as the launcher runs it on the desktop: the Guide,
// Lanternway when the Guide hands over 4, the Guide again when the story
// ends, a notice for the programs on the other disks, a closing
// screen after QUIT. Each program is a module of its own (guide.js and
// guide.wasm ...), started afresh for each run and dropped when it ends.
//
// The page's configuration comes before this script: window.QuilloryPage
// = { programs: [names] } for the site, whose files (the programs' and the
// disk's, disk.bin) are fetched beside the page, or the same with `disk`
// and `wasm` (base64) and `scripts` (the programs' code) for the single
// file, which fetches nothing.
'use strict';

(function () {
  const config = window.QuilloryPage;
  let canvas = document.getElementById('screen');
  const magazine = document.getElementById('magazine');
  const stage = document.getElementById('stage');
  const query = new URLSearchParams(location.search);

  // --- The disk: read-only bytes by name.
  function base64Bytes(text) {
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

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

  const DiskFile = 'disk.bin';
  async function loadDisk() {
    if (config.disk) return readDisk(base64Bytes(config.disk));
    try {
      const response = await fetch(DiskFile);
      return readDisk(response.ok ? new Uint8Array(await response.arrayBuffer()) : new Uint8Array(0));
    } catch (error) {
      return new Map();  // unreachable: the programs find an empty disk and say so
    }
  }

  // --- The programs' code, compiled once and instantiated for each run.
  const compiled = new Map();
  function compileProgram(name) {
    if (!compiled.has(name)) {
      let module;
      if (config.wasm) {
        module = WebAssembly.compile(base64Bytes(config.wasm[name]));
      } else {
        module = fetch(name + '.wasm').then((response) => {
          if (!response.ok) throw new Error(name + '.wasm: ' + response.status);
          return response.arrayBuffer();
        }).then((bytes) => WebAssembly.compile(bytes));
      }
      compiled.set(name, module);
    }
    return compiled.get(name);
  }

  // A program's script: the Guide's comes with the page, the others are
  // loaded when first needed.
  const scripts = new Map();
  function loadScript(name) {
    const factory = () => window['Quillory' + name[0].toUpperCase() + name.slice(1)];
    if (!scripts.has(name)) {
      scripts.set(name, factory() ? Promise.resolve() : new Promise((resolve, reject) => {
        const script = document.createElement('script');
        if (config.scripts) {
          script.text = config.scripts[name];
        } else {
          script.src = name + '.js';
          script.onload = resolve;
          script.onerror = () => reject(new Error(name + '.js could not be loaded'));
        }
        document.head.appendChild(script);
        if (config.scripts) resolve();
      }));
    }
    return scripts.get(name).then(factory);
  }

  // What a program needs before it can start, fetched and compiled ahead.
  function prepareProgram(name) {
    return Promise.all([loadScript(name), compileProgram(name)]);
  }

  // --- The picture: 320 x 200 pixels drawn whole-number times larger
  // (nearest neighbour), which the browser then smooths to the picture's
  // 4:3 box on the page; so pixels stay sharp at any size.
  const picture = document.createElement('canvas');
  picture.width = 320;
  picture.height = 200;
  const pictureContext = picture.getContext('2d');
  let screenContext = null;
  let lowLatency = null;
  let wholeSteps = true;

  // The canvas on the page and its context. At a whole number of device
  // pixels to the CSS pixel the context is desynchronized: what is drawn
  // goes to the screen by itself, without a frame of the whole page, which
  // a picture that changes every 30 ms (a twinkling star) would otherwise
  // cost at each change. At other ratios such a canvas is placed on the
  // screen a fraction of a pixel differently, so there it is an ordinary
  // one. A context keeps the options it was made with: a change of ratio
  // makes a new canvas.
  function useCanvas(desynchronized) {
    if (lowLatency === desynchronized) return;
    if (lowLatency !== null) {
      const fresh = canvas.cloneNode(false);
      canvas.replaceWith(fresh);
      canvas = fresh;
      canvas.addEventListener('pointerdown', clickPicture);
    }
    lowLatency = desynchronized;
    screenContext = canvas.getContext('2d', { alpha: false, desynchronized });
  }

  function layOut() {
    const rect = stage.getBoundingClientRect();
    const room = { width: Math.max(rect.width, 160), height: Math.max(window.innerHeight - chromeHeight(), 120) };
    // The picture's height and the row of letters' under it, for each CSS
    // pixel of their width: the row keeps the picture's pixel shape.
    const tall = 3 / 4 + (letterRow.shown() ? LetterRowTall : 0);
    let width;
    const whole = Math.floor(Math.min(room.width / 320, room.height / (320 * tall)));
    if (wholeSteps && whole >= 1) {
      width = 320 * whole;
    } else {
      width = Math.min(room.width, room.height / tall);
    }
    const height = width * 3 / 4;
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
    letterRow.canvas.style.width = width + 'px';
    letterRow.canvas.style.height = width * LetterRowTall + 'px';
    const ratio = window.devicePixelRatio || 1;
    let across = Math.max(1, Math.ceil(width * ratio / 320 - 1e-6));
    let down = Math.max(1, Math.ceil(height * ratio / 200 - 1e-6));
    // A box of whole device pixels per picture pixel both ways needs no
    // smoothing: the browser's own nearest-neighbour enlargement gives the
    // same pixels, and the canvas holds the picture at its own size, a
    // 25th or less of what it would hand to the screen at each change.
    const exact = Math.abs(width * ratio - 320 * across) < 1e-6 && Math.abs(height * ratio - 200 * down) < 1e-6;
    if (exact) across = down = 1;
    useCanvas(Number.isInteger(ratio));
    canvas.style.imageRendering = exact ? 'pixelated' : 'auto';
    if (canvas.width !== 320 * across || canvas.height !== 200 * down) {
      canvas.width = 320 * across;
      canvas.height = 200 * down;
    }
    drawPicture();
  }

  // The height of what the page shows beside the picture (a part hidden, or
  // left out in full screen, takes none); the row of letters is laid out
  // with the picture.
  function chromeHeight() {
    let height = 0;
    for (const id of ['controls', 'keys', 'pad', 'typing']) {
      height += document.getElementById(id).getBoundingClientRect().height;
    }
    return height;
  }

  // Draws the box of picture pixels at (x, y), or all of them.
  function drawPicture(x = 0, y = 0, width = 320, height = 200) {
    const across = canvas.width / 320;
    const down = canvas.height / 200;
    screenContext.imageSmoothingEnabled = false;
    screenContext.drawImage(picture, x, y, width, height, x * across, y * down, width * across, height * down);
  }

  // Puts the box of `pixels` (the whole picture's RGBA bytes, read where
  // they are, without a copy) on the screen.
  function present(pixels, x = 0, y = 0, width = 320, height = 200) {
    const image = new ImageData(new Uint8ClampedArray(pixels.buffer, pixels.byteOffset, 320 * 200 * 4), 320, 200);
    pictureContext.putImageData(image, 0, 0, x, y, width, height);
    drawPicture(x, y, width, height);
  }

  function clearPicture() {
    const black = new Uint8ClampedArray(320 * 200 * 4);
    for (let i = 3; i < black.length; i += 4) black[i] = 255;
    present(black);
  }

  window.addEventListener('resize', layOut);
  // A change of the device's pixel ratio alone (the window taken to another
  // screen) lays the picture out again too.
  function watchPixelRatio() {
    if (!window.matchMedia) return;
    window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)')
      .addEventListener('change', () => {
        layOut();
        watchPixelRatio();
      }, { once: true });
  }
  watchPixelRatio();

  // --- The speaker: the wave each tone change comes with from the module
  // (its harmonics, which the browser keeps below half its sample rate, its
  // volume and its ramp, the desktop's), so that tones start and stop
  // without a click and change frequency with their phase kept. Changes are
  // played at the distances the program made them, a little behind.
  const LatencySeconds = 0.03;
  // The audio stops working after this long a silence and starts again at
  // the next tone, so that a page that waits costs nothing.
  const IdleSuspendMs = 2000;
  const speaker = {
    context: null,
    oscillator: null,
    wave: null,
    shaped: false,
    tone: null,
    output: null,
    offset: null,
    hz: 0,
    muted: false,
    idleTimer: 0,

    // The browsers let sound start only after a tap or a key.
    start() {
      if (this.context || !window.AudioContext) return;
      try {
        this.context = new AudioContext();
        this.oscillator = this.context.createOscillator();
        this.shape();
        this.tone = this.context.createGain();
        this.tone.gain.value = 0;
        this.output = this.context.createGain();
        this.output.gain.value = this.audible() ? 1 : 0;
        this.oscillator.connect(this.tone).connect(this.output).connect(this.context.destination);
        this.oscillator.start();
        this.idle();
      } catch (error) {
        this.context = null;  // no audio: the magazine runs silently
      }
    },

    // The oscillator takes the module's wave once it is known.
    shape() {
      if (!this.context || !this.wave || this.shaped) return;
      const imag = this.wave.harmonics;
      const real = new Float32Array(imag.length);
      this.oscillator.setPeriodicWave(
        this.context.createPeriodicWave(real, imag, { disableNormalization: true }));
      this.shaped = true;
    },

    audible() {
      return !this.muted && document.visibilityState !== 'hidden';
    },

    // The audio time of a change the program made at page time `ms`.
    timeOf(ms) {
      const now = this.context.currentTime;
      let at = this.offset === null ? null : ms / 1000 + this.offset;
      if (at === null || at < now || at > now + 4 * LatencySeconds) {
        this.offset = now + LatencySeconds - ms / 1000;
        at = now + LatencySeconds;
      }
      return at;
    },

    // A change the program made (with its wave), or the page's silence.
    set(hz, ms, wave) {
      this.hz = hz;
      // Kept as a copy: the module's memory goes with it.
      if (wave && !this.wave) {
        this.wave = { ...wave, harmonics: Float32Array.from(wave.harmonics) };
      }
      if (!this.context || !this.wave) return;
      this.shape();
      if (this.context.state === 'suspended') {
        this.context.resume().catch(() => {});
        this.offset = null;
      }
      clearTimeout(this.idleTimer);
      const at = this.timeOf(ms);
      if (hz > 0) {
        this.oscillator.frequency.setValueAtTime(hz, at);
        this.tone.gain.setTargetAtTime(this.wave.volume, at, this.wave.rampSeconds / 3);
      } else {
        this.tone.gain.setTargetAtTime(0, at, this.wave.rampSeconds / 3);
        this.idle();
      }
    },

    idle() {
      clearTimeout(this.idleTimer);
      this.idleTimer = setTimeout(() => {
        if (this.context && this.hz === 0 && this.context.state === 'running') {
          this.context.suspend().catch(() => {});
          this.offset = null;
        }
      }, IdleSuspendMs);
    },

    // Muted by the reader, or hidden: the program goes on, the sound not.
    update() {
      if (!this.output) return;
      this.output.gain.setTargetAtTime(this.audible() ? 1 : 0, this.context.currentTime, RampSeconds / 3);
    },
  };

  // --- Speech, when the reader asks for read aloud: the programs decide
  // what is said and when it stops; the page speaks it at the reader's
  // rate. A browser without speech (or without voices) stays silent, and
  // the magazine goes on as ever.
  const SpeechRates = [['normal', 1], ['slower', 0.75], ['slowest', 0.5]];
  // The rate chosen is kept for the visit (the tab's session).
  function storedRate() {
    try {
      const kept = Number(sessionStorage.getItem('quillory-speech-rate'));
      return SpeechRates.some(([, rate]) => rate === kept) ? kept : 1;
    } catch (error) {
      return 1;  // no storage here: the rate lasts as long as the page
    }
  }
  const speech = {
    rate: storedRate(),
    speak(text) {
      try {
        const utterance = new SpeechSynthesisUtterance(text);
        utterance.rate = this.rate;
        window.speechSynthesis.speak(utterance);
      } catch (error) {
        // No speech synthesis in this browser.
      }
    },
    hush() {
      try {
        window.speechSynthesis.cancel();
      } catch (error) {
        // No speech synthesis in this browser.
      }
    },
    setRate(rate) {
      this.rate = rate;
      try {
        sessionStorage.setItem('quillory-speech-rate', String(rate));
      } catch (error) {
        // Kept for as long as the page, then.
      }
    },
  };

  // --- What runs now, for window.quillory and the page's own keys.
  const state = {
    program: 'loading',
    module: null,
    tones: [],
    readAloud: query.has('read-aloud'),
    // ?seed=N: the random generator's seed, as the headless runner's --seed.
    seed: /^\d+$/.test(query.get('seed') || '') ? query.get('seed') : null,
    firstScreen: null,
  };
  let firstScreenDrawn;
  const ready = new Promise((resolve) => { firstScreenDrawn = resolve; });

  // Runs one program to its end: resolves with its exit code, the choice
  // it handed over and the runtime error it stopped with, if any.
  async function runProgram(name, args, disk) {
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
          if (!state.firstScreen && pixels.some((value, i) => i % 4 !== 3 && value !== 0)) {
            state.firstScreen = performance.now();
            firstScreenDrawn(state.firstScreen);
          }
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
        diskNames() { return Array.from(disk.keys()); },
        file(fileName) { return disk.get(fileName); },
        speak(text) { speech.speak(text); },
        hush() { speech.hush(); },
        textEntry(on, row) {
          touch.textEntry(on);
          letterRow.show(row);
        },
      };
      const settings = {
        quilloryHost: host,
        arguments: args.concat(state.readAloud ? ['--read-aloud'] : [],
          state.seed !== null ? ['--seed', state.seed] : []),
        print: () => {},
        printErr: (text) => console.warn(name + ': ' + text),
        instantiateWasm(imports, receive) {
          WebAssembly.instantiate(module, imports).then((made) => receive(made, module));
          return {};
        },
      };
      // The factory makes the module of these settings: its exports and
      // its memory appear on them.
      const instance = settings;
      state.program = name;
      state.module = settings;
      factory(settings);
    });
  }

  // --- The magazine: the launcher's loop.
  const Shown = { guide: 'The Guide', story: 'Lanternway' };
  const diskFolder = config.disk ? 'inside this page' : new URL(DiskFile, location.href).href;

  function notice(args, disk) {
    return runProgram('notice', args, disk);
  }

  // A program that stopped: the notice says why, and the magazine closes.
  function stopped(name, result, disk) {
    const args = ['--kind', 'stopped', '--program', Shown[name]];
    if (result.error) {
      args.push('--runtime-error', String(result.error.code), '--folder', diskFolder);
      if (result.error.file) args.push('--file', result.error.file);
    } else {
      args.push('--reason', result.reason || 'It ended with status ' + result.code + '.');
    }
    return notice(args, disk);
  }

  async function runMagazine(disk) {
    for (;;) {
      const guide = await runProgram('guide', [], disk);
      if (guide.code !== 0) return stopped('guide', guide, disk);
      if (guide.choice === null) return stopped('guide', { reason: 'It ended without a choice.' }, disk);
      if (guide.leaves) return;
      if (guide.readsStory) {
        const story = await runProgram('story', [], disk);
        if (story.code !== 0) return stopped('story', story, disk);
        continue;
      }
      // The notice program says which program of the other disks
      // the choice names, and refuses a choice that names none.
      const told = await notice(['--launch-choice', String(guide.choice)], disk);
      if (told.code !== 0 && !told.error) {
        return stopped('guide', {
          reason: 'It handed over ' + guide.choice + ', which names no program of this issue.',
        }, disk);
      }
    }
  }

  const closedPanel = document.getElementById('closed');
  const openAgain = document.getElementById('open-again');

  async function openMagazine(disk) {
    closedPanel.hidden = true;
    magazine.focus();
    await runMagazine(disk);
    state.program = 'closed';
    speaker.set(0, performance.now());
    clearPicture();
    closedPanel.hidden = false;
    openAgain.focus();
  }

  // --- The reader's ways in: focus, the page's own keys, the pad, taps,
  // the device's keyboard for typed text, the gamepad.
  function toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else if (magazine.requestFullscreen) {
      magazine.requestFullscreen().catch(() => {});
    }
  }

  const soundButton = document.getElementById('sound');
  function toggleSound() {
    speaker.muted = !speaker.muted;
    soundButton.textContent = speaker.muted ? 'Sound off' : 'Sound on';
    soundButton.setAttribute('aria-pressed', String(!speaker.muted));
    speaker.update();
  }

  const speedButton = document.getElementById('speech-rate');
  function showSpeed() {
    speedButton.textContent = 'Speed: ' + SpeechRates.find(([, rate]) => rate === speech.rate)[0];
  }
  function nextSpeed() {
    const at = SpeechRates.findIndex(([, rate]) => rate === speech.rate);
    speech.setRate(SpeechRates[(at + 1) % SpeechRates.length][1]);
    showSpeed();
  }

  const readAloudButton = document.getElementById('read-aloud');
  function showReadAloud() {
    readAloudButton.textContent = state.readAloud ? 'Read aloud on' : 'Read aloud off';
    readAloudButton.setAttribute('aria-pressed', String(state.readAloud));
  }
  function toggleReadAloud() {
    state.readAloud = !state.readAloud;
    if (state.module && state.module._WebSetReadAloud) state.module._WebSetReadAloud(state.readAloud ? 1 : 0);
    showReadAloud();
  }

  document.addEventListener('keydown', (event) => {
    speaker.start();
    if (event.metaKey) return;
    if (event.key === 'F11' || (event.key === 'Enter' && event.altKey)) {
      event.preventDefault();
      event.stopImmediatePropagation();
      if (!event.repeat) toggleFullScreen();
    } else if (event.key === 'F10') {
      event.preventDefault();
      if (!event.repeat) toggleSound();
    } else if (event.key === 'F9') {
      event.preventDefault();
      if (!event.repeat) {
        wholeSteps = !wholeSteps;
        layOut();
      }
    } else if (event.key === 'F8') {
      // The program switches read aloud itself; the button follows.
      setTimeout(() => {
        if (state.module && state.module._WebReadAloud) state.readAloud = state.module._WebReadAloud() !== 0;
        showReadAloud();
      });
    }
  }, true);

  document.getElementById('full-screen').addEventListener('click', toggleFullScreen);
  soundButton.addEventListener('click', toggleSound);
  readAloudButton.addEventListener('click', toggleReadAloud);
  speedButton.addEventListener('click', nextSpeed);
  document.addEventListener('fullscreenchange', layOut);
  document.addEventListener('pointerdown', () => speaker.start(), true);
  document.addEventListener('visibilitychange', () => speaker.update());
  // Keys reach the magazine wherever the page has focus; a click on the
  // picture gives it focus again (a button keeps its own).
  stage.addEventListener('pointerdown', () => magazine.focus());

  // A tap or a press of the mouse's main button on the picture clicks the
  // picture's pixel under it, whatever size the picture is shown at. It
  // clicks as it comes down, as on the desktop, before anything the touch
  // may bring up (the pad) moves the picture.
  function clickPicture(event) {
    if (!event.isPrimary || event.button !== 0) return;
    if (state.program === 'closed' || !state.module || !state.module._WebClick) return;
    const rect = canvas.getBoundingClientRect();
    const x = Math.floor((event.clientX - rect.left) / rect.width * 320);
    const y = Math.floor((event.clientY - rect.top) / rect.height * 200);
    if (x >= 0 && x < 320 && y >= 0 && y < 200) state.module._WebClick(x, y);
  }
  canvas.addEventListener('pointerdown', clickPicture);

  const KeyCodes = {
    ArrowUp: 'ArrowUp', ArrowDown: 'ArrowDown', ArrowLeft: 'ArrowLeft', ArrowRight: 'ArrowRight',
    Enter: 'Enter', Escape: 'Escape', Backspace: 'Backspace', y: 'KeyY', n: 'KeyN', '?': 'Slash',
  };
  // A key of the pad or of the device's keyboard, typed as a key event on
  // the document, the one way keys reach the program.
  function typeKey(key) {
    const code = KeyCodes[key] || (/^[a-z]$/i.test(key) ? 'Key' + key.toUpperCase() : '');
    document.dispatchEvent(new KeyboardEvent('keydown', {
      key, code, shiftKey: key === '?', bubbles: true, cancelable: true,
    }));
  }

  const pad = document.getElementById('pad');
  const typing = document.getElementById('typing');
  const touch = {
    used: window.matchMedia && window.matchMedia('(pointer: coarse)').matches,
    show() {
      if (!this.used) return;
      pad.hidden = false;
      layOut();
    },
    textEntry(on) {
      if (!this.used) return;
      typing.hidden = !on;
      if (on) typing.focus(); else magazine.focus();
      layOut();
    },
  };
  window.addEventListener('touchstart', () => {
    if (!touch.used) {
      touch.used = true;
      touch.show();
    }
  }, { passive: true });

  // A pad key held down repeats as a held key does.
  let padRepeat = 0;
  pad.addEventListener('pointerdown', (event) => {
    const button = event.target.closest('button');
    if (!button) return;
    event.preventDefault();
    const key = button.dataset.key;
    typeKey(key);
    clearTimeout(padRepeat);
    const again = () => { typeKey(key); padRepeat = setTimeout(again, 50); };
    padRepeat = setTimeout(again, 400);
  });
  for (const stop of ['pointerup', 'pointercancel', 'pointerleave']) {
    pad.addEventListener(stop, () => clearTimeout(padRepeat));
  }

  // The device's keyboard types into a field; what it typed goes on as keys.
  typing.addEventListener('input', (event) => {
    if (event.inputType === 'deleteContentBackward') typeKey('Backspace');
    for (const character of event.data || '') typeKey(character);
    typing.value = '';
  });
  typing.addEventListener('keydown', (event) => {
    if (event.key === 'Enter' && event.isTrusted && event.keyCode === 229) typeKey('Enter');
  });

  // The gamepad, read at each frame while one is connected: the standard
  // mapping's d-pad, A, B, X, Y, Start and Back as the pad's buttons (0..9
  // of the programs' PadButton), pressed as they go down; the left stick's
  // lean goes to the programs, which decide when it presses a direction.
  const PadButtons = [[12, 0], [13, 1], [14, 2], [15, 3], [0, 4], [1, 5], [2, 6], [3, 7], [9, 8], [8, 9]];
  const gamepads = {
    held: new Set(),
    stick: [0, 0],
    polling: false,
    start() {
      if (this.polling) return;
      this.polling = true;
      this.poll();
    },
    poll() {
      const pads = navigator.getGamepads ? Array.from(navigator.getGamepads()).filter(Boolean) : [];
      if (pads.length === 0) {
        this.polling = false;
        this.held = new Set();
        letterRow.update();
        return;
      }
      const now = new Set();
      const stick = [0, 0];
      for (const device of pads) {
        PadButtons.forEach(([index, button]) => {
          if (device.buttons[index] && device.buttons[index].pressed) now.add(button);
        });
        // The pad leaning furthest leads.
        for (const axis of [0, 1]) {
          const lean = Math.max(-32768, Math.min(32767, Math.round((device.axes[axis] || 0) * 32767)));
          if (Math.abs(lean) > Math.abs(stick[axis])) stick[axis] = lean;
        }
      }
      const module = state.module;
      if (module && module._WebPressPadButton) {
        for (const button of now) {
          if (!this.held.has(button)) {
            speaker.start();
            module._WebPressPadButton(button);
          }
        }
        for (const axis of [0, 1]) {
          if (stick[axis] !== this.stick[axis]) module._WebLeanStick(axis, stick[axis]);
        }
      }
      this.held = now;
      this.stick = stick;
      letterRow.update();
      requestAnimationFrame(() => this.poll());
    },
  };

  // The row of letters the programs draw for typing with the gamepad, under
  // the picture while they ask for typed text and a pad is in use.
  const LetterRowTall = 12 * 1.2 / 320;
  const letterRow = {
    canvas: document.getElementById('letters'),
    pixels: null,
    shown() {
      return this.pixels !== null && gamepads.polling;
    },
    show(pixels) {
      if (pixels) {
        const context = this.canvas.getContext('2d');
        context.putImageData(new ImageData(new Uint8ClampedArray(pixels), 320, 12), 0, 0);
      }
      this.pixels = pixels;
      this.update();
    },
    update() {
      const hidden = !this.shown();
      if (this.canvas.hidden !== hidden) {
        this.canvas.hidden = hidden;
        layOut();
      }
    },
  };

  // The gamepad is off unless asked for (?gamepad, or the Gamepad button):
  // once a page listens for gamepads the browser keeps looking for them,
  // which costs a waiting page more than all the rest.
  const gamepadButton = document.getElementById('gamepad');
  function startGamepads() {
    gamepadButton.hidden = true;
    window.addEventListener('gamepadconnected', () => gamepads.start());
    gamepads.start();
    magazine.focus();
  }
  gamepadButton.addEventListener('click', startGamepads);
  if (query.has('gamepad')) startGamepads();

  // --- window.quillory: what runs, its screen and its tones, for tests and
  // for the curious.
  const quillory = Object.freeze({
    program: () => (state.program === 'loading' ? 'guide' : state.program),
    videoMemory: () => {
      const module = state.module;
      if (!module || !module._WebVideoMemory || !module.HEAPU8) return new Uint8Array(16384);
      const at = module._WebVideoMemory();
      return module.HEAPU8.slice(at, at + 16384);
    },
    tones: () => state.tones.map(([ms, hz]) => [ms, hz]),
    ready,
  });
  Object.defineProperty(window, 'quillory', { value: quillory, enumerable: true });

  // --- Start.
  showReadAloud();
  showSpeed();
  touch.show();
  layOut();
  magazine.focus();
  // The Guide's code and the disk come at once; the story's follow while the
  // Guide runs, so that it starts at once when chosen.
  prepareProgram('guide');
  loadDisk().then((disk) => {
    openAgain.addEventListener('click', () => openMagazine(disk));
    ready.then(() => config.programs.filter((name) => name !== 'guide').forEach(prepareProgram));
    return openMagazine(disk);
  });
})();
