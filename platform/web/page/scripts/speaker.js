// The speaker: the wave each tone change comes with from the module (its
// harmonics, which the browser keeps below half its sample rate, its volume
// and its ramp, the desktop's), so that tones start and stop without a
// click and change frequency with their phase kept. Changes are played at
// the distances the program made them, a little behind. The reader's
// Sound button and a hidden page silence the output, not the program.
import { settings } from './settings.js';

const LatencySeconds = 0.03;
// The audio stops working after this long a silence and starts again at
// the next tone, so that a page that waits costs nothing.
const IdleSuspendMs = 2000;
// Sound off and on, and a page hidden or shown, fade this fast: quick, but
// without a click.
const MuteRampSeconds = 0.01;

export const speaker = {
  context: null,
  oscillator: null,
  wave: null,
  shaped: false,
  tone: null,
  output: null,
  offset: null,
  hz: 0,
  muted: !settings.sound,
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
    this.output.gain.setTargetAtTime(this.audible() ? 1 : 0, this.context.currentTime, MuteRampSeconds / 3);
  },
};
