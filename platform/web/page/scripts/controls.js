// The page's own controls: the buttons under the picture (full screen,
// sound, read aloud and its speed) and the window's keys for them (F8 read
// aloud, F9 picture size, F10 sound, F11 or Alt+Enter full screen). Keys
// reach the magazine wherever the page has focus; the first key or tap
// lets the speaker start.
import { state } from './running.js';
import { layOut, toggleWholeSteps } from './screen.js';
import { speaker } from './speaker.js';
import { SpeechRates, speech } from './speech.js';

const magazine = document.getElementById('magazine');
const stage = document.getElementById('stage');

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
export function showSpeed() {
  speedButton.textContent = 'Speed: ' + SpeechRates.find(([, rate]) => rate === speech.rate)[0];
}
function nextSpeed() {
  const at = SpeechRates.findIndex(([, rate]) => rate === speech.rate);
  speech.setRate(SpeechRates[(at + 1) % SpeechRates.length][1]);
  showSpeed();
}

const readAloudButton = document.getElementById('read-aloud');
export function showReadAloud() {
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
    if (!event.repeat) toggleWholeSteps();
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
// A click on the picture gives the magazine focus again (a button keeps
// its own).
stage.addEventListener('pointerdown', () => magazine.focus());
