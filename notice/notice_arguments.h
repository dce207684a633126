// The notice's command line: how the launcher asks `notice` (or
// `notice-headless`) for a notice, and how they read it.
//
//   --launch-choice N  not-on-this-disk for the program the Guide's choice N
//                      names (AbsentProgramName), in place of the next two
//   --kind KIND        not-on-this-disk, cannot-start, stopped, damaged-file
//   --program NAME     the program it is about (--kind and --program required
//                      without --launch-choice)
//   --path FILE        cannot-start: the program file tried
//   --reason TEXT      cannot-start: why; stopped: how it ended;
//                      damaged-file: where ("line 5: ...")
//   --runtime-error N  stopped: the runtime error's number
//   --file NAME        stopped, damaged-file: the file
//   --folder DIR       stopped, damaged-file: the disk folder
#pragma once

#include <string>
#include <vector>

#include "notice/notice.h"

// The options that ask for the notice.
std::vector<std::string> NoticeArguments(const Notice& notice);

// Takes the notice's options out of args, leaving every other argument in
// its order; false, with a message in error, for a bad or missing one.
bool TakeNoticeArguments(std::vector<std::string>& args, Notice& notice, std::string& error);

// The options above, for --help.
extern const char* const NoticeOptionsHelp;

// True when the command line asks for --help (or -h) or --version, which
// the backend answers without a notice; help also lists the options above.
bool AsksForHelp(const std::vector<std::string>& args);
bool AsksForVersion(const std::vector<std::string>& args);
