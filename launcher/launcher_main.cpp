// quillory: runs the magazine as a reader meets it. The Guide runs in the
// disk folder and hands over the reader's choice on its standard output
// (platform/launch_choice.h); Lanternway runs there too and then the Guide
// again; the programs that are not on this disk are reported and the Guide
// runs again; LaunchLeave ends the magazine.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "child_process.h"
#include "locations.h"
#include "messages.h"
#include "platform/launch_choice.h"
#include "platform/runtime_errors.h"
#include "platform/speech_rate.h"
#include "quillory_version.h"

namespace {

// What a program's standard error says of its runtime error: "Runtime error
// N" on a line, the file on the next ("File: NAME").
struct RuntimeErrorReport {
  int code = 0;
  std::string file;
};

std::optional<RuntimeErrorReport> RuntimeErrorOf(const std::string& err) {
  constexpr std::string_view Heading = "Runtime error ";
  constexpr std::string_view FilePrefix = "File: ";
  std::istringstream lines(err);
  std::string first, second;
  while (std::getline(lines, first)) {
    if (first.rfind(Heading, 0) == 0) break;
  }
  if (first.rfind(Heading, 0) != 0) return std::nullopt;
  RuntimeErrorReport report;
  report.code = std::atoi(first.c_str() + Heading.size());
  if (report.code < 1 || report.code > HighestRuntimeError) return std::nullopt;
  std::getline(lines, second);
  while (!second.empty() && (second.back() == '\r' || second.back() == ' ')) second.pop_back();
  if (second.rfind(FilePrefix, 0) == 0) second.erase(0, FilePrefix.size());
  report.file = second;
  return report;
}

// "Damaged file: NAME, line N: problem" in a program's stderr: a data file
// it found damaged before showing its own message and ending normally; or
// "Damaged file: NAME: problem", a file it could not use ("it is not on the
// disk"). The file is "" when the line names none; the place is "line N:
// problem", or the problem.
struct DamagedFileReport {
  std::string file;
  std::string place;
};

std::optional<DamagedFileReport> DamagedFileOf(const std::string& err) {
  constexpr std::string_view Prefix = "Damaged file: ";
  std::istringstream lines(err);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(Prefix, 0) != 0) continue;
    line.erase(0, Prefix.size());
    size_t comma = line.find(", line ");
    if (comma != std::string::npos) {
      return DamagedFileReport{line.substr(0, comma), line.substr(comma + 2)};
    }
    size_t colon = line.find(": ");
    if (colon == std::string::npos) return DamagedFileReport{};
    return DamagedFileReport{line.substr(0, colon), line.substr(colon + 2)};
  }
  return std::nullopt;
}

// The last line of the Guide's output that is a whole number.
std::optional<int> LaunchChoiceOf(const std::string& out) {
  std::optional<int> choice;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line.size() > 5) continue;
    bool digits = true;
    for (char c : line) digits = digits && c >= '0' && c <= '9';
    if (digits) choice = std::stoi(line);
  }
  return choice;
}

Notice ProgramNotice(NoticeKind kind, const char* shownName) {
  Notice notice;
  notice.kind = kind;
  notice.program = shownName;
  return notice;
}

// The window's choices given to the launcher, passed on to both programs
// and to the notices.
std::vector<std::string> ProgramOptions;

// Tells the reader in a notice, in the window the reader chose.
void Tell(const Locations& where, const Notice& notice) {
  TellReader(where, notice, ProgramOptions);
}

// The status of a command line that cannot be followed: the launcher's own,
// and a program's that refuses what the reader gave it (a wrong resume code),
// whose line on standard error says why.
constexpr int UsageStatus = 64;

// Runs one program in the disk folder with the window's choices and the
// extra arguments; false (after telling the reader) when it could not start
// or ended in an error. A program that refuses the reader's extra arguments
// has said why itself: no notice is shown.
bool RunProgram(const Locations& where, const char* name, const char* shownName,
                ChildResult& result, const std::vector<std::string>& extra = {}) {
  std::vector<std::string> args = ProgramOptions;
  args.insert(args.end(), extra.begin(), extra.end());
  result = RunChild(where.bin / name, where.disk, args);
  if (!result.started) {
    Notice notice = ProgramNotice(NoticeKind::CannotStart, shownName);
    notice.path = (where.bin / name).string();
    notice.reason = result.startError;
    Tell(where, notice);
    return false;
  }
  if (result.status == UsageStatus && !extra.empty()) return false;
  if (result.status == 0) {
    // A damaged file ends the program normally, after its own message: the
    // reader is told which file it was, and the magazine goes on.
    if (std::optional<DamagedFileReport> damage = DamagedFileOf(result.err)) {
      Notice notice = ProgramNotice(NoticeKind::DamagedFile, shownName);
      notice.file = damage->file;
      notice.reason = damage->place;
      notice.folder = where.disk.string();
      Tell(where, notice);
    }
    return true;
  }
  Notice notice = ProgramNotice(NoticeKind::Stopped, shownName);
  if (std::optional<RuntimeErrorReport> report = RuntimeErrorOf(result.err)) {
    notice.runtimeError = report->code;
    notice.file = report->file;
    notice.folder = where.disk.string();
  } else if (result.status > 128) {
    notice.reason = "It was ended by signal " + std::to_string(result.status - 128) + ".";
  } else {
    notice.reason = "It ended with status " + std::to_string(result.status) + ".";
  }
  Tell(where, notice);
  return false;
}

