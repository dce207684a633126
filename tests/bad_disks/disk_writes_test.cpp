// Nothing writes outside the disk folder, and nothing is written but
// "writeoff.tst": each program runs through a broad walk with its working
// folder, HOME and TMPDIR fresh empty folders, and a snapshot of every file
// (name, size, contents, modification time) of the disk and of those folders
// is compared before and after.
#include <gtest/gtest.h>
#include <sys/stat.h>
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
using testing_support::EventsOf;
using testing_support::TempDir;

struct FileState {
  fs::file_type type = fs::file_type::none;
  std::uintmax_t size = 0;
  fs::file_time_type modified;
  std::string contents;  // a link's target
  bool operator==(const FileState&) const = default;
};
using Snapshot = std::map<std::string, FileState>;

// Links are not followed and only plain files are read, so that a link to
// nothing or a FIFO on the disk is recorded as it stands.
Snapshot Take(const fs::path& dir) {
  Snapshot files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir)) {
    FileState state;
    state.type = entry.symlink_status().type();
    if (state.type == fs::file_type::symlink) {
      state.contents = fs::read_symlink(entry.path()).string();
    } else if (state.type == fs::file_type::regular) {
      state.modified = entry.last_write_time();
      state.size = entry.file_size();
      state.contents = testing_support::ReadText(entry.path());
    } else if (state.type == fs::file_type::directory) {
      state.modified = entry.last_write_time();
    }
    files[entry.path().lexically_relative(dir).string()] = state;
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

// A disk whose "writeoff.tst" is no plain file: a link to a file outside the
// disk, a link to nothing, a FIFO, a folder. The write test does not write
// through the link, does not wait on the FIFO, and counts each as a creation
// that failed, which the disk check lets pass: the story goes on as on the
// disk without it.
TEST(DiskWrites, AWriteoffTstThatIsNoPlainFileIsNeitherFollowedNorWaitedOn) {
  const Walk& walk = Walks().front();
  ASSERT_EQ(walk.runner, "story-headless");
  const Strings floppy = {"--free", "1999999"};
  DiskCopy plain;
  const Strings expected = EventsOf(RunWalk(walk, plain.Path(), walk.keys, floppy).log);
  ASSERT_NE(FirstIndexOf(expected, "create writeoff.tst"), expected.size());

  enum class Entry { LinkOut, DanglingLink, Fifo, Folder };
  for (Entry entry : {Entry::LinkOut, Entry::DanglingLink, Entry::Fifo, Entry::Folder}) {
    SCOPED_TRACE(static_cast<int>(entry));
    DiskCopy disk;
    TempDir outside;
    const fs::path precious = outside / "precious.txt";
    const fs::path test = disk / "writeoff.tst";
    switch (entry) {
      case Entry::LinkOut:
        testing_support::WriteText(precious, "not to be emptied\n");
        fs::create_symlink(precious, test);
        break;
      case Entry::DanglingLink:
        fs::create_symlink(precious, test);
        break;
      case Entry::Fifo:
        ASSERT_EQ(mkfifo(test.c_str(), 0644), 0);
        break;
      case Entry::Folder:
        fs::create_directory(test);
        break;
    }
    const Snapshot before = Take(disk.Path());
    const fs::file_status kind = fs::symlink_status(test);
    // A run that waits on the FIFO is stopped after a minute.
    testing_support::WriteText(outside / "keys", walk.keys);
    testing_support::ProgramResult result = testing_support::RunProgram(
        "/usr/bin/timeout", {"60", testing_support::BinPath(walk.runner), "--dir",
                             disk.Path().string(), "--keys", (outside / "keys").string(), "--log",
                             (outside / "log").string(), "--seed", "1850", floppy[0], floppy[1]});
    EXPECT_EQ(CrashReport(result), "");
    EXPECT_EQ(result.status, 0) << result.err;
    Strings log;
    std::istringstream lines(testing_support::ReadText(outside / "log"));
    for (std::string line; std::getline(lines, line);) log.push_back(line);
    EXPECT_EQ(testing_support::EventsOf(log), expected);
    EXPECT_EQ(Changes(before, Take(disk.Path())), Strings{});
    EXPECT_EQ(fs::symlink_status(test).type(), kind.type());
    if (entry == Entry::LinkOut) {
      EXPECT_EQ(testing_support::ReadText(precious), "not to be emptied\n");
    } else {
      EXPECT_FALSE(fs::exists(precious));
    }
  }
}

}  // namespace
}  // namespace bad_disks
