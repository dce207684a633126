// The disk checks before every story file, picture and sprite, run with a
// floppy's free space (--free), a write-protected disk (--protect) and the
// disk taken out (disk:out / disk:in).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "story_test_support.h"

using story_test::ErrorBox;
using story_test::Events;
using story_test::Pixel;
using story_test::PrepareDisk;
using story_test::RunStory;
using story_test::TextAt;
using testing_support::ReadBytes;
using testing_support::TempDir;

namespace {

using Strings = std::vector<std::string>;
using Screen = std::vector<std::uint8_t>;

const std::string Floppy = "1999999";  // below 2,000,000 bytes free

const Strings WriteProtected = {"0Please remove the write-protection",
                                "0from this disk.                   ", "0",
                                "2Press ENTER to continue or", "2press ESC to quit."};
const Strings DiskOut = {"0Please insert the disk back into", "0the drive.                      ",
                         "0", "2Press ENTER to continue or", "2press ESC to quit."};
const Strings WrongDisk = {
    "0This is not the correct disk. Please", "0place Lanternway back               ",
    "0in the drive.                       ", "2Press ENTER to continue or", "2press ESC to quit."};

class DiskCheck : public ::testing::Test {
 protected:
  void SetUp() override { PrepareDisk(disk_.Path(), "two_files"); }
  testing_support::HeadlessRun Run(const std::string& keys, Strings extra) {
    extra.push_back("--shots");
    extra.push_back(shots_.Path().string());
    return RunStory(disk_.Path(), keys, extra);
  }
  Screen Shot(const std::string& name) const { return ReadBytes(shots_ / (name + ".cga")); }

