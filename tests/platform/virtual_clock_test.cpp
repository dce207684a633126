// The virtual clock: what delays, looks and waits cost, and when a run stops.
#include <gtest/gtest.h>

#include <vector>

#include "headless_harness.h"
#include "platform.h"

namespace {

TEST(VirtualClock, DelaysAddUpExactly) {
  std::int64_t after = -1;
  RunScripted(
      [&] {
        for (int i = 0; i < 64; ++i) HostDelay(1);
        HostDelay(0);
        HostDelay(-5);
        after = HostMilliseconds();
      },
      "");
  EXPECT_EQ(after, 64);
}

// Looks at an empty keyboard with nothing between them cost 1 ms each (the
// first after a delay costs nothing); a key test returns false until the
// wait is over.
TEST(VirtualClock, KeyTestLoopWaitsOutAWait) {
  struct Case {
    const char* name;
    int delayPerTurn;
    std::int64_t typedAt;
  };
  const Case cases[] = {
      {"no delay", 0, 100},
      {"delay 30", 30, 120},  // looks at 0, 30, 60, 90, 120
      {"delay 50", 50, 100},
  };
  for (const Case& c : cases) {
    std::int64_t typedAt = -1;
    int looks = 0;
    RunScripted(
        [&] {
          for (;;) {
            ++looks;
            if (HostKeyPressed()) break;
            if (c.delayPerTurn > 0) HostDelay(c.delayPerTurn);
          }
          typedAt = HostMilliseconds();
          HostReadChar();
          HostExit(0);
        },
        "wait:100 a");
    EXPECT_EQ(typedAt, c.typedAt) << c.name;
    if (c.delayPerTurn == 0) {
      EXPECT_EQ(looks, 101) << c.name;
    }
  }
}

TEST(VirtualClock, BlockingReadJumpsToTheEndOfAWait) {
  std::vector<std::int64_t> times;
  RunScripted(
      [&] {
        HostDelay(20);
        HostReadChar();
        times.push_back(HostMilliseconds());  // the wait began at 20
        HostReadChar();
        times.push_back(HostMilliseconds());  // one more look, 1 ms
        HostReadChar();
        times.push_back(HostMilliseconds());  // two waits in a row
      },
      "wait:500 a b wait:40 wait:60 c");
  EXPECT_EQ(times, (std::vector<std::int64_t>{520, 521, 622}));
}

TEST(VirtualClock, WaitBeginsAtTheLookThatReachesIt) {
  std::int64_t typedAt = -1;
  RunScripted(
      [&] {
        HostReadChar();  // a at 0
        HostDelay(1000);
        while (!HostKeyPressed()) HostDelay(10);
        typedAt = HostMilliseconds();
      },
      "a wait:50 b");
  EXPECT_EQ(typedAt, 1050);
}

TEST(VirtualClock, TimeOfDayFollowsTheVirtualClock) {
  struct Reading {
    int h, m, s, c;
    bool operator==(const Reading&) const = default;
  };
  std::vector<Reading> readings;
  RunScripted(
      [&] {
        for (int step : {0, 3723010, 14 * 3600 * 1000 - 3723010}) {
          HostDelay(step);
          Reading r{};
          HostTimeOfDay(r.h, r.m, r.s, r.c);
          readings.push_back(r);
        }
      },
      "", {"--max-ms", "100000000"});
  EXPECT_EQ(readings, (std::vector<Reading>{{10, 0, 0, 0}, {11, 2, 3, 1}, {0, 0, 0, 0}}));
}

TEST(VirtualClock, RunStopsWhenTheScriptIsUsedUp) {
  struct Case {
    const char* keys;
    const char* lastLine;
  };
  const Case cases[] = {
      {"", "0 stop keys"},
      {"a", "1 stop keys"},
      {"a wait:300", "301 stop keys"},  // a key test loop sees the wait out first
      {"shot:x disk:out", "0 stop keys"},
  };
  for (const Case& c : cases) {
    testing_support::TempDir shots;
    ScriptedRun run = RunScripted(
        [&] {
          for (;;) {
            while (!HostKeyPressed()) {
            }
            HostReadChar();
          }
        },
        c.keys, {"--shots", shots.Path().string()});
    EXPECT_EQ(run.status, 0) << c.keys;
    ASSERT_FALSE(run.log.empty()) << c.keys;
    EXPECT_EQ(run.log.back(), c.lastLine) << c.keys;
  }
}

TEST(VirtualClock, RunStopsWhenTimeRunsOut) {
  struct Case {
    const char* name;
    std::function<void()> program;
    const char* keys;
  };
  const Case cases[] = {
      {"delays",
       [] {
         for (;;) HostDelay(700);
       },
       ""},
      {"key test loop",
       [] {
         for (;;) HostKeyPressed();
       },
       "wait:100000"},
      {"blocking read",
       [] {
         for (;;) HostReadChar();
       },
       "wait:100000 a"},
  };
  for (const Case& c : cases) {
    ScriptedRun run = RunScripted(c.program, c.keys, {"--max-ms", "5000"});
    EXPECT_EQ(run.status, 0) << c.name;
    EXPECT_EQ(run.log, (std::vector<std::string>{"5000 stop time"})) << c.name;
  }
}

}  // namespace
