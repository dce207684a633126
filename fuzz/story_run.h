// What the fuzzers that run the story in-process share: a private copy of the
// built disk, one headless run of the story on it, and the run's event log.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "headless.h"
#include "key_script.h"
#include "story/engine/story_state.h"

namespace fuzz_story {

namespace fs = std::filesystem;

[[noreturn]] inline void Fail(const std::string& what) {
  std::fprintf(stderr, "fuzz: %s\n", what.c_str());
  std::abort();
}

// Copies left by fuzzer processes that have ended (libFuzzer ends a process
// with _Exit, so nothing of its own can remove them at exit).
inline void RemoveStaleDisks() {
  std::error_code ignored;
  for (const fs::directory_entry& entry :
       fs::directory_iterator(fs::temp_directory_path(), ignored)) {
    std::string name = entry.path().filename().string();
    if (!name.starts_with("quillory-fuzz-")) continue;
    std::string pid = name.substr(14, name.find('-', 14) - 14);
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
    if (!fs::exists("/proc/" + pid, ignored)) fs::remove_all(entry.path(), ignored);
  }
}

// A fresh folder holding a copy of the built disk; the run's files (story
// file, key script, log) are written there too. Made once per process and
// named for it; a fuzzer process started after this one ended removes it.
inline const fs::path& Disk() {
  static const fs::path disk = [] {
    RemoveStaleDisks();
    std::string pattern =
        (fs::temp_directory_path() / ("quillory-fuzz-" + std::to_string(getpid()) + "-XXXXXX"))
            .string();
    if (mkdtemp(pattern.data()) == nullptr) Fail("cannot make a temporary folder");
    fs::path dir = pattern;
    fs::copy(QUILLORY_DISK_DIR, dir, fs::copy_options::recursive);
    return dir;
  }();
  return disk;
}

inline void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) Fail("cannot write " + path.string());
}

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Bytes as key tokens, one each: a printable character, a named key, a
// keypad key, Num Lock, a wait, or a burst that fills the type-ahead.
inline const char* const NamedKeys[] = {"ENTER",
                                        "ESC",
                                        "SPACE",
                                        "BKSP",
                                        "TAB",
                                        "DEL",
                                        "INS",
                                        "UP",
                                        "DOWN",
                                        "LEFT",
                                        "RIGHT",
                                        "HOME",
                                        "END",
                                        "PGUP",
                                        "PGDN",
                                        "F1",
                                        "F10",
                                        "KP0",
                                        "KP2",
                                        "KP4",
                                        "KP5",
                                        "KP6",
                                        "KP8",
                                        "KP9",
                                        "NUMLOCK",
                                        "wait:40",
                                        "wait:2000",
                                        "[a b c d e f g h i j k l m n o p q r]",
                                        "[ENTER ENTER ESC]",
                                        "[UP UP LEFT]"};
inline constexpr int NamedCount = sizeof NamedKeys / sizeof NamedKeys[0];

inline std::string KeyToken(std::uint8_t byte) {
  int printable = byte % (95 + NamedCount);
  if (printable >= 95) return NamedKeys[printable - 95];
  char c = static_cast<char>(' ' + printable);
  if (c == ' ') return "SPACE";
  if (c == '"') return "\"\"\"\"";
  return std::string("\"") + c + "\"";
}

inline std::string KeysFrom(const std::uint8_t* bytes, std::size_t count) {
  std::string keys;
  for (std::size_t i = 0; i < count; ++i) keys += (i ? " " : "") + KeyToken(bytes[i]);
  return keys;
}

struct Run {
  int status = 0;
  std::vector<std::string> events;  // "page 1", "stop keys", ... without times
};

// How much virtual time a run with these keys may take before it counts as
// one that went on without waiting: ten minutes, the script's own waits, and
// ten seconds a step for what the program does between its looks at the
// keyboard (the longest, a forest collision, takes a few seconds).
inline long AllowedMs(const std::string& keys) {
  long ms = 600000;
  for (const ScriptStep& step : ParseKeyScript(keys, "fuzz.keys")) {
    ms += 10000 + (step.kind == ScriptStep::Kind::Wait ? static_cast<long>(step.ms) : 0);
  }
  return ms;
}

// The story on the disk copy with the key script, as a fresh process would
// start it: the code words empty, the random generator seeded.
inline Run RunStory(const std::string& keys) {
  for (auto& word : CodeWords) word.Clear();
  LastShownPage = 0;
  fs::path script = Disk() / "fuzz.keys";
  fs::path log = Disk() / "fuzz.log";
  WriteFile(script, keys);
  std::string dir = Disk().string(), keysArg = script.string(), logArg = log.string();
  std::string max = std::to_string(AllowedMs(keys));
  std::vector<std::string> args = {"story-fuzz", "--dir",    dir,      "--keys", keysArg,
                                   "--log",      logArg,     "--seed", "1850",   "--free",
                                   "100000000",  "--max-ms", max};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  Run run;
  run.status = RunHeadlessProgram(static_cast<int>(argv.size()), argv.data());
  std::istringstream lines(ReadFile(log));
  for (std::string line; std::getline(lines, line);) {
    size_t blank = line.find(' ');
    run.events.push_back(blank == std::string::npos ? line : line.substr(blank + 1));
  }
  // QUILLORY_FUZZ_SHOW=1 shows each run's key script and event log, for
  // reading what an input did.
  if (const char* show = std::getenv("QUILLORY_FUZZ_SHOW"); show && *show == '1') {
    std::fprintf(stderr, "keys: %s\n%s", keys.c_str(), ReadFile(log).c_str());
  }
  return run;
}

// A run ends with the program's own end or with the script used up while it
// waited for a key; running out of time means it went on without waiting.
inline void ExpectCalmEnd(const Run& run) {
  if (run.status != 0) Fail("exit status " + std::to_string(run.status));
  if (run.events.empty()) Fail("empty event log");
  const std::string& last = run.events.back();
  if (last != "exit 0" && last != "stop keys") Fail("the run ended with '" + last + "'");
}

}  // namespace fuzz_story
