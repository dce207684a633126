// `cmake --install` of this build into a temporary prefix (and under DESTDIR),
// and the installed launcher and programs run from the installed disk.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "metainfo.h"
#include "quillory_version.h"
#include "run_program.h"

namespace {

namespace fs = std::filesystem;
using testing_support::NewestRelease;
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

// Where a program of build/bin is installed, and the manual page that goes
// with it: the launcher among the games, the programs it runs beside the
// magazine, every other command with the "quillory-" prefix.
struct Installed {
  fs::path program;
  fs::path manualPage;
};
Installed InstalledAs(const std::string& built) {
  if (built == "quillory") return {"games/quillory", "share/man/man6/quillory.6.gz"};
  if (built == "guide" || built == "story" || built == "notice") {
    return {"lib/quillory/" + built, "share/man/man6/quillory-" + built + ".6.gz"};
  }
  return {"bin/quillory-" + built, "share/man/man1/quillory-" + built + ".1.gz"};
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
      EXPECT_TRUE(IsExecutable(root / InstalledAs(program).program));
      EXPECT_TRUE(fs::exists(root / InstalledAs(program).manualPage)) << "no manual page";
    }
    // No command with a name another program could have.
    for (const std::string& command : FileNames(root / "bin")) {
      EXPECT_EQ(command.rfind("quillory-", 0), 0u) << command;
    }
    EXPECT_EQ(FileNames(root / "games"), std::vector<std::string>{"quillory"});
    for (const char* package : {"quillory", "quillory-tools"}) {
      const fs::path doc = root / "share/doc" / package;
      EXPECT_NE(
          ReadText(doc / "copyright")
              .find("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"),
          std::string::npos)
          << package;
      EXPECT_TRUE(fs::exists(doc / "changelog.gz")) << package;
      EXPECT_TRUE(fs::exists(doc / "CC-BY-4.0.txt")) << package;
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
  EXPECT_TRUE(IsExecutable(root / "games" / keys["Exec"])) << keys["Exec"];
  EXPECT_TRUE(fs::exists(root / "share/icons/hicolor/64x64/apps" / (keys["Icon"] + ".png")))
      << keys["Icon"];
  EXPECT_EQ(keys["Terminal"], "false");
}

// What appstreamcli reported: its lines of errors, warnings, infos and
// pedantic notes ("W: id:line: tag ...").
std::vector<std::string> AppStreamIssues(const ProgramResult& check) {
  std::vector<std::string> issues;
  std::istringstream lines(check.out + check.err);
  for (std::string line; std::getline(lines, line);) {
    if (line.size() > 2 && line[1] == ':' &&
        std::string("EWIP").find(line[0]) != std::string::npos) {
      issues.push_back(line);
    }
  }
  return issues;
}

// The AppStream metadata as software centres read it: appstreamcli, at its
// most demanding, has nothing to say about the installed tree (each
// component with the desktop entry and icon it names) nor about each file
// alone, the magazine's newest release is this version, and the form written
// once the project has a home page (with the screenshots) is as clean, each
// picture it names there in docs/images at the size it gives.
TEST(Installation, AppStreamMetadataHasNothingToReport) {
  if (!fs::exists("/usr/bin/appstreamcli")) {
    GTEST_SKIP() << "needs appstreamcli (scripts/install-deps.sh test installs it)";
  }
  TempDir place;
  fs::path root = Install("/usr", place / "stage");
  const fs::path metainfo = root / "share/metainfo";
  EXPECT_EQ(FileNames(metainfo),
            (std::vector<std::string>{"org.example.quillory.metainfo.xml",
                                      "org.example.quillory.tools.metainfo.xml"}));
  ProgramResult tree = RunProgram("/usr/bin/appstreamcli", {"validate-tree", "--pedantic",
                                                            "--no-color", place.Path() / "stage"});
  EXPECT_EQ(tree.status, 0) << tree.out << tree.err;
  EXPECT_EQ(AppStreamIssues(tree), std::vector<std::string>{}) << tree.out;
  for (const std::string& name : FileNames(metainfo)) {
    SCOPED_TRACE(name);
    ProgramResult check = RunProgram("/usr/bin/appstreamcli",
                                     {"validate", "--pedantic", "--no-color", metainfo / name});
    EXPECT_EQ(check.status, 0) << check.out << check.err;
    EXPECT_EQ(AppStreamIssues(check), std::vector<std::string>{}) << check.out;
    EXPECT_EQ(NewestRelease(metainfo / name), QUILLORY_VERSION);
  }

  const fs::path withHomepage = fs::path(QUILLORY_BUILD_DIR) / "metainfo-with-homepage";
  for (const std::string& name : FileNames(withHomepage)) {
    SCOPED_TRACE(name);
    // The home page does not exist yet: nothing is fetched.
    ProgramResult check =
        RunProgram("/usr/bin/appstreamcli",
                   {"validate", "--pedantic", "--no-color", "--no-net", withHomepage / name});
    EXPECT_EQ(check.status, 0) << check.out << check.err;
    EXPECT_EQ(AppStreamIssues(check), std::vector<std::string>{}) << check.out;
  }
  const std::string screenshots = ReadText(withHomepage / "org.example.quillory.metainfo.xml");
  const std::regex image(
      R"re(<image type="source" width="(\d+)" height="(\d+)">[^<]*/([^/<]+)</image>)re");
  int images = 0;
  for (std::sregex_iterator it(screenshots.begin(), screenshots.end(), image), end; it != end;
       ++it) {
    SCOPED_TRACE((*it)[3].str());
    ++images;
    EXPECT_EQ(PngSize(fs::path(QUILLORY_SOURCE_DIR) / "docs/images" / (*it)[3].str()),
              std::make_pair(std::stoi((*it)[1]), std::stoi((*it)[2])));
  }
  EXPECT_GT(images, 0) << screenshots;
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
    const fs::path installedRunner = root / InstalledAs(runner).program;
    RunnerRun installed = RunRunner(installedRunner, disk, keys);
    RunnerRun reference = RunRunner(installedRunner, writable.Path(), keys);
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
  const fs::path programs = root / "lib/quillory";
  WriteText(programs / "guide", "#!/bin/sh\necho \"guide $(pwd -P)\" >> '" + trace +
                                    "'\nif [ -e '" + chosen + "' ]; then echo 255; else touch '" +
                                    chosen + "'; echo 4; fi\n");
  WriteText(programs / "story", "#!/bin/sh\necho \"story $(pwd -P)\" >> '" + trace + "'\n");
  fs::permissions(programs / "guide", fs::perms::owner_all);
  fs::permissions(programs / "story", fs::perms::owner_all);
  unsetenv("QUILLORY_DISK");
  unsetenv("QUILLORY_BIN");
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");

  ProgramResult result = RunProgram((root / "games/quillory").string(), {});
  EXPECT_EQ(result.status, 0) << result.err;
  const std::string disk = fs::canonical(root / "share/quillory/disk").string();
  EXPECT_EQ(ReadText(trace), "guide " + disk + "\nstory " + disk + "\nguide " + disk + "\n");
}

// Started by hand, every installed command (and the two programs) answers
// --help on standard output and --version with the release, opening no window.
TEST(Installation, EveryInstalledProgramAnswersHelpAndVersion) {
  TempDir place;
  fs::path root = Install(place / "prefix");
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  for (const std::string& program : FileNames(QUILLORY_BIN_DIR)) {
    SCOPED_TRACE(program);
    const std::string path = (root / InstalledAs(program).program).string();
    ProgramResult help = RunProgram(path, {"--help"});
    EXPECT_EQ(help.status, 0) << help.err;
    EXPECT_NE(help.out.find("sage:"), std::string::npos) << help.out;
    // A command names itself as it is installed.
    const std::string command = InstalledAs(program).program.filename().string();
    if (command.rfind("quillory-", 0) == 0) {
      EXPECT_NE(help.out.find(command + " "), std::string::npos) << help.out;
    }
    ProgramResult version = RunProgram(path, {"--version"});
    EXPECT_EQ(version.status, 0) << version.err;
    EXPECT_NE(version.out.find(std::string(" ") + QUILLORY_VERSION + "\n"), std::string::npos)
        << version.out;
  }
}

// Both Debian packages as `make package` makes them pass lintian without an
// error or a warning: the layout, the copyright file, the changelog, stripped
// programs, the metadata.
TEST(Package, BothPackagesPassLintian) {
  if (!fs::exists("/usr/bin/lintian")) {
    GTEST_SKIP() << "needs lintian (scripts/install-deps.sh test installs it)";
  }
  TempDir out;
  ProgramResult packed = RunProgram(
      QUILLORY_CPACK_COMMAND,
      {"-G", "DEB", "--config", std::string(QUILLORY_BUILD_DIR) + "/CPackConfig.cmake", "-D",
       "CPACK_OUTPUT_FILE_PREFIX=" + out.Path().string(), "-B", (out / "work").string()});
  ASSERT_EQ(packed.status, 0) << packed.out << packed.err;
  for (const std::string package : {"quillory", "quillory-tools"}) {
    SCOPED_TRACE(package);
    const std::string prefix = package + "_" + QUILLORY_VERSION + "_";
    fs::path deb;
    for (const std::string& name : FileNames(out.Path())) {
      if (name.rfind(prefix, 0) == 0 && name.ends_with(".deb")) deb = out / name;
    }
    ASSERT_FALSE(deb.empty()) << packed.out;
    ProgramResult lint = RunProgram("/usr/bin/lintian", {"--tag-display-limit", "0", deb.string()});
    std::istringstream lines(lint.out + lint.err);
    for (std::string line; std::getline(lines, line);) {
      EXPECT_NE(line.rfind("E: ", 0), 0u) << line;
      EXPECT_NE(line.rfind("W: ", 0), 0u) << line;
    }
  }
}

}  // namespace
