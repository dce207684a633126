// Speech, when the reader asks for read aloud: the programs decide what is
// said and when it stops; the page speaks it at the reader's rate. A
// browser without speech (or without voices) stays silent, and the
// magazine goes on as ever.
export const SpeechRates = [['normal', 1], ['slower', 0.75], ['slowest', 0.5]];
// The rate chosen is kept for the visit (the tab's session).
function storedRate() {
  try {
    const kept = Number(sessionStorage.getItem('quillory-speech-rate'));
    return SpeechRates.some(([, rate]) => rate === kept) ? kept : 1;
  } catch (error) {
    return 1;  // no storage here: the rate lasts as long as the page
  }
}
export const speech = {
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
