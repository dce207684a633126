// The PC speaker: a band-limited square wave through SDL audio.
#pragma once

#include <memory>
#include <vector>

// A square wave built from its odd harmonics below the cutoff, so that
// nothing folds back from above the Nyquist frequency; tones start, stop and
// are muted by a ramp of a few milliseconds and change frequency with their
// phase kept, so that nothing clicks.
class SquareWave {
 public:
  static constexpr float Volume = 0.12f;
  static constexpr double RampSeconds = 0.004;
  static constexpr double HighestHarmonicHz = 20000.0;

  explicit SquareWave(int sampleRate);

  // A tone of hz (silence for hz <= 0 or a tone with no harmonic below the
  // cutoff).
  void SetTone(double hz);
  void SetMuted(bool muted);
  void Render(float* out, int count);

  // The highest frequency any harmonic may have: 20 kHz, or less at low
  // sample rates.
  double Cutoff() const { return cutoff_; }

 private:
  struct Table {
    int highestHarmonic;
    std::vector<float> samples;  // one period, TableSize + 1 (the first again)
  };
  const Table* TableFor(double hz) const;

  int rate_;
  double cutoff_;
  std::vector<Table> tables_;  // by rising highest harmonic
  const Table* table_ = nullptr;
  double phase_ = 0.0;
  double increment_ = 0.0;
  bool sounding_ = false;
  bool muted_ = false;
  float gain_ = 0.0f;
  float rampStep_;
};

// Opens the audio device; without one the program runs silently (one quiet
// note on standard error).
void OpenSpeaker();
void CloseSpeaker();
void ToggleMute();
bool MuteOn();
