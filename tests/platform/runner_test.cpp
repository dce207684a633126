// The runner: exit statuses, the event log, bad arguments and the seed.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "headless.h"
#include "headless_harness.h"
#include "host_common.h"
#include "platform.h"

namespace {

using testing_support::TempDir;
using testing_support::WriteText;

TEST(HeadlessRunner, ExitStatusAndItsLogLine) {
  struct Case {
    const char* name;
    std::function<void()> program;
    int status;
    const char* lastLine;
  };
  const Case cases[] = {
      {"HostExit", [] { HostExit(3); }, 3, "0 exit 3"},
      {"HostExit 0 after a delay", [] { HostDelay(7), HostExit(0); }, 0, "7 exit 0"},
      {"ran off the end", [] {}, 0, "0 exit 0"},
      {"runtime error", [] { HostRuntimeError(2, "qlchrset.fnt"); }, 2, "0 exit 2"},
      {"stopped waiting", [] { HostReadChar(), HostExit(9); }, 0, "0 stop keys"},
  };
  for (const Case& c : cases) {
    ScriptedRun run = RunScripted(c.program, "");
    EXPECT_EQ(run.status, c.status) << c.name;
    ASSERT_FALSE(run.log.empty()) << c.name;
    EXPECT_EQ(run.log.back(), c.lastLine) << c.name;
  }
}

TEST(HeadlessRunner, RuntimeErrorReportsOnStandardError) {
  ScriptedRun run = RunScripted([] { HostRuntimeError(100, "hand.dat"); }, "");
  EXPECT_EQ(run.status, 100);
  EXPECT_EQ(run.err, "Runtime error 100\nFile: hand.dat\n");
}

TEST(HeadlessRunner, HandOffGoesToStandardOutput) {
  ScriptedRun run = RunScripted(
      [] {
        HostHandOff(255);
        HostExit(0);
      },
      "");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "255\n");
  EXPECT_EQ(run.log, (std::vector<std::string>{"0 handoff 255", "0 exit 0"}));
}

TEST(HeadlessRunner, EventLogLines) {
  TempDir disk;
  WriteText(disk / "lnwy01.txt", "x");
  ScriptedRun run = RunScripted(
      [] {
        HostLogEvent("page", "29.5");
        HostLogEvent("prompt", "6");
        HostNoSound();  // nothing was sounding
        HostSound(440);
        HostSound(440);  // no change
        HostDelay(15);
        HostSound(880);
        HostNoSound();
        HostNoSound();
        HostSound(880);  // a change again after silence
        HostCloseFile(HostOpenFile("LNWY01.TXT"));
        HostOpenFile("missing.cbf");
        HostCreateFile("writeoff.tst");
        HostLogEvent("error", "3");
        HostReadChar();
        HostReadChar();
        HostReadChar();
      },
      "a shot:s1 b", {"--dir", disk.Path().string(), "--shots", disk.Path().string()});
  EXPECT_EQ(run.log, (std::vector<std::string>{
                         "0 page 29.5", "0 prompt 6", "0 tone 440", "15 tone 880", "15 silence",
                         "15 tone 880", "15 open LNWY01.TXT", "15 open missing.cbf",
                         "15 create writeoff.tst", "15 error 3", "16 shot s1", "17 stop keys"}));
}

TEST(HeadlessRunner, BadArgumentsExit64) {
  TempDir work;
  WriteText(work / "bad.txt", "a\nENTER\n\"open");
  const std::vector<std::vector<std::string>> cases = {
      {"--seed", "x"},
      {"--seed", "-1"},
      {"--free", "-2"},
      {"--free", "3000000000"},
      {"--max-ms", "12ms"},
      {"--max-ms"},
      {"--bogus"},
      {"disk"},
      {"--protect=yes"},
      {"--dir", (work / "missing").string()},
      {"--keys", (work / "missing.txt").string()},
      {"--shots", (work / "bad.txt" / "shots").string()},
      {"--screen", (work / "missing" / "end.png").string()},
      {"--log", (work / "missing" / "events.log").string()},
  };
  for (const std::vector<std::string>& args : cases) {
    bool ran = false;
    ScriptedRun run = RunWithArguments([&] { ran = true; }, args);
    EXPECT_EQ(run.status, 64) << args[0];
    EXPECT_FALSE(ran) << args[0];
    EXPECT_FALSE(run.err.empty()) << args[0];
  }
  ScriptedRun run = RunWithArguments([] {}, {"--keys", (work / "bad.txt").string()});
  EXPECT_EQ(run.status, 64);
  EXPECT_NE(run.err.find("bad.txt:3: quoted text without a closing"), std::string::npos) << run.err;
}