  TempDir disk_;
  TempDir shots_;
};

TEST_F(DiskCheck, DiskTakenOutAsksForItUntilItIsBack) {
  auto run = Run("disk:out y shot:before ENTER shot:out ENTER disk:in ENTER shot:back", {});
  EXPECT_EQ(Events(run, {"page", "error", "open"}),
            (Strings{"open qlchrset.fnt", "open hand.dat", "page 1", "open LNWY01.TXT", "page 25",
                     "error 1", "error 1", "open LNWY02.TXT"}));
  EXPECT_EQ(Shot("out"), ErrorBox(Shot("before"), DiskOut));
  EXPECT_EQ(TextAt(Shot("back"), 0, 0), "Page twenty-five. ");
  // Put right, nothing is told.
  EXPECT_EQ(run.result.err, "");
}

// A file the story cannot go on without, met in the middle of the story:
// the screen is the disk check's own, ESC ends the story with 0 as always,
// and standard error names the file for the launcher. A picture that is
// there but cannot be opened is left out, and named.
TEST_F(DiskCheck, AFileFaultMetInTheStoryIsNamed) {
  namespace fs = std::filesystem;
  struct Case {
    std::string name;
    std::function<void(const fs::path&)> make;
    Strings events;
    std::string told;
  };
  auto picture = [](const char* name) {
    return "*1\r\nPage one.\r\n|1\r\n..LOAD \"" + std::string(name) + "\"\r\n\"Y\",25\r\n";
  };
  const Case cases[] = {
      {"a story file gone",
       [](const fs::path& disk) { fs::remove(disk / "LNWY02.TXT"); },
       {"page 1", "page 25", "error 1", "exit 0"},
       "Damaged file: LNWY02.TXT: it is not on the disk\n"},
      {"a story file that cannot be opened",
       [](const fs::path& disk) { fs::permissions(disk / "LNWY02.TXT", fs::perms::none); },
       {"page 1", "page 25", "error 1", "exit 0"},
       "Damaged file: LNWY02.TXT: it cannot be opened\n"},
      {"a picture gone",
       [&](const fs::path& disk) {
         testing_support::WriteText(disk / "LNWY01.TXT", picture("gone.cbf"));
       },
       {"page 1", "error 1", "error 1", "exit 0"},
       "Damaged file: GONE.CBF: it is not on the disk\n"},
      {"a picture that cannot be opened",
       [&](const fs::path& disk) {
         testing_support::WriteText(disk / "LNWY01.TXT", picture("shut.cbf"));
         testing_support::WriteText(disk / "shut.cbf", "");
         fs::permissions(disk / "shut.cbf", fs::perms::none);
       },
       {"page 1", "page 25"},
       "Unreadable file: SHUT.CBF: it cannot be opened, and the story goes on without it\n"},
  };
  for (const Case& c : cases) {
    TempDir disk;
    PrepareDisk(disk.Path(), "two_files");
    c.make(disk.Path());
    auto run = testing_support::RunHeadless("story-headless", disk.Path(), "y ENTER ESC ESC",
                                            {"--free", "100000000"}, true);
    EXPECT_EQ(Events(run, {"page", "error", "exit"}), c.events) << c.name;
    EXPECT_EQ(run.result.status, 0) << c.name;
    EXPECT_EQ(run.result.err, c.told) << c.name;
  }
}

TEST_F(DiskCheck, WriteProtectedFloppyShowsMessageZeroUntilEsc) {
  auto run = Run("shot:box ENTER ESC", {"--free", Floppy, "--protect"});
  EXPECT_EQ(Events(run, {"page", "create", "error", "exit"}),
            (Strings{"page 1", "create writeoff.tst", "error 0", "create writeoff.tst", "error 0",
                     "exit 0"}));
  Screen box = Shot("box");
  EXPECT_EQ(box, ErrorBox(Screen(16384, 0), WriteProtected));
  // The white field runs from x = 12 to 308 inside its black frame (10 to
  // 310); the padded lines start at x = 24.
  EXPECT_EQ(Pixel(box, 11, 100), 0);
  EXPECT_EQ(Pixel(box, 12, 100), 3);
  EXPECT_EQ(Pixel(box, 308, 100), 3);
  EXPECT_EQ(Pixel(box, 309, 100), 0);
  EXPECT_EQ(TextAt(box, 24, 76, 34), "<Please remove the write-protection>");
  EXPECT_EQ(TextAt(box, 24, 86, 15), "<from this disk.>");
}

// A disk folder that refuses files from the start (an installed copy on a
// drive as full as a floppy, a folder of another user) is no protected
// floppy, which nobody could free: the story goes on from page to page.
TEST_F(DiskCheck, AFolderReadOnlyFromTheStartIsNotTakenForAProtectedFloppy) {
  namespace fs = std::filesystem;
  fs::permissions(disk_.Path(), fs::perms(0555));
  auto run = testing_support::RunHeadless("story-headless", disk_.Path(), "y ENTER",
                                          {"--free", Floppy}, true);
  fs::permissions(disk_.Path(), fs::perms(0755));
  // The folder did refuse the program its test file.
  EXPECT_FALSE(fs::exists(disk_ / "writeoff.tst"));
  EXPECT_EQ(Events(run, {"page", "create", "error"}),
            (Strings{"page 1", "create writeoff.tst", "page 25", "create writeoff.tst"}));
}

TEST_F(DiskCheck, DiskChangedDuringTheWriteTestIsCaughtByTheSecondSearch) {
  auto run =
      Run("disk:out ENTER shot:wrong disk:in ENTER shot:page", {"--free", Floppy, "--protect"});
  EXPECT_EQ(Events(run, {"page", "create", "error", "open"}),
            (Strings{"open qlchrset.fnt", "open hand.dat", "page 1", "create writeoff.tst",
                     "error 0", "create writeoff.tst", "error 2", "open LNWY01.TXT"}));
  EXPECT_EQ(Shot("wrong"), ErrorBox(Screen(16384, 0), WrongDisk));
  EXPECT_EQ(TextAt(Shot("page"), 0, 0), "Page one. ");
}

TEST_F(DiskCheck, WriteTestOnlyOnAFloppy) {
  struct Case {
    std::string name;
    Strings args;
    bool writeTest;
  };
  const Case cases[] = {
      {"hard disk, protected", {"--protect"}, false},
      {"floppy", {"--free", Floppy}, true},
      {"unreadable drive counts as a floppy", {"--free", "-1"}, true},
      {"exactly 2,000,000 free", {"--free", "2000000"}, false},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(disk_ / "writeoff.tst");
    auto run = Run("y ENTER", c.args);
    Strings creates = Events(run, {"create"});
    // Before each story file: page 1's and page 25's.
    EXPECT_EQ(creates.size(), c.writeTest ? 2u : 0u) << c.name;
    EXPECT_EQ(std::filesystem::exists(disk_ / "writeoff.tst"),
              c.writeTest && c.args[0] != "--protect")
        << c.name;
    EXPECT_EQ(Events(run, {"page"}), (Strings{"page 1", "page 25"})) << c.name;
  }
}

TEST_F(DiskCheck, MissingPictureIsAskedForBeforeItIsOpened) {
  testing_support::WriteText(disk_ / "LNWY01.TXT", "*1\r\n|1\r\n..LOAD \"gone.cbf\"\r\n");
  auto run = Run("ENTER ESC", {});
  EXPECT_EQ(Events(run, {"error", "open", "exit"}),
            (Strings{"open qlchrset.fnt", "open hand.dat", "open LNWY01.TXT", "error 1", "error 1",
                     "exit 0"}));
}

}  // namespace
