// The speaker's tone changes keep their timing in the sample stream although
// the audio callback renders whole buffers.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "sdl_speaker.h"
#include "speaker_wave.h"

using namespace sdl_backend;

namespace {

constexpr int Rate = 48000;
constexpr std::uint64_t TicksPerSecond = 1000000000;  // a nanosecond clock
constexpr std::uint64_t Ms = TicksPerSecond / 1000;
constexpr int Buffer = 512;
constexpr std::uint64_t Latency = 2 * Buffer * TicksPerSecond / Rate;

// Renders `ms` of sound in buffers, the callbacks coming every buffer's time,
// the first when the clock reads `start`.
std::vector<float> RenderBuffers(ToneTimeline& timeline, SquareWave& wave, std::uint64_t start,
                                 int ms) {
  std::vector<float> out;
  std::uint64_t now = start;
  while (out.size() < static_cast<std::size_t>(Rate / 1000 * ms)) {
    float buffer[Buffer];
    timeline.Render(wave, buffer, Buffer, now);
    out.insert(out.end(), buffer, buffer + Buffer);
    now += Buffer * TicksPerSecond / Rate;
  }
  return out;
}

struct Burst {
  int start;
  int length;
};

// Runs of sound separated by at least a millisecond of silence.
std::vector<Burst> Bursts(const std::vector<float>& x) {
  std::vector<Burst> bursts;
  int quiet = Rate;
  for (int n = 0; n < static_cast<int>(x.size()); ++n) {
    if (x[n] != 0.0f) {
      if (quiet >= Rate / 1000) bursts.push_back({n, 0});
      bursts.back().length = n - bursts.back().start + 1;
      quiet = 0;
    } else {
      ++quiet;
    }
  }
  return bursts;
}

TEST(ToneTimeline, ShortTonesKeepTheirLengthsAndDistances) {
  // Fifteen tones of 10 ms, each followed by 9 ms of silence (the forest
  // walk's falling tone), asked for between callbacks 10.7 ms apart.
  SquareWave wave(Rate);
  ToneTimeline timeline(Rate, TicksPerSecond, Latency);
  const std::uint64_t t0 = 1000 * Ms;
  for (int i = 0; i < 15; ++i) {
    timeline.Push(t0 + i * 19 * Ms, 1028 - 4 * i);
    timeline.Push(t0 + i * 19 * Ms + 10 * Ms, 0);
  }
  std::vector<float> x = RenderBuffers(timeline, wave, t0 + Latency - 3 * Ms, 320);
  std::vector<Burst> bursts = Bursts(x);
  ASSERT_EQ(bursts.size(), 15u);
  const int fade = static_cast<int>(SpeakerRampSeconds * Rate);
  for (std::size_t i = 0; i < bursts.size(); ++i) {
    SCOPED_TRACE(i);
    // 10 ms of tone and its fade; the tone's own zero crossings may cut a
    // sample from either end.
    EXPECT_NEAR(bursts[i].length, Rate / 100 + fade, 2);
    if (i > 0) {
      EXPECT_NEAR(bursts[i].start - bursts[i - 1].start, 19 * Rate / 1000, 1);
    }
  }
  // The first tone starts 3 ms into the stream, as it was asked for 3 ms
  // after the first callback's stream time.
  EXPECT_NEAR(bursts[0].start, 3 * Rate / 1000, 1);
}

TEST(ToneTimeline, ChangesAskedForLateOrAfterAStallStillPlay) {
  SquareWave wave(Rate);
  ToneTimeline timeline(Rate, TicksPerSecond, Latency);
  RenderBuffers(timeline, wave, 1000 * Ms, 50);
  // A change stamped before the stream's time (its buffer already played).
  timeline.Push(900 * Ms, 500);
  std::vector<float> late = RenderBuffers(timeline, wave, 1051 * Ms, 20);
  EXPECT_NE(Bursts(late).size(), 0u);
  EXPECT_LT(Bursts(late).front().start, Rate / 1000) << "played at once";
  // The device stalled for a minute: the stream takes up the clock again and
  // a silence asked for 5 ms later falls 5 ms into it.
  const std::uint64_t resumed = 61000 * Ms;
  timeline.Push(resumed - Latency + 5 * Ms, 0);
  std::vector<float> after = RenderBuffers(timeline, wave, resumed, 20);
  std::vector<Burst> bursts = Bursts(after);
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_NEAR(bursts[0].length, 5 * Rate / 1000 + SpeakerRampSeconds * Rate, 2);
}

TEST(ToneTimeline, TheLastToneAskedForWinsWhenTheQueueOverflows) {
  for (int last : {0, 700}) {
    SCOPED_TRACE(last);
    SquareWave wave(Rate);
    ToneTimeline timeline(Rate, TicksPerSecond, Latency);
    // The audio thread stalls while the program asks for thousands of changes.
    for (int i = 0; i < 5000; ++i) timeline.Push(1000 * Ms + i * Ms / 10, 400 + i % 300);
    timeline.Push(1000 * Ms + 500 * Ms, last);
    RenderBuffers(timeline, wave, 1000 * Ms + 500 * Ms + Latency, 100);
    std::vector<float> settled = RenderBuffers(timeline, wave, 1000 * Ms + 600 * Ms + Latency, 50);
    bool sounding = !Bursts(settled).empty();
    EXPECT_EQ(sounding, last != 0);
  }
}

}  // namespace
