// The replay main that runs a fuzz target over saved inputs (make test's
// fuzz_NAME.Corpus tests): every file under the folders given runs once, in
// name order, after the target's initialisation; an input that aborts the
// target fails the run and is named; a run with nothing to replay fails.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "run_program.h"

namespace {

using testing_support::ProgramResult;
using testing_support::ReadText;
using testing_support::RunProgram;
using testing_support::TempDir;
using testing_support::WriteText;

class FuzzReplay : public ::testing::Test {
 protected:
  void SetUp() override { setenv("REPLAY_PROBE_LOG", (dir_ / "probe.log").c_str(), 1); }
  void TearDown() override { unsetenv("REPLAY_PROBE_LOG"); }

  ProgramResult Replay(const std::vector<std::string>& args) {
    return RunProgram(REPLAY_PROBE, args);
  }
  std::string ProbeLog() const {
    return std::filesystem::exists(dir_ / "probe.log") ? ReadText(dir_ / "probe.log") : "";
  }

  TempDir dir_;
};

TEST_F(FuzzReplay, EveryFileUnderTheFoldersRunsOnceInNameOrder) {
  std::filesystem::path corpus = dir_ / "corpus";
  std::filesystem::create_directories(corpus / "deeper");
  WriteText(corpus / "b", "second");
  WriteText(corpus / "a", "first");
  WriteText(corpus / "deeper" / "c", "third");
  WriteText(corpus / "empty", "");
  WriteText(dir_ / "single", "named");

  // libFuzzer's options, as a fuzzer's command line has them, are passed over.
  ProgramResult run = Replay({"-runs=0", corpus.string(), (dir_ / "single").string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ProbeLog(), "init 4\n5 first\n6 second\n5 third\n0 \n5 named\n");
  EXPECT_NE(run.err.find("Running: " + (corpus / "deeper" / "c").string()), std::string::npos);
  EXPECT_NE(run.err.find("5 inputs ran"), std::string::npos) << run.err;
}

TEST_F(FuzzReplay, AnInputThatAbortsTheTargetFailsTheRunAndIsNamed) {
  std::filesystem::path corpus = dir_ / "corpus";
  std::filesystem::create_directories(corpus);
  WriteText(corpus / "1-calm", "calm");
  WriteText(corpus / "2-crash", "abort here");
  WriteText(corpus / "3-after", "after");

  ProgramResult run = Replay({corpus.string()});
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.err.find("Running: " + (corpus / "2-crash").string()), std::string::npos)
      << run.err;
  EXPECT_EQ(ProbeLog(), "init 2\n4 calm\n10 abort here\n");
}

TEST_F(FuzzReplay, NothingToReplayFails) {
  std::filesystem::create_directories(dir_ / "empty");
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{}, "usage:"},
      {{"-runs=0"}, "usage:"},
      {{(dir_ / "missing").string()}, "no such file or folder"},
      {{(dir_ / "empty").string()}, "no inputs"},
  };
  for (const Case& c : cases) {
    ProgramResult run = Replay(c.args);
    EXPECT_NE(run.status, 0) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  // No input reached the target.
  EXPECT_EQ(ProbeLog().find_first_not_of("init 0123456789\n"), std::string::npos) << ProbeLog();
}

}  // namespace
