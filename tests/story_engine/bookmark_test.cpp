// The story's bookmark: off unless asked for, it keeps the page, the name
// and the code words of a story closed in the middle, offers them at the
// next start in the story's own look, and is forgotten at an ending.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "run_program.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadText;
using testing_support::TempDir;
using testing_support::WriteText;

class Bookmark : public ::testing::Test {
 protected:
  void SetUp() override {
    before_ = std::getenv("XDG_STATE_HOME") ? std::getenv("XDG_STATE_HOME") : "";
    setenv("XDG_STATE_HOME", state_.Path().c_str(), 1);
  }
  void TearDown() override { setenv("XDG_STATE_HOME", before_.c_str(), 1); }

  struct Run {
    testing_support::ProgramResult result;
    std::string log;
  };
  Run Story(const std::string& keys, bool bookmark, bool asReader = false) {
    WriteText(work_ / "keys", keys + "\n");
    std::vector<std::string> args = {
        "--dir", QUILLORY_DISK_DIR,        "--keys", (work_ / "keys").string(),
        "--log", (work_ / "log").string(), "--seed", "1850"};
    if (bookmark) args.push_back("--bookmark");
    const std::string story = testing_support::BinPath("story-headless");
    Run run{asReader ? testing_support::RunProgramAsReader(story, args)
                     : testing_support::RunProgram(story, args),
            ""};
    run.log = ReadText(work_ / "log");
    return run;
  }
  fs::path File() { return state_ / "quillory" / "bookmark"; }
  void Keep(const std::string& text) {
    fs::create_directories(File().parent_path());
    WriteText(File(), text);
  }
  // The first page the story shows.
  static std::string FirstPage(const std::string& log) {
    size_t at = log.find(" page ");
    return at == std::string::npos ? "" : log.substr(at + 6, log.find('\n', at) - at - 6);
  }

  TempDir state_, work_;
  std::string before_;
};

// Page 1, page 2 (Y), the name SAM confirmed, then Quit on page 3.5's menu
// and no reading again.
const std::string QuitOnPage35 = "ENTER Y ENTER \"SAM\" ENTER Y ENTER DOWN ENTER Y ENTER N ENTER";

TEST_F(Bookmark, KeepsTheStoryClosedInTheMiddleAndOffersItAgain) {
  Run quit = Story(QuitOnPage35, true);
  EXPECT_EQ(quit.result.status, 0) << quit.result.err;
  EXPECT_EQ(ReadText(File()), "page 3.5\nname Sam\ncw1 \ncw2 \ncw3 \ncw4 \ncw5 \n");
  // Only the bookmark itself is left, written whole.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(File().parent_path())) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{"bookmark"});

  // Y goes on at page 3.5 with the name kept; N starts at page 1 as Mike.
  EXPECT_EQ(FirstPage(Story("Y ENTER", true).log), "3.5");
  // Gone on there, the name is Sam's again: quitting keeps it.
  Story("Y ENTER DOWN ENTER Y ENTER N ENTER", true);
  EXPECT_EQ(ReadText(File()).rfind("page 3.5\nname Sam\n", 0), 0u) << ReadText(File());
  EXPECT_EQ(FirstPage(Story("N ENTER", true).log), "1");
}

TEST_F(Bookmark, AnEndingForgetsIt) {
  Story(QuitOnPage35, true);
  ASSERT_TRUE(fs::exists(File()));
  // No to the offer, then the walkthrough to the ending at home and no
  // reading again.
  std::string walk =
      ReadText(std::string(QUILLORY_SOURCE_DIR) + "/tests/walkthroughs/stay-home.keys");
  Run ended = Story("N ENTER\n" + walk, true);
  EXPECT_NE(ended.log.find(" exit 0\n"), std::string::npos) << ended.log;
  EXPECT_FALSE(fs::exists(File()));
}

TEST_F(Bookmark, APageTheStoryNoLongerHasIsNotOffered) {
  Keep("page 888\nname Sam\n");
  EXPECT_EQ(FirstPage(Story("", true).log), "1");
}

// Whatever stands where the bookmark is kept and is not one this story can
// offer is set aside with one line on standard error naming it and why, and
// the story starts at its first page as if none were kept; a bookmark that
// is one but cannot be offered is forgotten (the reader's folder, pipe or
// device is left where it is).
TEST_F(Bookmark, WhatCannotBeOfferedIsSetAsideAndTheStoryStartsAtTheBeginning) {
  struct Case {
    std::string name;
    std::function<void(const fs::path&)> make;
    std::string why;
    bool forgotten;
  };
  auto text = [](std::string kept) {
    return [kept](const fs::path& file) { WriteText(file, kept); };
  };
  auto link = [](const char* target) {
    return [target](const fs::path& file) { fs::create_symlink(target, file); };
  };
  const Case cases[] = {
      {"a folder", [](const fs::path& file) { fs::create_directory(file); }, "it is a folder",
       false},
      {"a pipe", [](const fs::path& file) { mkfifo(file.c_str(), 0600); },
       "it is a pipe, not a file", false},
      {"endless zeros", link("/dev/zero"), "it is a device, not a file", false},
      {"endless noise", link("/dev/urandom"), "it is a device, not a file", false},
      {"too large", text(std::string(600, 'x')), "it is larger than 511 bytes", false},
      {"not text", text(std::string("page 3.5\0name Sam\n", 18)), "it is not text", false},
      {"no page", text("page three\nname Sam\n"), "it names no page", true},
      {"a page whose story file is not on this disk", text("page 180\nname Sam\n"),
       "its page is not on this disk", true},
      {"a page its story file lacks", text("page 24.5\nname Sam\n"), "the story has no such page",
       true},
      {"a text marker in the name", text("page 3.5\nname Sa/m\n"),
       "its name holds what no name can", true},
      {"a control byte in a code word", text("page 3.5\nname Sam\ncw2 OH\x01IO\n"),
       "a code word holds what no code word can", true},
  };
  for (const Case& c : cases) {
    fs::remove_all(File().parent_path());
    fs::create_directories(File().parent_path());
    c.make(File());
    Run run = Story("", true);
    EXPECT_EQ(FirstPage(run.log), "1") << c.name << "\n" << run.result.err;
    EXPECT_EQ(run.result.err.find(File().string()), run.result.err.rfind(File().string()))
        << c.name << ": one line\n"
        << run.result.err;
    EXPECT_NE(run.result.err.find(File().string() + " is "), std::string::npos) << c.name;
    EXPECT_NE(run.result.err.find("(" + c.why + ")"), std::string::npos) << c.name << "\n"
                                                                         << run.result.err;
    EXPECT_EQ(fs::exists(fs::symlink_status(File())), !c.forgotten) << c.name;
  }
}

