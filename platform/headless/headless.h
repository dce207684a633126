// The headless runner: the program's code on a scripted keyboard and a
// virtual clock, with an event log and screen dumps.
//
// Options (see --help): --dir --keys --seed --free --protect --log --shots
// --screen --max-ms. Exit status: the program's own exit code when it ended,
// 0 when the run stopped (script used up, or --max-ms passed), 64 for bad
// arguments (a malformed key script included), 74 when an output file (log,
// screen, shot) could not be written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace headless {

constexpr int ExitBadArguments = 64;
constexpr int ExitOutputFailed = 74;
constexpr std::int64_t DefaultMaxMs = 3600000;

// The virtual clock's time of day at virtual time 0: 10:00:00.00.
constexpr std::int64_t StartTimeOfDayMs = 10LL * 3600 * 1000;

}  // namespace headless

// Runs `program` (ProgramMain unless told otherwise) under the options in
// argv (argv[0] is the runner's name) and returns the exit status. Every
// piece of the backend's state is reset first, and the current directory is
// restored afterwards, so tests may call it again and again in one process.
int RunHeadlessProgram(int argc, char** argv, void (*program)());
int RunHeadlessProgram(int argc, char** argv);
