// The launcher's notices as notice-headless shows them: each kind's box to
// the pixel, the keys that close it, and the command line the launcher
// writes and the notice reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "notice/notice_arguments.h"
#include "story_test_support.h"

namespace {

using Strings = std::vector<std::string>;
using testing_support::HeadlessRun;
using testing_support::TempDir;

HeadlessRun ShowNotice(const TempDir& disk, const std::string& keys, const Strings& notice) {
  return testing_support::RunHeadless("notice-headless", disk.Path(), keys, notice);
}

// The box's lines as drawn, colour digit first: the text's lines padded to
// the longest of them, then an empty line and the key hint, centred as it
// is.
Strings Boxed(Strings text, const std::string& hint) {
  size_t longest = 0;
  for (const std::string& line : text) longest = std::max(longest, line.size());
  for (std::string& line : text) {
    if (line.size() > 1) line.resize(longest, ' ');
  }
  text.insert(text.end(), {"0", "2" + hint});
  return text;
}

std::vector<std::uint8_t> BoxOnBlack(const Strings& lines) {
  return story_test::ErrorBox(std::vector<std::uint8_t>(16384, 0), lines);
}

const std::string BackToTheGuide = "Press ENTER to go back to the Guide.";
const std::string CloseQuillory = "Press ENTER to close Quillory.";

struct ScreenCase {
  std::string name;
  Strings notice;  // the notice's options
  Strings lines;   // the box's lines
};

const ScreenCase ScreenCases[] = {
    {"not on this disk",
     {"--kind", "not-on-this-disk", "--program", "Blurscope"},
     Boxed({"0Blurscope is not on this disk.", "0", "0This copy of Quillory has the Guide",
            "0and the story Lanternway."},
           BackToTheGuide)},
    {"cannot start, a path broken after its last slash that fits",
     {"--kind", "cannot-start", "--program", "Lanternway", "--path",
      "/opt/a-rather-long-folder-name/for-programs/story", "--reason", "Permission denied"},
     Boxed({"0Lanternway cannot start.", "0", "0/opt/a-rather-long-folder-name/",
            "0for-programs/story: Permission", "0denied."},
           CloseQuillory)},
    {"stopped by a runtime error, a name the font cannot draw",
     {"--kind", "stopped", "--program", "Lanternway", "--runtime-error", "2", "--file",
      "LNWY03.TXT", "--folder",
      "/home/z\xc3\xb6"
      "e/disk"},
     Boxed({"0Lanternway stopped.", "0", "0\"LNWY03.TXT\" is missing from the",
            "0disk folder /home/z??e/disk (Runtime", "0error 2)."},
           CloseQuillory)},
    {"a damaged file: the Guide comes back",
     {"--kind", "damaged-file", "--program", "Lanternway", "--file", "LNWY02.TXT", "--folder", "/d",
      "--reason", "line 9: a page without its prompt line"},
     Boxed({"0Lanternway stopped.", "0", "0\"LNWY02.TXT\" in the disk folder /d",
            "0is damaged (line 9: a page without", "0its prompt line)."},
           BackToTheGuide)},
    {"a file the story could not go on with: the Guide comes back",
     {"--kind", "damaged-file", "--program", "Lanternway", "--file", "LNWY02.TXT", "--folder", "/d",
      "--reason", "it is not on the disk"},
     Boxed({"0Lanternway stopped.", "0", "0It could not go on with \"LNWY02.TXT\"",
            "0in the disk folder /d: it is not on", "0the disk."},
           BackToTheGuide)},
    {"stopped otherwise",
     {"--kind", "stopped", "--program", "The Guide", "--reason", "It ended with status 3."},
     Boxed({"0The Guide stopped.", "0", "0It ended with status 3."}, CloseQuillory)},
};

TEST(NoticeScreens, EachKindShowsItsTextInTheFramedBox) {
  TempDir disk;
  story_test::PrepareDisk(disk.Path());
  for (const ScreenCase& c : ScreenCases) {
    SCOPED_TRACE(c.name);
    HeadlessRun run = ShowNotice(disk, "", c.notice);
    EXPECT_EQ(run.result.status, 0) << run.result.err;
    EXPECT_EQ(testing_support::EventsOf(run.log), (Strings{"open qlchrset.fnt", "stop keys"}));
    EXPECT_EQ(run.screen, BoxOnBlack(c.lines));
  }
}

// A text longer than the screen holds keeps its first lines, the last of
// them ending in "...", and the key hint below.
TEST(NoticeScreens, ATextTooLongForTheScreenIsCutAboveTheHint) {
  TempDir disk;
  story_test::PrepareDisk(disk.Path());
  HeadlessRun run = ShowNotice(
      disk, "",
      {"--kind", "stopped", "--program", "Lanternway", "--reason", std::string(800, 'x')});
  Strings text = {"0Lanternway stopped.", "0"};
  for (int i = 0; i < 13; ++i) text.push_back("0" + std::string(36, 'x'));
  text.push_back("0" + std::string(33, 'x') + "...");
  EXPECT_EQ(run.screen, BoxOnBlack(Boxed(text, CloseQuillory)));
}

TEST(NoticeScreens, OnlyEnterOrEscClosesIt) {
  TempDir disk;
  story_test::PrepareDisk(disk.Path());
  const Strings notice = {"--kind", "not-on-this-disk", "--program", "Signsmith"};
  struct {
    std::string keys, last;
  } cases[] = {{"a SPACE UP F1 KP5 y", "stop keys"}, {"a ENTER", "exit 0"}, {"UP ESC", "exit 0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    HeadlessRun run = ShowNotice(disk, c.keys, notice);
    EXPECT_EQ(run.result.status, 0);
    EXPECT_EQ(testing_support::EventsOf(run.log).back(), c.last);
  }
}

// Read aloud, the notice says its text and then its key hint.
TEST(NoticeScreens, ReadAloudSaysItsTextAndItsHint) {
  TempDir disk;
  story_test::PrepareDisk(disk.Path());
  HeadlessRun run = ShowNotice(disk, "",
                               {"--kind", "cannot-start", "--program", "Lanternway", "--path",
                                "/x/story", "--reason", "Permission denied", "--read-aloud"});
  EXPECT_EQ(testing_support::EventsNamed(run.log, {"speak"}),
            (Strings{"speak Lanternway cannot start.", "speak /x/story: Permission denied.",
                     "speak Press ENTER to close Quillory."}));
}

// The notice is drawn in the disk's font: without it the notice ends as the
// programs do, with the runtime error that names the file.
TEST(NoticeScreens, WithoutTheFontItEndsWithARuntimeError) {
  TempDir disk;
  HeadlessRun run = ShowNotice(disk, "ENTER", {"--kind", "not-on-this-disk", "--program", "X"});
  EXPECT_EQ(run.result.status, 2);
  EXPECT_EQ(run.result.err.rfind("Runtime error 2\nFile: qlchrset.fnt\n", 0), 0u) << run.result.err;
}

TEST(NoticeArguments, WhatTheLauncherWritesTheNoticeReadsAmongOtherOptions) {
  Notice notice;
  notice.kind = NoticeKind::Stopped;
  notice.program = "The Guide";
  notice.runtimeError = 100;
  notice.file = "hand.dat";
  notice.folder = "/a folder/disk";
  Strings args = {"--dir", "x"};
  for (const std::string& arg : NoticeArguments(notice)) args.push_back(arg);
  args.push_back("--max-ms");
  args.push_back("5");
  Notice read;
  std::string error;
  ASSERT_TRUE(TakeNoticeArguments(args, read, error)) << error;
  EXPECT_EQ(args, (Strings{"--dir", "x", "--max-ms", "5"}));
  EXPECT_EQ(NoticeText(read),
            "The Guide stopped. \"hand.dat\" is damaged (it ends too early) "
            "in the disk folder /a folder/disk (Runtime error 100).");
}

// The Guide's choice of a program on the other disks asks for the
// same notice as naming it does, among the runner's options; the web page
// asks for its notices so.
TEST(NoticeArguments, TheGuidesChoiceAsksForTheNoticeOfTheProgramItNames) {
  TempDir disk;
  story_test::PrepareDisk(disk.Path());
  const struct {
    std::string choice, program;
  } cases[] = {{"1", "Blurscope"},
               {"2", "Signsmith"},
               {"3", "Gizmoworks"},
               {"5", "The copy utility for Signsmith"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.choice);
    HeadlessRun chosen = ShowNotice(disk, "ENTER", {"--launch-choice", c.choice});
    HeadlessRun named =
        ShowNotice(disk, "ENTER", {"--kind", "not-on-this-disk", "--program", c.program});
    EXPECT_EQ(chosen.result.status, 0) << chosen.result.err;
    ASSERT_EQ(chosen.screen.size(), 16384u);
    EXPECT_EQ(chosen.screen, named.screen);
  }
  Strings args = {"--dir", "x", "--launch-choice", "3", "--max-ms", "5"};
  Notice read;
  std::string error;
  ASSERT_TRUE(TakeNoticeArguments(args, read, error)) << error;
  EXPECT_EQ(args, (Strings{"--dir", "x", "--max-ms", "5"}));
  EXPECT_EQ(NoticeText(read),
            "Gizmoworks is not on this disk. This copy of Quillory has the Guide and the story "
            "Lanternway.");
}

TEST(NoticeArguments, BadOnesAreRefusedWithTheReason) {
  struct {
    Strings args;
    std::string error;
  } cases[] = {
      {{"--program", "Blurscope"},
       "which notice: --launch-choice, or --kind and --program, are needed"},
      {{"--kind", "stopped"}, "which notice: --launch-choice, or --kind and --program, are needed"},
      {{"--launch-choice", "4"},
       "--launch-choice 4 names no program of this issue that is not on this disk"},
      {{"--launch-choice", "255"},
       "--launch-choice 255 names no program of this issue that is not on this disk"},
      {{"--launch-choice", "1x"},
       "--launch-choice 1x names no program of this issue that is not on this disk"},
      {{"--launch-choice", "1", "--program", "Blurscope"},
       "--launch-choice takes the place of --kind and --program"},
      {{"--kind", "stopped", "--launch-choice", "2"},
       "--launch-choice takes the place of --kind and --program"},
      {{"--kind", "gone", "--program", "X"}, "unknown notice kind \"gone\""},
      {{"--kind", "stopped", "--program"}, "--program needs a value"},
      {{"--kind", "stopped", "--program", "X", "--runtime-error", "0"},
       "--runtime-error needs a number from 1 to 255, not \"0\""},
      {{"--kind", "stopped", "--program", "X", "--runtime-error", "256"},
       "--runtime-error needs a number from 1 to 255, not \"256\""},
      {{"--kind", "stopped", "--program", "X", "--runtime-error", "2x"},
       "--runtime-error needs a number from 1 to 255, not \"2x\""},
  };
  for (auto& c : cases) {
    Notice notice;
    std::string error;
    EXPECT_FALSE(TakeNoticeArguments(c.args, notice, error));
    EXPECT_EQ(error, c.error);
  }
  TempDir disk;
  story_test::PrepareDisk(disk.Path());
  HeadlessRun run = ShowNotice(disk, "", {"--kind", "gone", "--program", "X"});
  EXPECT_EQ(run.result.status, 64);
  EXPECT_NE(run.result.err.find("unknown notice kind"), std::string::npos) << run.result.err;
}

}  // namespace