TEST_F(Bookmark, OneThatCannotBeReadIsSetAside) {
  Keep("page 3.5\nname Sam\n");
  fs::permissions(File(), fs::perms::none);
  Run run = Story("", true, true);
  EXPECT_EQ(FirstPage(run.log), "1");
  EXPECT_NE(run.result.err.find(File().string() + " is set aside (Permission denied)"),
            std::string::npos)
      << run.result.err;
  EXPECT_TRUE(fs::exists(File()));
}

// The bookmark is written through a link to the file it leads to, and the
// new file a killed write left behind is cleared by the next one.
TEST_F(Bookmark, KeptThroughALinkAndAKilledWritesLeftoverCleared) {
  TempDir elsewhere;
  fs::create_directories(File().parent_path());
  fs::create_symlink(elsewhere / "kept", File());
  // No process has this number (above the kernel's highest).
  WriteText(elsewhere / "kept.new-9999999", "page 3\n");
  Run quit = Story(QuitOnPage35, true);
  EXPECT_EQ(quit.result.err.find("cannot keep"), std::string::npos) << quit.result.err;
  EXPECT_TRUE(fs::is_symlink(File()));
  EXPECT_EQ(ReadText(elsewhere / "kept"), "page 3.5\nname Sam\ncw1 \ncw2 \ncw3 \ncw4 \ncw5 \n");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(elsewhere.Path())) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{"kept"});
}

// A bookmark that cannot be kept says why in the system's own words, and
// the story ends as it would have (a file-size limit is no signal).
TEST_F(Bookmark, OneThatCannotBeKeptSaysWhy) {
  // The state folder is a file: "Not a directory".
  const fs::path notAFolder = state_ / "file";
  WriteText(notAFolder, "");
  setenv("XDG_STATE_HOME", notAFolder.c_str(), 1);
  Run notDirectory = Story(QuitOnPage35, true);
  setenv("XDG_STATE_HOME", state_.Path().c_str(), 1);
  EXPECT_EQ(notDirectory.result.status, 0);
  EXPECT_NE(notDirectory.result.err.find("cannot keep the bookmark in " + notAFolder.string() +
                                         "/quillory/bookmark: Not a directory"),
            std::string::npos)
      << notDirectory.result.err;

  // A folder the reader cannot write: "Permission denied".
  fs::create_directories(File().parent_path());
  fs::permissions(File().parent_path(), fs::perms(0555));
  Run denied = Story(QuitOnPage35, true, true);
  fs::permissions(File().parent_path(), fs::perms(0755));
  EXPECT_EQ(denied.result.status, 0);
  EXPECT_NE(denied.result.err.find(File().string() + ": Permission denied"), std::string::npos)
      << denied.result.err;

  // No file may grow past 0 bytes (ulimit -f 0): "File too large". The run
  // writes no log, which the limit would stop too.
  WriteText(work_ / "keys", QuitOnPage35 + "\n");
  testing_support::ProgramResult limited = testing_support::RunProgram(
      "/bin/sh", {"-c", "ulimit -f 0 && exec \"$0\" \"$@\"",
                  testing_support::BinPath("story-headless"), "--dir", QUILLORY_DISK_DIR, "--keys",
                  (work_ / "keys").string(), "--seed", "1850", "--bookmark"});
  EXPECT_EQ(limited.status, 0) << limited.err;
  EXPECT_NE(limited.err.find(File().string() + ": File too large"), std::string::npos)
      << limited.err;
  EXPECT_FALSE(fs::exists(File()));
  EXPECT_TRUE(fs::is_empty(File().parent_path()));
}

// Off (the default), the story reads and writes nothing outside its disk,
// and every screen and event is what it is without a bookmark anywhere.
TEST_F(Bookmark, OffNothingIsWrittenOrOffered) {
  Run off = Story(QuitOnPage35, false);
  EXPECT_FALSE(fs::exists(state_ / "quillory"));
  Keep("page 3.5\nname Sam\n");
  Run offWithFile = Story(QuitOnPage35, false);
  EXPECT_EQ(offWithFile.log, off.log);
  EXPECT_EQ(ReadText(File()), "page 3.5\nname Sam\n");
  // On but with nothing kept, the story starts as it always does.
  fs::remove(File());
  Run onEmpty = Story(QuitOnPage35, true);
  EXPECT_EQ(onEmpty.log, off.log);
}

}  // namespace
