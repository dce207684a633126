// The gamepad, off unless asked for (?gamepad, or the Gamepad switch, which
// turns it off again), and
// the row of letters the programs draw for typing with it, under the
// picture while they ask for typed text and a pad is in use. While one is
// connected the pad is read at each frame: the standard mapping's d-pad,
// A, B, X, Y, Start and Back as the pad's buttons (0..9 of the programs'
// PadButton), pressed as they go down; the left stick's lean goes to the
// programs, which decide when it presses a direction.
import { query } from './config.js';
import { keepSetting, settings } from './settings.js';
import { state } from './running.js';
import { layOut } from './screen.js';
import { speaker } from './speaker.js';


const PadButtons = [[12, 0], [13, 1], [14, 2], [15, 3], [0, 4], [1, 5], [2, 6], [3, 7], [9, 8], [8, 9]];
const gamepads = {
  on: false,
  held: new Set(),
  stick: [0, 0],
  polling: false,
  frame: 0,
  start() {
    if (this.polling || !this.on) return;
    this.polling = true;
    this.poll();
  },
  // Polling ends: nothing is held any more, and a stick left leaning is
  // let go, so that the programs do not walk on by themselves.
  stop() {
    cancelAnimationFrame(this.frame);
    this.polling = false;
    this.held = new Set();
    const module = state.module;
    for (const axis of [0, 1]) {
      if (this.stick[axis] !== 0 && module && module._WebLeanStick) module._WebLeanStick(axis, 0);
    }
    this.stick = [0, 0];
    letterRow.update();
  },
  poll() {
    const pads = this.on && navigator.getGamepads ? Array.from(navigator.getGamepads()).filter(Boolean) : [];
    if (pads.length === 0) {
      this.stop();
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
    this.frame = requestAnimationFrame(() => this.poll());
  },
};

// The row of letters: the programs' pixels for it (320 x 12 RGBA), or
// null while they ask for no typed text. It is shown while a pad is polled.
export const letterRow = {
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

// Once a page listens for gamepads the browser keeps looking for them,
// which costs a waiting page more than all the rest: so only when asked.
const gamepadButton = document.getElementById('gamepad');
const padConnected = () => gamepads.start();
function switchGamepads(on) {
  gamepadButton.setAttribute('aria-pressed', String(on));
  if (on === gamepads.on) return;
  gamepads.on = on;
  if (on) {
    window.addEventListener('gamepadconnected', padConnected);
    gamepads.start();
  } else {
    window.removeEventListener('gamepadconnected', padConnected);
    if (gamepads.polling) gamepads.stop();
  }
}
gamepadButton.addEventListener('click', () => {
  switchGamepads(!gamepads.on);
  keepSetting('gamepad', gamepads.on);
});
switchGamepads(query.has('gamepad') || settings.gamepad);