int ExitStatusFor(const ChildResult& result) {
  return result.started ? result.status : 127;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<std::string> resumeCode;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--version") {
      std::printf("quillory %s\n", QUILLORY_VERSION);
      return 0;
    }
    if (arg == "--fullscreen" || arg == "--integer-scale" || arg == "--mute" ||
        arg == "--bookmark") {
      ProgramOptions.emplace_back(arg);
      continue;
    }
    // Read aloud reaches both programs through their environment.
    if (arg == "--read-aloud") {
      setenv("QUILLORY_READ_ALOUD", "1", 1);
      continue;
    }
    if (arg == "--speech-rate" && i + 1 < argc) {
      // Refused here, before a window opens, as the programs would refuse it.
      if (!ParseSpeechRate(argv[i + 1])) {
        std::fprintf(stderr,
                     "quillory: the speech rate is a whole number from -100 to 100, not '%s'\n",
                     argv[i + 1]);
        return UsageStatus;
      }
      setenv("QUILLORY_SPEECH_RATE", argv[++i], 1);
      continue;
    }
    if (arg == "--resume" && i + 1 < argc) {
      resumeCode = argv[++i];
      continue;
    }
    bool help = arg == "--help" || arg == "-h";
    std::fprintf(help ? stdout : stderr,
                 "Usage: quillory [--fullscreen] [--integer-scale] [--mute] [--read-aloud]\n"
                 "                [--speech-rate N] [--bookmark] [--resume CODE]\n"
                 "Opens the Quillory magazine: the Guide, and Lanternway from it.\n"
                 "  --fullscreen     full screen (F11 or Alt+Enter switches)\n"
                 "  --integer-scale  whole-number scaling (F9 switches)\n"
                 "  --mute           no sound (F10 switches)\n"
                 "  --read-aloud     speak the text on the screen (F8 switches)\n"
                 "  --speech-rate N  its rate from -100 (slowest) to 100\n"
                 "  --bookmark       the story keeps its place when closed in the middle,\n"
                 "                   and writes its resume code on standard error\n"
                 "  --resume CODE    go on in Lanternway at a resume code's place (the code\n"
                 "                   carries the page, the code words and the name's first\n"
                 "                   nine characters); a wrong code: status 64\n"
                 "  --help, --version\n"
                 "The switches are kept in $XDG_CONFIG_HOME/quillory/settings.conf.\n"
                 "QUILLORY_DISK names the disk folder, QUILLORY_BIN the folder of the programs.\n");
    return help ? 0 : UsageStatus;
  }
  std::vector<std::string> tried;
  std::optional<Locations> where = FindLocations(argc > 0 ? argv[0] : nullptr, tried);
  if (!where) {
    std::string text = "Cannot find the magazine. Looked for:";
    for (const std::string& place : tried) text += "\n  " + place;
    SayOnStandardError(text);
    return 1;
  }

  // A resume code goes straight on in Lanternway, then to the Guide as
  // after any reading.
  if (resumeCode) {
    ChildResult story;
    if (!RunProgram(*where, "story", "Lanternway", story, {"--resume", *resumeCode})) {
      return ExitStatusFor(story);
    }
  }
  for (;;) {
    ChildResult guide;
    if (!RunProgram(*where, "guide", "The Guide", guide)) return ExitStatusFor(guide);
    std::optional<int> choice = LaunchChoiceOf(guide.out);
    if (!choice) {
      Notice notice = ProgramNotice(NoticeKind::Stopped, "The Guide");
      notice.reason = "It ended without a choice.";
      Tell(*where, notice);
      return 1;
    }
    if (*choice == LaunchLeave) return 0;
    if (*choice == LaunchLanternway) {
      ChildResult story;
      if (!RunProgram(*where, "story", "Lanternway", story)) return ExitStatusFor(story);
      continue;
    }
    if (const char* absent = AbsentProgramName(*choice)) {
      Tell(*where, ProgramNotice(NoticeKind::NotOnThisDisk, absent));
      continue;
    }
    Notice notice = ProgramNotice(NoticeKind::Stopped, "The Guide");
    notice.reason =
        "It handed over " + std::to_string(*choice) + ", which names no program of this issue.";
    Tell(*where, notice);
    return 1;
  }
}
