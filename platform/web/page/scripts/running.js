// What runs now, shared by the program runner, the page's controls and
// window.quillory: the program and its module (whose exports the controls
// call), every speaker change so far, whether read aloud is on, the seed
// asked for, and when the first screen came.
import { query } from './config.js';
import { settings } from './settings.js';

export const state = {
  program: 'loading',
  module: null,
  tones: [],
  readAloud: query.has('read-aloud') || settings.readAloud,
  // ?seed=N: the random generator's seed, as the headless runner's --seed.
  seed: /^\d+$/.test(query.get('seed') || '') ? query.get('seed') : null,
  firstScreen: null,
  // Drops the program that runs (runner.js), or null.
  stop: null,
};

let firstScreenDrawn;
// Settles when the first program has drawn its first screen.
export const ready = new Promise((resolve) => { firstScreenDrawn = resolve; });

export function noteFirstScreen() {
  if (state.firstScreen) return;
  state.firstScreen = performance.now();
  firstScreenDrawn(state.firstScreen);
}
