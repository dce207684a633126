// The PC speaker: the program's tone changes go to the page, which plays
// them through Web Audio and keeps the list that window.quillory.tones()
// gives. Each change carries the wave the page plays, so that the page's
// sound is the window's.
#include <array>

#include "host_common.h"
#include "platform.h"
#include "speaker_wave.h"
#include "web_host.h"

namespace {

// The harmonics the page's wave is made of: the browser leaves out those
// above half its sample rate, and 1024 keep every one below it down to
// tones of about 23 Hz at 48 kHz.
constexpr int HarmonicTerms = 1024;

// The wave's amplitudes, computed at the first change.
const float* Harmonics() {
  static const std::array<float, HarmonicTerms> amplitudes = [] {
    std::array<float, HarmonicTerms> made{};
    for (int h = 1; h < HarmonicTerms; ++h) made[h] = static_cast<float>(SquareWaveHarmonic(h));
    return made;
  }();
  return amplitudes.data();
}

void SendTone(int hz) {
  web_speaker(hz, Harmonics(), HarmonicTerms, SpeakerVolume, SpeakerRampSeconds);
}

}  // namespace

void HostSound(int hz) {
  if (SpeakerToneChanges(hz)) SendTone(hz);
}

void HostNoSound() {
  if (SpeakerSilenceChanges()) SendTone(0);
}
