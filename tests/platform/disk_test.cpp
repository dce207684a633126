// The disk as the headless runner gives it: names without regard to case,
// nothing outside the current directory, disk:out, --protect and --free.
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "headless_harness.h"
#include "platform.h"

namespace {

using testing_support::TempDir;
using testing_support::WriteText;

TEST(HeadlessDisk, FindsNamesWithoutRegardToCaseAndNothingOutside) {
  TempDir root;
  std::filesystem::create_directory(root / "disk");
  std::filesystem::create_directory(root / "disk" / "a");
  WriteText(root / "disk" / "g3.cbf", "picture");
  WriteText(root / "disk" / "a" / "b", "inside a folder");
  WriteText(root / "x", "outside the disk");
  struct Case {
    const char* name;
    bool found;
  };
  const Case cases[] = {
      {"G3.CBF", true}, {"g3.cbf", true}, {"G3.cbf", true}, {"g3.cb", false},
      {"../x", false},  {"a/b", false},   {"a\\b", false},  {"..", false},
      {"", false},      {"a", false},  // a folder is no file
  };
  std::vector<bool> found, opened;
  RunScripted(
      [&] {
        for (const Case& c : cases) {
          found.push_back(HostFindFile(c.name));
          int handle = HostOpenFile(c.name);
          opened.push_back(handle >= 0);
          HostCloseFile(handle);
        }
      },
      "", {"--dir", (root / "disk").string()});
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(found[i], cases[i].found) << cases[i].name;
    EXPECT_EQ(opened[i], cases[i].found) << cases[i].name;
  }
}

TEST(HeadlessDisk, ReadsTheFileFoundWithoutRegardToCase) {
  TempDir disk;
  WriteText(disk / "Hand.Gpf", "0123456789");
  std::string read;
  RunScripted(
      [&] {
        int handle = HostOpenFile("HAND.GPF");
        char buffer[16] = {};
        int got = HostReadFile(handle, buffer, 4);
        read.assign(buffer, got);
        got = HostReadFile(handle, buffer, 16);
        read += "|" + std::string(buffer, got);
        read += "|" + std::to_string(HostReadFile(handle, buffer, 16));
        HostCloseFile(handle);
      },
      "", {"--dir", disk.Path().string()});
  EXPECT_EQ(read, "0123|456789|0");
}

TEST(HeadlessDisk, DiskOutFailsEverySearchUntilItIsBack) {
  TempDir disk;
  WriteText(disk / "lnwy01.txt", "x");
  std::vector<bool> found;
  RunScripted(
      [&] {
        for (;;) {
          found.push_back(HostFindFile("LNWY01.TXT"));
          found.push_back(HostOpenFile("LNWY01.TXT") >= 0);
          HostReadChar();
        }
      },
      "a disk:out b disk:in c", {"--dir", disk.Path().string()});
  EXPECT_EQ(found, (std::vector<bool>{true, true, true, true, false, false, true, true}));
}

TEST(HeadlessDisk, ProtectedDiskRefusesToCreate) {
  for (bool protect : {false, true}) {
    TempDir disk;
    std::vector<std::string> args = {"--dir", disk.Path().string()};
    if (protect) args.push_back("--protect");
    CreateResult result = CreateResult::Failed;
    CreateResult outside = CreateResult::Created;
    ScriptedRun run = RunScripted(
        [&] {
          result = HostCreateFile("writeoff.tst");
          outside = HostCreateFile("../writeoff.tst");
        },
        "", args);
    EXPECT_EQ(result, protect ? CreateResult::WriteProtected : CreateResult::Created);
    EXPECT_EQ(std::filesystem::exists(disk / "writeoff.tst"), !protect);
    EXPECT_EQ(outside, CreateResult::Failed);
    EXPECT_FALSE(std::filesystem::exists(disk.Path().parent_path() / "writeoff.tst"));
  }
}

// While it lives, this process passes over no file's permissions, as a
// reader's does not: root's capabilities to do so are left out of its
// effective set (and given back at the end).
class AsReader {
 public:
  AsReader() {
    if (geteuid() != 0) return;
    syscall(SYS_capget, &header_, saved_);
    __user_cap_data_struct less[2] = {saved_[0], saved_[1]};
    less[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    syscall(SYS_capset, &header_, less);
  }
  ~AsReader() {
    if (geteuid() == 0) syscall(SYS_capset, &header_, saved_);
  }

 private:
  __user_cap_header_struct header_ = {_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2] = {};
};

// Write protection is a disk that took a file and then refuses one (a
// floppy's switch set while the story runs); a folder that refuses the very
// first file is read-only to begin with, which is another failure.
TEST(HeadlessDisk, WriteProtectedOnlyOnceTheFolderTookAFile) {
  namespace fs = std::filesystem;
  TempDir readOnly, becomesReadOnly;
  fs::permissions(readOnly.Path(), fs::perms(0555));
  std::vector<CreateResult> fromTheStart, later;
  {
    AsReader reader;
    RunScripted(
        [&] {
          fromTheStart.push_back(HostCreateFile("writeoff.tst"));
          fromTheStart.push_back(HostCreateFile("writeoff.tst"));
        },
        "", {"--dir", readOnly.Path().string()});
    RunScripted(
        [&] {
          later.push_back(HostCreateFile("writeoff.tst"));
          fs::remove(becomesReadOnly / "writeoff.tst");
          fs::permissions(becomesReadOnly.Path(), fs::perms(0555));
          later.push_back(HostCreateFile("writeoff.tst"));
          fs::permissions(becomesReadOnly.Path(), fs::perms(0755));
          later.push_back(HostCreateFile("writeoff.tst"));
        },
        "", {"--dir", becomesReadOnly.Path().string()});
  }
  fs::permissions(readOnly.Path(), fs::perms(0755));
  EXPECT_EQ(fromTheStart, (std::vector<CreateResult>{CreateResult::Failed, CreateResult::Failed}));
  EXPECT_EQ(later, (std::vector<CreateResult>{CreateResult::Created, CreateResult::WriteProtected,
                                              CreateResult::Created}));
}

TEST(HeadlessDisk, FreeSpaceReadingIsTheOneGiven) {
  for (const char* given : {"1999999", "2000000", "0", "-1", "2147483647"}) {
    std::int32_t free = 0;
    RunScripted([&] { free = HostFreeSpace(); }, "", {"--free", given});
    EXPECT_EQ(std::to_string(free), given);
  }
}

}  // namespace
