// The speaker's square wave: band-limited, at the right frequency, and free
// of clicks when it starts, stops or is muted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "sdl_speaker.h"
#include "speaker_wave.h"

using namespace sdl_backend;

namespace {

constexpr int Rate = 48000;
const int RampSamples = static_cast<int>(SpeakerRampSeconds * Rate) + 1;

std::vector<float> Render(SquareWave& wave, int count) {
  std::vector<float> out(count);
  wave.Render(out.data(), count);
  return out;
}

// A steady tone of one second, after its start ramp.
std::vector<float> SteadyTone(double hz) {
  SquareWave wave(Rate);
  wave.SetTone(hz);
  Render(wave, RampSamples);
  return Render(wave, Rate);
}

// The DFT bin of hz in a one-second window (bins are 1 Hz apart).
std::complex<double> Bin(const std::vector<float>& x, double hz) {
  std::complex<double> sum = 0.0;
  for (std::size_t n = 0; n < x.size(); ++n) {
    sum += static_cast<double>(x[n]) * std::polar(1.0, -2.0 * std::numbers::pi * hz * n / Rate);
  }
  return sum;
}

double Energy(const std::vector<float>& x) {
  double e = 0.0;
  for (float v : x) e += static_cast<double>(v) * v;
  return e;
}

// The peak magnitude of each successive block.
std::vector<float> BlockPeaks(const std::vector<float>& x, int block) {
  std::vector<float> peaks;
  for (std::size_t start = 0; start + block <= x.size(); start += block) {
    float peak = 0.0f;
    for (int i = 0; i < block; ++i) peak = std::max(peak, std::abs(x[start + i]));
    peaks.push_back(peak);
  }
  return peaks;
}

TEST(SquareWave, HoldsOnlyTheOddHarmonicsBelowTheCutoffWithIdealAmplitudes) {
  // A naive square of 3100 Hz at 48 kHz folds its harmonics above 24 kHz back
  // between the ones below; a band-limited one keeps 3100, 9300 and 15500 Hz
  // (21700 Hz lies above the 20 kHz cutoff) and nothing else.
  std::vector<float> x = SteadyTone(3100);
  const double fundamental = SpeakerVolume * 4.0 / std::numbers::pi;
  double harmonicEnergy = 0.0;
  for (int h : {1, 3, 5}) {
    std::complex<double> bin = Bin(x, 3100.0 * h);
    double amplitude = 2.0 * std::abs(bin) / Rate;
    EXPECT_NEAR(amplitude, fundamental / h, fundamental * 1e-3) << "harmonic " << h;
    harmonicEnergy += 2.0 * std::norm(bin) / Rate;
  }
  EXPECT_LT(std::abs(Bin(x, 21700.0)) * 2.0 / Rate, fundamental * 1e-4);
  double rest = Energy(x) - harmonicEnergy;
  EXPECT_LT(rest / Energy(x), 1e-6) << "energy outside the harmonics below the cutoff";
}

TEST(SquareWave, CrossesZeroTwiceAPeriod) {
  for (double hz : {55.0, 440.0, 1000.0, 5000.0}) {
    std::vector<float> x = SteadyTone(hz);
    int crossings = 0;
    for (std::size_t n = 1; n < x.size(); ++n) {
      if ((x[n - 1] < 0.0f) != (x[n] < 0.0f)) ++crossings;
    }
    EXPECT_NEAR(crossings, 2.0 * hz, 2.0) << hz << " Hz";
  }
}

TEST(SquareWave, SilenceFadesToZeroAndStaysThere) {
  SquareWave wave(Rate);
  EXPECT_EQ(Energy(Render(wave, 1000)), 0.0) << "silent before any tone";
  wave.SetTone(200);
  std::vector<float> start = Render(wave, RampSamples);
  Render(wave, 2000);
  wave.SetTone(0);
  std::vector<float> fade = Render(wave, RampSamples);
  std::vector<float> after = Render(wave, 2000);

  // Neither the start nor the stop is a step: the level builds up and falls
  // away over a few milliseconds, one half-millisecond block after the other.
  const int block = Rate / 2000;
  std::vector<float> rising = BlockPeaks(start, block);
  std::vector<float> falling = BlockPeaks(fade, block);
  ASSERT_GE(rising.size(), 3u);
  EXPECT_LT(rising.front(), SpeakerVolume * 0.5f);
  EXPECT_TRUE(std::is_sorted(rising.begin(), rising.end()));
  EXPECT_GT(falling.front(), SpeakerVolume * 0.5f) << "the tone is cut off, not faded";
  EXPECT_TRUE(std::is_sorted(falling.rbegin(), falling.rend()));
  EXPECT_LT(std::abs(fade.back()), SpeakerVolume * 0.05f);
  EXPECT_TRUE(std::all_of(after.begin(), after.end(), [](float v) { return v == 0.0f; }));
}

TEST(SquareWave, FrequencyChangeKeepsThePhase) {
  // 1000 samples of 300 Hz at 48 kHz are 6.25 periods: the change falls in
  // the middle of a positive half wave, where the new tone goes on from the
  // same level instead of starting its period again (a click).
  SquareWave wave(Rate);
  wave.SetTone(300);
  std::vector<float> before = Render(wave, 1000);
  wave.SetTone(1200);
  std::vector<float> after = Render(wave, 20);
  EXPECT_GT(before.back(), SpeakerVolume * 0.9f);
  EXPECT_NEAR(after.front(), before.back(), SpeakerVolume * 0.1f);
  // Twenty samples on, 1200 Hz is in its negative half where 300 Hz would not be.
  EXPECT_LT(after.back(), -SpeakerVolume * 0.9f);
}

TEST(SquareWave, MuteFadesOutAndBackWithoutLosingTheTone) {
  SquareWave wave(Rate);
  wave.SetTone(440);
  Render(wave, RampSamples);
  wave.SetMuted(true);
  Render(wave, RampSamples);
  std::vector<float> muted = Render(wave, 1000);
  EXPECT_EQ(Energy(muted), 0.0);
  wave.SetMuted(false);
  Render(wave, RampSamples);
  std::vector<float> back = Render(wave, 1000);
  EXPECT_NEAR(*std::max_element(back.begin(), back.end()), SpeakerVolume, SpeakerVolume * 0.2);
}

TEST(SquareWave, ToneWithNoHarmonicBelowTheCutoffIsSilent) {
  std::vector<float> x = SteadyTone(30000);
  EXPECT_EQ(Energy(x), 0.0);
}

}  // namespace
