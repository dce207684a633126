// `cmake --install` of this build into a temporary prefix (and under DESTDIR),
// and the installed launcher and programs run from the installed disk.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ProgramResult;
using testing_support::ReadBytes;
using testing_support::ReadText;
using testing_support::RunProgram;
using testing_support::TempDir;
using testing_support::WriteText;

// Installs the build under prefix; with destdir, staged below it as
// packagers do. Returns where the files landed.
fs::path Install(const fs::path& prefix, const fs::path& destdir = {}) {
  std::vector<std::string> args;
  std::string program = QUILLORY_CMAKE_COMMAND;
  if (!destdir.empty()) {
    args = {"DESTDIR=" + destdir.string(), program};
    program = "/usr/bin/env";
  }
  args.insert(args.end(), {"--install", QUILLORY_BUILD_DIR, "--prefix", prefix.string()});
  ProgramResult result = RunProgram(program, args);
  EXPECT_EQ(result.status, 0) << result.out << result.err;
  return destdir.empty() ? prefix : destdir / prefix.relative_path();
}

std::vector<std::string> FileNames(const fs::path& dir) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Every file of a folder with its bytes.
std::map<std::string, std::vector<std::uint8_t>> Contents(const fs::path& dir) {
  std::map<std::string, std::vector<std::uint8_t>> files;
  for (const std::string& name : FileNames(dir)) files[name] = ReadBytes(dir / name);
  return files;
}

// Width and height from a PNG's header, or {0, 0} when it is none.
std::pair<int, int> PngSize(const fs::path& file) {
  std::vector<std::uint8_t> bytes = ReadBytes(file);
  const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() < 24 || !std::equal(signature, signature + 8, bytes.begin())) return {0, 0};
  auto word = [&](size_t at) {
    return bytes[at] << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3];
  };
  return {word(16), word(20)};
}

bool IsExecutable(const fs::path& file) {
  return fs::is_regular_file(file) && access(file.c_str(), X_OK) == 0;
}

TEST(Installation, PutsProgramsDiskMenuEntryIconsAndManualPagesInTheirPlaces) {
  struct Case {
    const char* name;
    bool staged;
  };
  for (const Case& c : {Case{"under a prefix", false}, Case{"staged under DESTDIR", true}}) {
    SCOPED_TRACE(c.name);
    TempDir place;
    // Staged, the prefix is where the files will live later: nothing may be
    // written there now.
    fs::path prefix = c.staged ? fs::path("/nonexistent-quillory-prefix") / place.Path().filename()
                               : place / "prefix";
    fs::path root = Install(prefix, c.staged ? place / "stage" : fs::path());
    if (c.staged) {
      EXPECT_FALSE(fs::exists(prefix));
    }

    for (const std::string& program : FileNames(QUILLORY_BIN_DIR)) {
      SCOPED_TRACE(program);
      EXPECT_TRUE(IsExecutable(root / "bin" / program));
      EXPECT_TRUE(fs::exists(root / "share/man/man1" / (program + ".1.gz")) ||
                  fs::exists(root / "share/man/man6" / (program + ".6.gz")))
          << "no manual page";
    }
    for (const char* game : {"quillory", "guide", "story"}) {
      EXPECT_TRUE(fs::exists(root / "share/man/man6" / (std::string(game) + ".6.gz"))) << game;
    }
    EXPECT_EQ(Contents(root / "share/quillory/disk"), Contents(QUILLORY_DISK_DIR));
    EXPECT_TRUE(fs::exists(root / "share/applications/quillory.desktop"));
    for (int size : {32, 64, 128, 256}) {
      std::string folder = std::to_string(size) + "x" + std::to_string(size);
      EXPECT_EQ(PngSize(root / "share/icons/hicolor" / folder / "apps/quillory.png"),
                std::make_pair(size, size))
          << folder;
    }
  }
}

// The menu entry as desktops read it: valid, starting the installed
// launcher, with the installed icon.
TEST(Installation, MenuEntryValidatesAndNamesTheInstalledLauncherAndIcon) {
  TempDir place;
  fs::path root = Install(place / "prefix");
  const fs::path entry = root / "share/applications/quillory.desktop";
  if (fs::exists("/usr/bin/desktop-file-validate")) {
    ProgramResult check = RunProgram("/usr/bin/desktop-file-validate", {entry.string()});
    EXPECT_EQ(check.status, 0) << check.out << check.err;
    EXPECT_EQ(check.out.find("error"), std::string::npos) << check.out;
  }
  std::map<std::string, std::string> keys;
  std::istringstream lines(ReadText(entry));
  for (std::string line; std::getline(lines, line);) {
    if (auto equals = line.find('='); equals != std::string::npos) {
      keys[line.substr(0, equals)] = line.substr(equals + 1);
    }
  }
  EXPECT_TRUE(IsExecutable(root / "bin" / keys["Exec"])) << keys["Exec"];
  EXPECT_TRUE(fs::exists(root / "share/icons/hicolor/64x64/apps" / (keys["Icon"] + ".png")))
      << keys["Icon"];
  EXPECT_EQ(keys["Terminal"], "false");
}

