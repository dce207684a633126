// What the bad-disk tests share: the broad walks that make the programs read
// every data file of the disk (the story's walkthroughs and a Guide tour),
// runs of them on a disk folder, and the checks of a calm end.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "run_program.h"

namespace bad_disks {

using Strings = std::vector<std::string>;
using testing_support::HeadlessRun;

// A key script that walks one of the programs through the disk.
struct Walk {
  std::string runner;  // "story-headless" or "guide-headless"
  std::string name;    // the walkthrough's name, or "tour"
  std::string keys;
};

// Every walkthrough of tests/walkthroughs on the story, then the Guide tour
// through every section.
const std::vector<Walk>& Walks();

// The walk on the disk folder, with the walkthroughs' seed and extra
// arguments.
HeadlessRun RunWalk(const Walk& walk, const std::filesystem::path& disk, const std::string& keys,
                    const Strings& extra = {});
// A copy of the built disk kept for the process's runs on the intact disk,
// so that no run writes into the build's own disk.
const std::filesystem::path& IntactDisk();
// The walk on the intact disk (run once a process): its events
// without times, exit status and standard output.
struct IntactRun {
  Strings events;
  int status = -1;
  std::string out;
};
const IntactRun& Intact(const Walk& walk);

// The names of the built disk's files, sorted.
Strings DiskFileNames();
// A fresh copy of the built disk.
class DiskCopy {
 public:
  DiskCopy() { testing_support::CopyDisk(dir_.Path()); }
  const std::filesystem::path& Path() const { return dir_.Path(); }
  std::filesystem::path operator/(const std::string& name) const { return dir_ / name; }

 private:
  testing_support::TempDir dir_;
};

// A data file's kind: its extension in lower case, without the dot ("cbf").
std::string KindOfFile(const std::string& name);
bool IsPictureFile(const std::string& name);  // .cbf
bool IsSpriteFile(const std::string& name);   // .gpf, .dat

// The key tokens of a script, comments dropped and quoted texts kept whole.
Strings Tokens(const std::string& script);
std::string Joined(const Strings& tokens, size_t from, size_t to);

// The events of a run of the walk's first `count` key tokens on the intact
// disk, up to the look at which the script ran out.
Strings EventsOfPrefix(const Walk& walk, const Strings& tokens, size_t count,
                       const Strings& extra = {});
// The fewest key tokens of the walk whose run on the intact disk reaches the
// event at position `event` of the whole walk's events.
size_t TokensToReach(const Walk& walk, const Strings& tokens, size_t event,
                     const Strings& extra = {});

// The position of the first event equal to `event`, or events.size().
size_t FirstIndexOf(const Strings& events, const std::string& event);
Strings Head(const Strings& events, size_t count);

// A case's description as a test name: every character but letters and
// digits becomes "_".
std::string TestName(std::string description);

// A report from a sanitizer or a crash in the output of a run; empty if none.
std::string CrashReport(const testing_support::ProgramResult& result);

// The run ended as the runner's contract has it for a story that ended or
// stopped calmly: status 0, nothing on standard error, the last event
// "exit 0" or "stop keys", and an internal error screen (4 to 9) only as the
// run's last screen.
void ExpectCalmStory(const HeadlessRun& run, const std::string& what);

// The program stopped with the run time's fatal error `code` reading `file`:
// that status, the two lines on standard error, no hand-off, "exit code" last.
void ExpectRuntimeError(const HeadlessRun& run, int code, const std::string& file);

}  // namespace bad_disks
