// Nothing writes outside the disk folder, and nothing is written but
// "writeoff.tst": each program runs through a broad walk with its working
// folder, HOME and TMPDIR fresh empty folders, and a snapshot of every file
// (name, size, contents, modification time) of the disk and of those folders
// is compared before and after.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "walks.h"

namespace bad_disks {
namespace {

namespace fs = std::filesystem;
using testing_support::EventsNamed;
using testing_support::TempDir;

struct FileState {
  bool folder = false;
  std::uintmax_t size = 0;
  fs::file_time_type modified;
  std::string contents;
  bool operator==(const FileState&) const = default;
};
using Snapshot = std::map<std::string, FileState>;

Snapshot Take(const fs::path& dir) {
  Snapshot files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir)) {
    FileState state;
    state.folder = entry.is_directory();
    state.modified = entry.last_write_time();
    if (!state.folder) {
      state.size = entry.file_size();
      state.contents = testing_support::ReadText(entry.path());
    }
    files[fs::relative(entry.path(), dir).string()] = state;
  }
  return files;
}

// The names that differ between two snapshots: added, removed or changed.
Strings Changes(const Snapshot& before, const Snapshot& after) {
  Strings names;
  for (const auto& [name, state] : after) {
    auto old = before.find(name);
    if (old == before.end()) {
      names.push_back("+" + name);
    } else if (!(old->second == state)) {
      names.push_back("~" + name);
    }
  }
  for (const auto& entry : before) {
    if (!after.count(entry.first)) names.push_back("-" + entry.first);
  }
  return names;
}

// Sets an environment variable for the life of the object.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedVariable() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// The walk run from `work` as the working folder, with HOME and TMPDIR set
// to the other two folders; the key script and the log live in `outside`,
// which is not watched.
Strings RunIn(const Walk& walk, const fs::path& disk, const Strings& extra, const fs::path& work,
              const fs::path& home, const fs::path& temporary, const fs::path& outside) {
  testing_support::WriteText(outside / "keys", walk.keys);
  Strings args = {"--dir",  disk.string(),
                  "--keys", (outside / "keys").string(),
                  "--log",  (outside / "log").string(),
                  "--seed", "1850"};
  args.insert(args.end(), extra.begin(), extra.end());
  fs::path start = fs::current_path();
  testing_support::ProgramResult result;
  {
    ScopedVariable homeVariable("HOME", home.string());
    ScopedVariable tmpVariable("TMPDIR", temporary.string());
    fs::current_path(work);
    result = testing_support::RunProgram(testing_support::BinPath(walk.runner), args);
    fs::current_path(start);
  }
  EXPECT_EQ(CrashReport(result), "") << walk.name;
  EXPECT_EQ(result.err, "") << walk.name;
  std::vector<std::string> log;
  std::istringstream lines(testing_support::ReadText(outside / "log"));
  for (std::string line; std::getline(lines, line);) log.push_back(line);
  return log;
}

TEST(DiskWrites, OnlyWriteoffTstInTheDiskFolderAndOnlyOnAFloppy) {
  struct Drive {
    std::string name;
    Strings args;
    bool writeTest;
  };
  const Drive drives[] = {{"hard disk", {}, false},
                          {"floppy", {"--free", "1999999"}, true},
                          {"unreadable drive", {"--free", "-1"}, true}};
  for (const Drive& drive : drives) {
    for (const Walk& walk : Walks()) {
      SCOPED_TRACE(walk.runner + " " + walk.name + " on a " + drive.name);
      DiskCopy disk;
      TempDir work, home, temporary, outside;
      const Snapshot diskBefore = Take(disk.Path());
      Strings log = RunIn(walk, disk.Path(), drive.args, work.Path(), home.Path(), temporary.Path(),
                          outside.Path());
      Snapshot diskAfter = Take(disk.Path());
      const bool story = walk.runner == "story-headless";
      Strings creates = EventsNamed(log, {"create"});
      if (story && drive.writeTest) {
        // One write test before each file the story opens after start-up.
        ASSERT_FALSE(creates.empty());
        EXPECT_EQ(creates, Strings(creates.size(), "create writeoff.tst"));
        ASSERT_EQ(diskAfter.count("writeoff.tst"), 1u);
        EXPECT_EQ(diskAfter["writeoff.tst"].size, 0u);
        diskAfter.erase("writeoff.tst");
      } else {
        EXPECT_EQ(creates, Strings{});
      }
      EXPECT_EQ(Changes(diskBefore, diskAfter), Strings{});
      for (const TempDir* folder : {&work, &home, &temporary}) {
        EXPECT_EQ(Changes({}, Take(folder->Path())), Strings{}) << folder->Path();
      }
    }
  }
}

}  // namespace
}  // namespace bad_disks