// Runs argv, as an unprivileged user when the tests run as root (for whom
// permission bits stop nothing).
ProgramResult RunUnprivileged(const std::string& program, const std::vector<std::string>& args) {
  if (geteuid() != 0) return RunProgram(program, args);
  std::vector<std::string> all = {"--reuid=65534", "--regid=65534", "--clear-groups", "--",
                                  program};
  all.insert(all.end(), args.begin(), args.end());
  return RunProgram("/usr/bin/setpriv", all);
}

void MakeReadOnly(const fs::path& dir) {
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    fs::permissions(entry.path(),
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  }
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
}

struct RunnerRun {
  ProgramResult result;
  std::string log;
  std::vector<std::uint8_t> screen;
};

RunnerRun RunRunner(const fs::path& runner, const fs::path& disk, const std::string& keys) {
  TempDir work;
  fs::permissions(work.Path(), fs::perms::all);  // the unprivileged user writes here
  WriteText(work / "keys.txt", keys);
  RunnerRun run;
  run.result = RunUnprivileged(
      runner.string(),
      {"--dir", disk.string(), "--keys", (work / "keys.txt").string(), "--log",
       (work / "events.log").string(), "--screen", (work / "screen.cga").string(), "--seed", "7"});
  run.log = ReadText(work / "events.log");
  run.screen = ReadBytes(work / "screen.cga");
  return run;
}

TEST(Installation, ProgramsRunFromAnInstalledDiskNobodyCanWriteTo) {
  if (geteuid() == 0 && !fs::exists("/usr/bin/setpriv")) {
    GTEST_SKIP() << "running as root without setpriv: a read-only folder stops nothing";
  }
  TempDir place;
  fs::path root = Install(place / "prefix");
  fs::path disk = root / "share/quillory/disk";
  MakeReadOnly(disk);
  TempDir writable;
  testing_support::CopyDisk(writable.Path());

  const std::vector<std::pair<std::string, std::string>> runs = {
      // Into the tutorial and out, the menu read again, ENTER on nothing.
      {"guide-headless", "wait:100 ? ESC SPACE ENTER"},
      {"story-headless", "wait:100 ENTER Y ENTER N ENTER ENTER ESC N ENTER"},
  };
  for (const auto& [runner, keys] : runs) {
    SCOPED_TRACE(runner);
    RunnerRun installed = RunRunner(root / "bin" / runner, disk, keys);
    RunnerRun reference = RunRunner(root / "bin" / runner, writable.Path(), keys);
    EXPECT_EQ(installed.result.status, 0) << installed.result.err;
    EXPECT_NE(installed.log.find(" stop keys"), std::string::npos) << installed.log;
    EXPECT_EQ(installed.log, reference.log);
    EXPECT_EQ(installed.screen, reference.screen);
    EXPECT_EQ(installed.log.find(" create "), std::string::npos) << installed.log;
  }
  EXPECT_EQ(Contents(disk), Contents(QUILLORY_DISK_DIR));
  fs::permissions(disk, fs::perms::owner_all, fs::perm_options::add);
}

TEST(Installation, LauncherRunsTheInstalledProgramsInTheInstalledDisk) {
  TempDir place, state;
  fs::path root = Install(place / "prefix");
  // Stand-ins for the two window programs: they record where they ran; the
  // Guide chooses Lanternway once, then leaves.
  const std::string trace = (state / "trace").string();
  const std::string chosen = (state / "chosen").string();
  WriteText(root / "bin/guide", "#!/bin/sh\necho \"guide $(pwd -P)\" >> '" + trace +
                                    "'\nif [ -e '" + chosen + "' ]; then echo 255; else touch '" +
                                    chosen + "'; echo 4; fi\n");
  WriteText(root / "bin/story", "#!/bin/sh\necho \"story $(pwd -P)\" >> '" + trace + "'\n");
  fs::permissions(root / "bin/guide", fs::perms::owner_all);
  fs::permissions(root / "bin/story", fs::perms::owner_all);
  unsetenv("QUILLORY_DISK");
  unsetenv("QUILLORY_BIN");
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");

  ProgramResult result = RunProgram((root / "bin/quillory").string(), {});
  EXPECT_EQ(result.status, 0) << result.err;
  const std::string disk = fs::canonical(root / "share/quillory/disk").string();
  EXPECT_EQ(ReadText(trace), "guide " + disk + "\nstory " + disk + "\nguide " + disk + "\n");
}

}  // namespace
