// The page's own controls: the buttons beside the picture (full screen,
// picture size, sound, read aloud and its speed, the gamepad, the
// introduction) and the window's keys for them: F8 read aloud (the
// program's own switch; the button follows), Shift+F8 its speed, F9 the
// picture's size, Shift+F9 the introduction, F10 sound, F11 or Alt+Enter
// full screen, Shift+F11 the gamepad, Shift+F7 the reader's place (the
// focus to its parts, keeping.js). No program acts on any of these.
// Toggles keep one label and say their state by aria-pressed. Keys reach
// the magazine wherever the page has focus (page_keys.js keeps the few
// that are the page's); the first key or tap lets the speaker start.
import { pictureCanvas, layOut, toggleWholeSteps } from './screen.js';
import { state } from './running.js';
import { reachMyPlace } from './keeping.js';
import { keepSetting } from './settings.js';
import { speaker } from './speaker.js';
import { SpeechRates, speech } from './speech.js';

const magazine = document.getElementById('magazine');
const stage = document.getElementById('stage');
const side = document.getElementById('side');

function toggleFullScreen() {
  if (document.fullscreenElement) {
    document.exitFullscreen().catch(() => {});
  } else if (magazine.requestFullscreen) {
    magazine.requestFullscreen().catch(() => {});
  }
}

const soundButton = document.getElementById('sound');
export function showSound() {
  soundButton.setAttribute('aria-pressed', String(!speaker.muted));
}
function toggleSound() {
  speaker.muted = !speaker.muted;
  keepSetting('sound', !speaker.muted);
  showSound();
  speaker.update();
}

const speedButton = document.getElementById('speech-rate');
export function showSpeed() {
  speedButton.querySelector('.label').textContent =
    'Speed: ' + SpeechRates.find(([, rate]) => rate === speech.rate)[0];
}
function nextSpeed() {
  const at = SpeechRates.findIndex(([, rate]) => rate === speech.rate);
  speech.setRate(SpeechRates[(at + 1) % SpeechRates.length][1]);
  showSpeed();
}

const readAloudButton = document.getElementById('read-aloud');
export function showReadAloud() {
  readAloudButton.setAttribute('aria-pressed', String(state.readAloud));
  keepSetting('readAloud', state.readAloud);
}
function toggleReadAloud() {
  state.readAloud = !state.readAloud;
  if (state.module && state.module._WebSetReadAloud) state.module._WebSetReadAloud(state.readAloud ? 1 : 0);
  showReadAloud();
}

// The page's keys: a key with Shift or not, and the button it presses (or
// what it does).
const PageKeys = [
  ['F11', false, 'full-screen'], ['F10', false, 'sound'], ['F9', false, 'picture-size'],
  ['F8', true, 'speech-rate'], ['F9', true, 'about'], ['F11', true, 'gamepad'], ['F7', true, reachMyPlace],
];

function pageKey(event) {
  if (event.key === 'Enter' && event.altKey) return 'full-screen';
  const found = PageKeys.find(([key, shift]) => key === event.key && shift === event.shiftKey);
  return found ? found[2] : null;
}

document.addEventListener('keydown', (event) => {
  speaker.start();
  if (event.metaKey) return;
  const button = pageKey(event);
  if (button) {
    // Kept from the program (Shift+F8 is F8 to it) and from the browser.
    event.preventDefault();
    event.stopImmediatePropagation();
    if (event.repeat) return;
    if (typeof button === 'function') button();
    else document.getElementById(button).click();
  } else if (event.key === 'F8') {
    // The program switches read aloud itself; the button follows.
    setTimeout(() => {
      if (state.module && state.module._WebReadAloud) state.readAloud = state.module._WebReadAloud() !== 0;
      showReadAloud();
    });
  }
}, true);

document.getElementById('full-screen').addEventListener('click', toggleFullScreen);
document.getElementById('picture-size').addEventListener('click', toggleWholeSteps);
soundButton.addEventListener('click', toggleSound);
readAloudButton.addEventListener('click', toggleReadAloud);
speedButton.addEventListener('click', nextSpeed);
document.addEventListener('fullscreenchange', layOut);
document.addEventListener('pointerdown', () => speaker.start(), true);
document.addEventListener('visibilitychange', () => speaker.update());
// A click on the picture gives it focus again; a button pressed with the
// mouse or a finger leaves it there, so that the next ENTER is the
// magazine's and not the button's again.
stage.addEventListener('pointerdown', () => pictureCanvas().focus());
side.addEventListener('pointerdown', (event) => {
  if (event.target.closest('button')) event.preventDefault();
});
