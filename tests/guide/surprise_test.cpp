// The hidden surprise: the chirps' frequencies and sweeps, the key test
// between chirps, and the speaker off on the way out.
#include <gtest/gtest.h>

#include "guide_scenario.h"

namespace guide_test {
namespace {

using testing_support::EventsNamed;

const std::string ToSurprise = MenuWalk().To(100, 100).Then("ENTER").Keys();

struct Tone {
  long long ms;
  int hz;
};

std::vector<Tone> TonesOf(const HeadlessRun& run) {
  std::vector<Tone> tones;
  for (const std::string& line : run.log) {
    size_t at = line.find(" tone ");
    if (at != std::string::npos)
      tones.push_back({std::stoll(line), std::stoi(line.substr(at + 6))});
  }
  return tones;
}

TEST(Surprise, ChirpsRiseInEvenStepsWithinTheirRange) {
  for (const char* seed : {"1", "77", "40000"}) {
    SCOPED_TRACE(seed);
    HeadlessRun run = RunGuide(ToSurprise + "wait:5000 ESC", {"--seed", seed});
    std::vector<Tone> tones = TonesOf(run);
    ASSERT_GT(tones.size(), 200u);
    // Split into sweeps: within one the tone rises by 2 Hz every 1 ms.
    size_t start = 0;
    for (size_t i = 0; i <= tones.size(); ++i) {
      if (i < tones.size()) {
        EXPECT_EQ(tones[i].hz % 2, 0) << tones[i].hz;
        EXPECT_GE(tones[i].hz, 2000);
        EXPECT_LE(tones[i].hz, 3296);
        if (i > start && tones[i].hz == tones[i - 1].hz + 2) {
          EXPECT_EQ(tones[i].ms, tones[i - 1].ms + 1);
          continue;
        }
      }
      if (i > start) {
        const size_t steps = i - start;
        EXPECT_LE(tones[start].hz, 2998);
        EXPECT_GE(steps, 51u);
        EXPECT_LE(steps, 150u);
      }
      start = i;
    }
  }
}

TEST(Surprise, EscStopsTheSoundAndBringsBackTheMenu) {
  const std::string walk = MenuWalk().To(100, 100).Keys();
  HeadlessRun menu = RunGuide(walk);
  HeadlessRun run = RunGuide(walk + "ENTER wait:300 ESC");
  EXPECT_EQ(run.screen, menu.screen);
  std::vector<std::string> sound = EventsNamed(run.log, {"tone", "silence", "stop"});
  ASSERT_GE(sound.size(), 3u);
  EXPECT_EQ(sound[sound.size() - 2], "silence");
  EXPECT_EQ(sound.back(), "stop keys");
}

// Only the first key typed during a chirp is read; the rest are dropped when
// the next pass empties the buffer, so a letter just before ESC spoils it.
TEST(Surprise, OnlyTheFirstKeyOfAChirpCounts) {
  HeadlessRun spoiled = RunGuide(ToSurprise + "[a ESC]");
  std::vector<std::string> sound = EventsNamed(spoiled.log, {"tone", "silence", "stop"});
  ASSERT_GE(sound.size(), 2u);
  EXPECT_EQ(sound.back(), "stop keys");
  EXPECT_EQ(sound[sound.size() - 2].rfind("tone ", 0), 0u) << "still chirping";
  EXPECT_TRUE(ShowsCentered(spoiled.screen, 96, "This surprise is for the birds!", 3));

  HeadlessRun counted = RunGuide(ToSurprise + "[ESC a]");
  sound = EventsNamed(counted.log, {"tone", "silence", "stop"});
  ASSERT_GE(sound.size(), 2u);
  EXPECT_EQ(sound[sound.size() - 2], "silence");
}

// The generator is seeded again on every entry: with a fixed seed two
// visits play the same chirps.
TEST(Surprise, EveryVisitIsSeededAfresh) {
  const std::string visit = MenuWalk().To(100, 100).Then("ENTER ESC").Keys();
  HeadlessRun run = RunGuide(visit + "ENTER ESC", {"--seed", "5"});
  std::vector<int> first, second;
  bool inSecond = false;
  for (const std::string& event : EventsNamed(run.log, {"tone", "silence"})) {
    if (event == "silence") {
      inSecond = true;
      continue;
    }
    (inSecond ? second : first).push_back(std::stoi(event.substr(5)));
  }
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace guide_test