TEST(HeadlessRunner, OptionsTakeInlineValues) {
  std::int32_t free = 0;
  ScriptedRun run = RunWithArguments([&] { free = HostFreeSpace(); }, {"--free=123", "--max-ms=9"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(free, 123);
}

// Paths on the command line are read from where the runner started, not
// from the disk it changes into, and the current directory is given back.
// The shots folder is made when missing.
TEST(HeadlessRunner, PathsAreFromTheStartingDirectory) {
  TempDir start;
  std::filesystem::create_directory(start / "disk");
  WriteText(start / "disk" / "found.txt", "x");
  WriteText(start / "keys.txt", "shot:s a");
  std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(start.Path());
  bool found = false;
  std::filesystem::path during;
  ScriptedRun run = RunWithArguments(
      [&] {
        found = HostFindFile("FOUND.TXT");
        during = std::filesystem::current_path();
        HostReadChar();
      },
      {"--dir", "disk", "--keys", "keys.txt", "--log", "events.log", "--shots", "shots", "--screen",
       "end.cga"});
  std::filesystem::path after = std::filesystem::current_path();
  std::filesystem::current_path(before);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(found);
  EXPECT_EQ(during, start / "disk");
  EXPECT_EQ(after, start.Path());
  for (const char* file : {"events.log", "end.cga", "shots/s.png", "shots/s.cga"}) {
    EXPECT_TRUE(std::filesystem::exists(start / file)) << file;
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(start / "disk"), {}), 1);
}

TEST(HeadlessRunner, SeedMakesRandomNumbersRepeat) {
  auto draws = [](const std::string& seed) {
    std::vector<int> numbers;
    RunScripted(
        [&] {
          HostRandomize();
          for (int i = 0; i < 8; ++i) numbers.push_back(HostRandom(1000));
        },
        "", {"--seed", seed});
    return numbers;
  };
  EXPECT_EQ(draws("42"), draws("42"));
  EXPECT_NE(draws("42"), draws("43"));
  // The generator is the run time's: seed 1 gives 134775814 next.
  std::vector<int> seeded = draws("1");
  EXPECT_EQ(seeded.front(), static_cast<int>(134775814ull * 1000 >> 32));
}

TEST(HeadlessRunner, StateDoesNotLeakFromOneRunToTheNext) {
  TempDir disk;
  WriteText(disk / "data.txt", "x");
  std::vector<std::string> args = {"--dir", disk.Path().string()};
  RunScripted(
      [] {
        HostSetNumLock(true);
        HostSound(500);
        VideoMemory[5] = 0xFF;
        for (int i = 0; i < 8; ++i) HostOpenFile("data.txt");  // never closed
        HostDelay(50);
        HostReadChar();
      },
      "[a b]", args);
  bool numLock = true;
  std::uint8_t video = 1;
  std::int64_t now = -1;
  int handle = -1;
  bool keyWaiting = true;
  ScriptedRun run = RunScripted(
      [&] {
        numLock = HostNumLock();
        video = VideoMemory[5];
        now = HostMilliseconds();
        handle = HostOpenFile("data.txt");
        HostSound(500);
        keyWaiting = KeyWaiting();
        HostKeyPressed();
      },
      "", args);
  EXPECT_FALSE(numLock);
  EXPECT_EQ(video, 0);
  EXPECT_EQ(now, 0);
  EXPECT_GE(handle, 0);
  EXPECT_FALSE(keyWaiting);
  EXPECT_EQ(run.log, (std::vector<std::string>{"0 open data.txt", "0 tone 500", "0 stop keys"}));
}

}  // namespace
