// The key test and key read over a backend's wait: when a program that
// waits for a key sleeps, and for how long.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_common.h"

namespace {

// The waits asked for, in order; a wait with no limit (a key read's) is
// ended by a key, as a real one is by the key's event.
std::vector<int> Waits;

void RecordWait(int ms) {
  Waits.push_back(ms);
  if (ms < 0) PushKey({'k', 0x25});
}

// Runs the steps and gives the waits they asked for. Steps: "test" (an
// empty key test, which must find nothing), "key" (a key typed, then a key
// test that must find it and the read of it), "read" (a key read with
// nothing typed), "delay" (a delay between).
std::vector<int> WaitsOf(const std::vector<std::string>& steps) {
  ResetKeyboardState();
  ResetKeyTests();
  Waits.clear();
  for (const std::string& step : steps) {
    if (step == "test") {
      EXPECT_FALSE(TestForKey(RecordWait));
    } else if (step == "key") {
      PushKey({'a', 0x1E});
      EXPECT_TRUE(TestForKey(RecordWait));
      EXPECT_EQ(ReadKeyWhenReady(RecordWait), 'a');
    } else if (step == "read") {
      EXPECT_EQ(ReadKeyWhenReady(RecordWait), 'k');
    } else if (step == "delay") {
      ResetKeyTests();
    }
  }
  return Waits;
}

TEST(KeyWaits, OnlyARepeatedEmptyKeyTestSleeps) {
  const int Repeated = RepeatedKeyTestWaitMs;
  const struct {
    std::vector<std::string> steps;
    std::vector<int> waits;
  } cases[] = {
      {{"test"}, {}},
      {{"test", "test", "test"}, {Repeated, Repeated}},
      {{"test", "delay", "test", "delay", "test"}, {}},
      {{"test", "key", "test"}, {}},
      {{"test", "read", "test", "test"}, {-1, Repeated}},
  };
  for (const auto& c : cases) {
    std::string steps;
    for (const std::string& step : c.steps) steps += step + " ";
    SCOPED_TRACE(steps);
    EXPECT_EQ(WaitsOf(c.steps), c.waits);
  }
}

// A key test that sleeps finds the key that came during its sleep; a key
// read with a key waiting (or the scan code of one read) does not sleep.
TEST(KeyWaits, WhatCameInTheWaitIsFoundAndAWaitingKeyIsReadAtOnce) {
  ResetKeyboardState();
  ResetKeyTests();
  Waits.clear();
  EXPECT_FALSE(TestForKey(RecordWait));
  EXPECT_TRUE(TestForKey([](int ms) {
    Waits.push_back(ms);
    PushKey({0, 0x48});
  }));
  EXPECT_EQ(ReadKeyWhenReady(RecordWait), 0);
  EXPECT_TRUE(KeyReady());
  EXPECT_EQ(ReadKeyWhenReady(RecordWait), 0x48);
  EXPECT_FALSE(KeyReady());
  EXPECT_EQ(Waits, (std::vector<int>{RepeatedKeyTestWaitMs}));
}

}  // namespace
