// The notice's command line, both ways.
#include "notice/notice_arguments.h"

#include <cstddef>
#include <cstdlib>
#include <string_view>

#include "platform/runtime_errors.h"

const char* const NoticeOptionsHelp =
    "  --launch-choice N     the notice for the Guide's choice N: the program of this\n"
    "                        issue it names is not on this disk (in place of --kind\n"
    "                        and --program)\n"
    "  --kind KIND           which notice (required without --launch-choice):\n"
    "                        not-on-this-disk, cannot-start, stopped or damaged-file\n"
    "  --program NAME        the program it is about (required without\n"
    "                        --launch-choice)\n"
    "  --path FILE           cannot-start: the program file tried\n"
    "  --reason TEXT         cannot-start: why; stopped: how it ended;\n"
    "                        damaged-file: where (\"line 5: ...\")\n"
    "  --runtime-error N     stopped: the runtime error's number\n"
    "  --file NAME           stopped, damaged-file: the file\n"
    "  --folder DIR          stopped, damaged-file: the disk folder\n";

namespace {

struct KindName {
  NoticeKind kind;
  std::string_view name;
};
constexpr KindName KindNames[] = {{NoticeKind::NotOnThisDisk, "not-on-this-disk"},
                                  {NoticeKind::CannotStart, "cannot-start"},
                                  {NoticeKind::Stopped, "stopped"},
                                  {NoticeKind::DamagedFile, "damaged-file"}};

// A whole number written in at most `digits` decimal digits, nothing else.
bool ParseDigits(const std::string& text, std::size_t digits, int& value) {
  if (text.empty() || text.size() > digits) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  value = std::atoi(text.c_str());
  return true;
}

// A runtime error's number: 1 to HighestRuntimeError.
bool ParseRuntimeError(const std::string& text, int& code) {
  return ParseDigits(text, 3, code) && code >= 1 && code <= HighestRuntimeError;
}

// A LaunchChoice as the Guide hands it over: up to five digits.
bool ParseLaunchChoice(const std::string& text, int& choice) {
  return ParseDigits(text, 5, choice);
}

// The notice a launch choice asks for; false, with the reason, for one that
// names no program of this issue that is on another disk.
bool TakeLaunchChoice(const std::string& value, Notice& notice, std::string& error) {
  int choice = 0;
  const char* absent = ParseLaunchChoice(value, choice) ? AbsentProgramName(choice) : nullptr;
  if (absent == nullptr) {
    error = "--launch-choice " + value + " names no program of this issue that is not on this disk";
    return false;
  }
  notice.kind = NoticeKind::NotOnThisDisk;
  notice.program = absent;
  return true;
}

}  // namespace

std::vector<std::string> NoticeArguments(const Notice& notice) {
  std::vector<std::string> args;
  for (const KindName& entry : KindNames) {
    if (entry.kind == notice.kind) args = {"--kind", std::string(entry.name)};
  }
  args.insert(args.end(), {"--program", notice.program});
  auto add = [&args](const char* option, const std::string& value) {
    if (!value.empty()) args.insert(args.end(), {option, value});
  };
  add("--path", notice.path);
  add("--reason", notice.reason);
  if (notice.runtimeError != 0) add("--runtime-error", std::to_string(notice.runtimeError));
  add("--file", notice.file);
  add("--folder", notice.folder);
  return args;
}

bool AsksForHelp(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    if (arg == "--help" || arg == "-h") return true;
  }
  return false;
}

bool AsksForVersion(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    if (arg == "--version") return true;
  }
  return false;
}

bool TakeNoticeArguments(std::vector<std::string>& args, Notice& notice, std::string& error) {
  std::vector<std::string> rest;
  bool haveKind = false, haveProgram = false, haveChoice = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& option = args[i];
    std::string* text = nullptr;
    if (option == "--program") {
      text = &notice.program;
      haveProgram = true;
    } else if (option == "--path") {
      text = &notice.path;
    } else if (option == "--reason") {
      text = &notice.reason;
    } else if (option == "--file") {
      text = &notice.file;
    } else if (option == "--folder") {
      text = &notice.folder;
    } else if (option != "--kind" && option != "--runtime-error" && option != "--launch-choice") {
      rest.push_back(option);
      continue;
    }
    if (i + 1 >= args.size()) {
      error = option + " needs a value";
      return false;
    }
    const std::string& value = args[++i];
    if (text != nullptr) {
      *text = value;
    } else if (option == "--launch-choice") {
      if (!TakeLaunchChoice(value, notice, error)) return false;
      haveChoice = true;
    } else if (option == "--runtime-error") {
      if (!ParseRuntimeError(value, notice.runtimeError)) {
        error = "--runtime-error needs a number from 1 to " + std::to_string(HighestRuntimeError) +
                ", not \"" + value + "\"";
        return false;
      }
    } else {
      haveKind = false;
      for (const KindName& entry : KindNames) {
        if (entry.name == value) {
          notice.kind = entry.kind;
          haveKind = true;
        }
      }
      if (!haveKind) {
        error = "unknown notice kind \"" + value + "\"";
        return false;
      }
    }
  }
  if (haveChoice && (haveKind || haveProgram)) {
    error = "--launch-choice takes the place of --kind and --program";
    return false;
  }
  if (!haveChoice && (!haveKind || !haveProgram)) {
    error = "which notice: --launch-choice, or --kind and --program, are needed";
    return false;
  }
  args = rest;
  return true;
}
