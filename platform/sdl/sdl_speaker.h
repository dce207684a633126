// The PC speaker: a band-limited square wave through SDL audio.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace sdl_backend {

// The speaker's square wave (speaker_wave.h) built from its harmonics below
// the cutoff; tones start, stop and are muted by the ramp and change
// frequency with their phase kept, so that nothing clicks.
class SquareWave {
 public:
  static constexpr double HighestHarmonicHz = 20000.0;

  explicit SquareWave(int sampleRate);

  // A tone of hz (silence for hz <= 0 or a tone with no harmonic below the
  // cutoff).
  void SetTone(double hz);
  void SetMuted(bool muted);
  void Render(float* out, int count);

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

// The program's tone changes, stamped with the clock when they were asked
// for, played at the same distances from one another in the sample stream:
// the audio callback renders a buffer at a time, but a 10 ms tone stays
// 10 ms long and a sweep of 1 ms steps keeps every step. The stream runs a
// fixed latency behind the clock so that a buffer covers changes already
// made. One thread pushes, the audio callback renders.
class ToneTimeline {
 public:
  // Times in ticks of a clock of ticksPerSecond.
  ToneTimeline(int sampleRate, std::uint64_t ticksPerSecond, std::uint64_t latencyTicks);

  // A change to hz (0: silence) at the time `when`.
  void Push(std::uint64_t when, int hz);
  // Renders count samples that end `latency` before `now`, applying the
  // changes that fall within them at their places.
  void Render(SquareWave& wave, float* out, int count, std::uint64_t now);

 private:
  struct Change {
    std::uint64_t when;
    int hz;
  };
  static constexpr int Capacity = 1024;

  int rate_;
  std::uint64_t ticksPerSecond_;
  std::uint64_t latency_;
  std::array<Change, Capacity> changes_{};
  std::atomic<int> head_{0};  // next to render (audio thread)
  std::atomic<int> tail_{0};  // next free (program thread)
  // The tone last asked for, for a change the full queue could not hold.
  std::atomic<int> latestHz_{0};
  std::atomic<bool> dropped_{false};
  // The clock time of the next sample to render; 0 until the first buffer.
  std::uint64_t streamTime_ = 0;
};

// Opens the audio device, once until CloseSpeaker; without one the program
// runs silently (one quiet note on standard error).
void OpenSpeaker();
void CloseSpeaker();
void ToggleMute();
void SetMute(bool on);
bool MuteOn();

}  // namespace sdl_backend
