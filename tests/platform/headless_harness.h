// Runs a test-defined program in-process under the headless runner.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "run_program.h"

struct ScriptedRun {
  int status = -1;
  std::vector<std::string> log;  // the event log, one event a line
  std::string out;               // standard output
  std::string err;               // standard error
};

// Runs `program` as the ProgramMain with the key script `keys` (none when
// empty) and the log in a temporary folder, plus extra runner arguments.
ScriptedRun RunScripted(const std::function<void()>& program, const std::string& keys,
                        std::vector<std::string> args = {});

// Runs with exactly these arguments (after the runner's name).
ScriptedRun RunWithArguments(const std::function<void()>& program, std::vector<std::string> args);
