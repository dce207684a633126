// The headless runner's options and one run of the program under them.
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "headless.h"
#include "headless_internal.h"
#include "host_common.h"
#include "platform.h"
#include "quillory_version.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* Usage =
    "Usage: %s [options]\n"
    "Runs the program on a scripted keyboard and a virtual clock.\n"
    "\n"
    "  --dir DIR       run with DIR as the current directory (the disk)\n"
    "  --keys FILE     the key script (\"-\": standard input); without it the\n"
    "                  keyboard stays empty\n"
    "  --seed N        seed the random generator with N instead of the clock\n"
    "  --free BYTES    the free-space reading of the current drive; -1: a drive\n"
    "                  that cannot be read\n"
    "  --protect       the disk is write-protected\n"
    "  --log FILE      the event log\n"
    "  --shots DIR     where shot:NAME writes NAME.png and NAME.cga (made when\n"
    "                  missing; default: the directory the runner started in)\n"
    "  --screen FILE   the screen when the run ends: .png a picture, anything\n"
    "                  else the raw 16,384 bytes\n"
    "  --max-ms N      stop after N ms of virtual time (default 3600000)\n"
    "  --bookmark      the story keeps its place in $XDG_STATE_HOME/quillory/\n"
    "                  bookmark when closed in the middle, and offers it\n"
    "  --resume CODE   the story goes on at the place of a resume code (a\n"
    "                  wrong code: the line on standard error, exit status 64)\n"
    "  --read-aloud    read aloud on (as QUILLORY_READ_ALOUD=1): what would be\n"
    "                  spoken goes into the log as \"speak TEXT\", \"hush\" where\n"
    "                  speech would stop\n"
    "  --help          this text\n"
    "  --version       the release\n"
    "\n"
    "Exit status: the program's own exit code when it ended; 0 when the run\n"
    "stopped (script used up, or time); 64 for bad arguments; 74 when the log,\n"
    "the screen or a shot could not be written.\n";

struct Options {
  std::string dir;
  std::string keys;
  std::optional<std::uint32_t> seed;
  std::optional<std::int32_t> freeSpace;
  bool protect = false;
  bool readAloud = false;
  std::string log;
  std::string shots;
  std::string screen;
  std::int64_t maxMs = headless::DefaultMaxMs;
  bool help = false;
  bool version = false;
  bool bookmark = false;
  std::optional<std::string> resume;
};

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <typename Number>
Number ParseNumber(const std::string& option, const std::string& text, Number lowest) {
  Number value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < lowest) {
    throw UsageError(option + " needs a number, not '" + text + "'");
  }
  return value;
}

Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (!arg.starts_with("--")) throw UsageError("unexpected argument '" + arg + "'");
    std::string name = arg;
    std::optional<std::string> inlineValue;
    if (size_t equals = arg.find('='); equals != std::string::npos) {
      name = arg.substr(0, equals);
      inlineValue = arg.substr(equals + 1);
    }
    if (name == "--protect" || name == "--help" || name == "--read-aloud" || name == "--version" ||
        name == "--bookmark") {
      if (inlineValue) throw UsageError(name + " takes no value");
      (name == "--protect"    ? options.protect
       : name == "--help"     ? options.help
       : name == "--version"  ? options.version
       : name == "--bookmark" ? options.bookmark
                              : options.readAloud) = true;
      continue;
    }
    auto value = [&]() -> std::string {
      if (inlineValue) return *inlineValue;
      if (i + 1 >= argc) throw UsageError(name + " needs a value");
      return argv[++i];
    };
    if (name == "--dir") {
      options.dir = value();
    } else if (name == "--keys") {
      options.keys = value();
    } else if (name == "--seed") {
      options.seed = ParseNumber<std::uint32_t>(name, value(), 0);
    } else if (name == "--free") {
      options.freeSpace = ParseNumber<std::int32_t>(name, value(), -1);
    } else if (name == "--resume") {
      options.resume = value();
    } else if (name == "--log") {
      options.log = value();
    } else if (name == "--shots") {
      options.shots = value();
    } else if (name == "--screen") {
      options.screen = value();
    } else if (name == "--max-ms") {
      options.maxMs = ParseNumber<std::int64_t>(name, value(), 0);
    } else {
      throw UsageError("unknown option '" + name + "'");
    }
  }
  return options;
}

