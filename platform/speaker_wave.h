// The speaker's sound, the same wherever it is played (the window's SDL
// audio, the page's Web Audio): a square wave, at a modest volume, whose
// tones start, stop and are muted by a short ramp so that nothing clicks.
#pragma once

#include <numbers>

constexpr float SpeakerVolume = 0.12f;
constexpr double SpeakerRampSeconds = 0.002;

// The amplitude of harmonic h (1 the fundamental) of a square wave of
// amplitude 1: (4 / pi) / h for the odd harmonics, none for the even ones.
// A backend keeps only the harmonics below its cutoff, so that nothing folds
// back from above the Nyquist frequency.
constexpr double SquareWaveHarmonic(int h) {
  return h % 2 == 1 ? 4.0 / (std::numbers::pi * h) : 0.0;
}
