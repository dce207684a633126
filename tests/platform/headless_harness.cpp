#include "headless_harness.h"

#include <gtest/gtest.h>

#include <sstream>

#include "headless.h"
#include "platform.h"

namespace {

std::function<void()> CurrentProgram;

}  // namespace

void ProgramMain() {
  if (CurrentProgram) CurrentProgram();
}

void ProgramClose() {
  HostExit(0);
}

const char* const ProgramTitle = "headless test";

ScriptedRun RunWithArguments(const std::function<void()>& program, std::vector<std::string> args) {
  CurrentProgram = program;
  args.insert(args.begin(), "test-headless");
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  ScriptedRun run;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  run.status = RunHeadlessProgram(static_cast<int>(args.size()), argv.data());
  run.out = testing::internal::GetCapturedStdout();
  run.err = testing::internal::GetCapturedStderr();
  CurrentProgram = nullptr;
  return run;
}

ScriptedRun RunScripted(const std::function<void()>& program, const std::string& keys,
                        std::vector<std::string> args) {
  testing_support::TempDir work;
  std::filesystem::path logFile = work / "events.log";
  std::vector<std::string> all = {"--log", logFile.string()};
  if (!keys.empty()) {
    testing_support::WriteText(work / "keys.txt", keys);
    all.insert(all.end(), {"--keys", (work / "keys.txt").string()});
  }
  all.insert(all.end(), args.begin(), args.end());
  ScriptedRun run = RunWithArguments(program, all);
  std::istringstream log(testing_support::ReadText(logFile));
  for (std::string line; std::getline(log, line);) run.log.push_back(line);
  return run;
}
