// The band-limited square wave of the speaker.
//
// One period of the square wave is the sum of its harmonics sin(h x) at the
// amplitudes of speaker_wave.h. A tone may use only the harmonics below the
// cutoff, so the wave is read from one of a set of tables, each holding the
// sum up to a highest harmonic; the tables are a little apart (about a
// quarter octave), and a tone takes the richest one whose highest harmonic
// stays below the cutoff.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "sdl_speaker.h"
#include "speaker_wave.h"

namespace sdl_backend {
namespace {

constexpr int TableBits = 12;
constexpr int TableSize = 1 << TableBits;
// The lowest tone that gets every harmonic up to the cutoff.
constexpr double LowestFullTone = 20.0;

// The highest harmonics of the tables: every odd one up to 15, then steps of
// about a quarter octave up to the richest table needed.
std::vector<int> TableHarmonics(int richest) {
  std::vector<int> harmonics;
  for (int h = 1; h <= richest;) {
    harmonics.push_back(h);
    int next = h < 15 ? h + 2 : static_cast<int>(h * 1.19) | 1;
    h = std::max(next, h + 2);
  }
  if (harmonics.back() != richest) harmonics.push_back(richest);
  return harmonics;
}

}  // namespace

SquareWave::SquareWave(int sampleRate)
    : rate_(sampleRate),
      cutoff_(std::min(HighestHarmonicHz, 0.45 * sampleRate)),
      rampStep_(static_cast<float>(SpeakerVolume / (SpeakerRampSeconds * sampleRate))) {
  // No table can hold a harmonic at or above half its size.
  int richest = std::min(static_cast<int>(cutoff_ / LowestFullTone), TableSize / 2 - 1) | 1;
  std::vector<int> harmonics = TableHarmonics(richest);

  std::vector<double> sine(TableSize);
  for (int i = 0; i < TableSize; ++i) sine[i] = std::sin(2.0 * std::numbers::pi * i / TableSize);
  std::vector<double> sum(TableSize, 0.0);
  std::size_t band = 0;
  for (int h = 1; h <= richest; ++h) {
    // sin(2 pi h i / N) is the sine table at h * i modulo N.
    const double amplitude = SquareWaveHarmonic(h);
    if (amplitude != 0.0) {
      for (int i = 0; i < TableSize; ++i) sum[i] += sine[(h * i) & (TableSize - 1)] * amplitude;
    }
    if (h != harmonics[band]) continue;
    Table table{h, std::vector<float>(TableSize + 1)};
    for (int i = 0; i < TableSize; ++i) table.samples[i] = static_cast<float>(sum[i]);
    table.samples[TableSize] = table.samples[0];
    tables_.push_back(std::move(table));
    ++band;
  }
}

const SquareWave::Table* SquareWave::TableFor(double hz) const {
  double allowed = cutoff_ / hz;
  auto above =
      std::upper_bound(tables_.begin(), tables_.end(), allowed,
                       [](double limit, const Table& t) { return limit < t.highestHarmonic; });
  if (above == tables_.begin()) return nullptr;
  return &*(above - 1);
}

void SquareWave::SetTone(double hz) {
  if (hz <= 0.0) {
    // The last tone fades out with its own table and frequency.
    sounding_ = false;
    return;
  }
  const Table* table = TableFor(hz);
  if (table == nullptr) {
    sounding_ = false;
    return;
  }
  table_ = table;
  increment_ = hz / rate_;
  sounding_ = true;
}

void SquareWave::SetMuted(bool muted) {
  muted_ = muted;
}

void SquareWave::Render(float* out, int count) {
  float target = sounding_ && !muted_ ? SpeakerVolume : 0.0f;
  for (int n = 0; n < count; ++n) {
    if (gain_ < target) {
      gain_ = std::min(target, gain_ + rampStep_);
    } else if (gain_ > target) {
      gain_ = std::max(target, gain_ - rampStep_);
    }
    if (gain_ == 0.0f || table_ == nullptr) {
      out[n] = 0.0f;
      continue;
    }
    double position = phase_ * TableSize;
    int index = static_cast<int>(position);
    float fraction = static_cast<float>(position - index);
    const float* samples = table_->samples.data();
    out[n] = gain_ * (samples[index] + fraction * (samples[index + 1] - samples[index]));
    phase_ += increment_;
    if (phase_ >= 1.0) phase_ -= 1.0;
  }
}

}  // namespace sdl_backend
