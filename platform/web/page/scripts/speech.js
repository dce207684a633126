// Speech, when the reader asks for read aloud: the programs decide what is
// said and when it stops; the page speaks it at the reader's rate. A
// browser without speech (or without voices) stays silent, and the
// magazine goes on as ever.
import { keepSetting, settings } from './settings.js';

export const SpeechRates = [['normal', 1], ['slower', 0.75], ['slowest', 0.5]];
// The rate chosen is kept between visits (settings.js).
export const speech = {
  rate: SpeechRates.some(([, rate]) => rate === settings.speed) ? settings.speed : 1,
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
    keepSetting('speed', rate);
  },
};