std::string ReadScript(const std::string& path) {
  if (path == "-") {
    return std::string(std::istreambuf_iterator<char>(std::cin), {});
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) throw UsageError("cannot read the key script '" + path + "'");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A path given relative to where the runner started, as it reads after --dir
// has changed the current directory.
std::string FromStart(const fs::path& start, const std::string& path) {
  return path.empty() ? path : (start / path).string();
}

// Everything that has to be checked and prepared before the program runs;
// throws UsageError for a bad argument.
struct Prepared {
  std::vector<ScriptStep> script;
  std::string screen;
};

Prepared Prepare(const Options& options, const fs::path& start) {
  Prepared prepared;
  if (!options.keys.empty()) {
    std::string source = options.keys == "-" ? "<stdin>" : options.keys;
    try {
      prepared.script = ParseKeyScript(ReadScript(options.keys), source);
    } catch (const KeyScriptError& error) {
      throw UsageError(error.what());
    }
  }
  // The shots folder is made when it does not exist yet; the screen file's
  // folder must exist, so that a mistyped path fails now and not after the run.
  std::string shots = options.shots.empty() ? start.string() : FromStart(start, options.shots);
  std::error_code ignored;
  fs::create_directories(shots, ignored);
  if (!fs::is_directory(shots, ignored)) {
    throw UsageError("cannot make the shots folder '" + options.shots + "'");
  }
  headless::SetShotsFolder(shots);
  prepared.screen = FromStart(start, options.screen);
  if (!prepared.screen.empty() &&
      !fs::is_directory(fs::path(prepared.screen).parent_path(), ignored)) {
    throw UsageError("no folder for the screen file '" + options.screen + "'");
  }
  if (!options.dir.empty() && !fs::is_directory(options.dir, ignored)) {
    throw UsageError("no directory '" + options.dir + "'");
  }
  if (!headless::OpenLog(FromStart(start, options.log))) {
    throw UsageError("cannot create the log '" + options.log + "'");
  }
  if (!options.dir.empty() && chdir(options.dir.c_str()) != 0) {
    headless::CloseLog();
    throw UsageError("cannot enter the directory '" + options.dir + "'");
  }
  return prepared;
}

}  // namespace

int RunHeadlessProgram(int argc, char** argv, void (*program)()) {
  const char* runner = argc > 0 ? argv[0] : "headless";
  Options options;
  Prepared prepared;
  std::error_code cwdError;
  fs::path start = fs::current_path(cwdError);
  try {
    options = ParseOptions(argc, argv);
    if (options.help) {
      std::printf(Usage, runner);
      return 0;
    }
    if (options.version) {
      std::printf("%s (Quillory) %s\n", runner, QUILLORY_VERSION);
      return 0;
    }
    prepared = Prepare(options, start);
  } catch (const UsageError& error) {
    std::fprintf(stderr, "%s: %s\n", runner, error.what());
    std::fprintf(stderr, "Try '%s --help'.\n", runner);
    return headless::ExitBadArguments;
  }

  headless::ResetClock(options.maxMs);
  headless::ResetKeyboard(std::move(prepared.script));
  headless::ResetHostServices(options.seed, options.freeSpace);
  ResetGamepadState();
  ResetReadAloudState();
  SetReadAloud(ReadAloudAsked(options.readAloud));
  SetBookmarkOn(options.bookmark);
  SetResumeCode(options.resume ? options.resume->c_str() : nullptr);
  DiskOut = false;
  DiskWriteProtected = options.protect;
  DiskFolderTookAFile = false;

  int status = 0;
  try {
    program();
    // Running off the end of the program is a normal end with code 0.
    headless::LogEvent("exit", "0");
  } catch (const HostStop& stop) {
    status = stop.code;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", runner, error.what());
    status = headless::ExitRunnerFailed;
  }
  CloseAllHostFiles();
  DiskOut = false;
  DiskWriteProtected = false;
  ResetReadAloudState();
  ResetGamepadState();

  bool written = true;
  if (!prepared.screen.empty()) written = headless::WriteScreenFile(prepared.screen) && written;
  if (!headless::CloseLog()) {
    std::fprintf(stderr, "%s: cannot write the log '%s'\n", runner, options.log.c_str());
    written = false;
  }
  if (headless::ShotFailed()) written = false;
  if (!start.empty() && chdir(start.c_str()) != 0) {
    std::fprintf(stderr, "%s: cannot return to '%s'\n", runner, start.c_str());
  }
  return written ? status : headless::ExitOutputFailed;
}
