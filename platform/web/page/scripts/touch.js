// Touch: the pad of keys under the picture (arrows, ENTER, ESC, Y, N, ?),
// shown once the device is seen to be touched, and the field the device's
// own keyboard types into while a program asks for typed text. What they
// type goes to the program as key events on the document, the one way keys
// reach it.
import { layOut, pictureCanvas } from './screen.js';

const pad = document.getElementById('pad');
const typing = document.getElementById('typing');

const KeyCodes = {
  ArrowUp: 'ArrowUp', ArrowDown: 'ArrowDown', ArrowLeft: 'ArrowLeft', ArrowRight: 'ArrowRight',
  Enter: 'Enter', Escape: 'Escape', Backspace: 'Backspace', y: 'KeyY', n: 'KeyN', '?': 'Slash',
};
function typeKey(key) {
  const code = KeyCodes[key] || (/^[a-z]$/i.test(key) ? 'Key' + key.toUpperCase() : '');
  document.dispatchEvent(new KeyboardEvent('keydown', {
    key, code, shiftKey: key === '?', bubbles: true, cancelable: true,
  }));
}

export const touch = {
  used: window.matchMedia && window.matchMedia('(pointer: coarse)').matches,
  show() {
    if (!this.used) return;
    pad.hidden = false;
    layOut();
  },
  textEntry(on) {
    if (!this.used) return;
    typing.hidden = !on;
    if (on) typing.focus(); else pictureCanvas().focus();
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
// A pad key pressed from the keyboard (ENTER or space on it, with the
// focus there) types its key once.
pad.addEventListener('click', (event) => {
  const button = event.target.closest('button');
  if (button && event.detail === 0) typeKey(button.dataset.key);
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
