// The launcher's loop, run with stand-in programs: small shell scripts that
// record where they ran and do what the test's plan says.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "guide_walks.h"
#include "run_program.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ProgramResult;
using testing_support::ReadText;
using testing_support::TempDir;
using testing_support::WriteText;

class Launcher : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(bin_ / "bin");
    fs::create_directory(disk_ / "disk");
    // No display: a notice cannot open its window, its text goes to stderr.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("QUILLORY_BIN", (bin_ / "bin").c_str(), 1);
    setenv("QUILLORY_DISK", (disk_ / "disk").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("QUILLORY_BIN");
    unsetenv("QUILLORY_DISK");
  }

  // A stand-in program: records "NAME <folder>" and runs the shell lines of
  // its plan, one line a run.
  void StandIn(const std::string& name, const std::vector<std::string>& plan) {
    std::string lines;
    for (const std::string& line : plan) lines += line + "\n";
    WriteText(state_ / (name + ".plan"), lines);
    fs::remove(state_ / (name + ".count"));
    const std::string state = state_.Path().string();
    WriteText(bin_ / "bin" / name,
              "#!/bin/sh\n"
              "n=$(cat '" +
                  state + "/" + name +
                  ".count' 2>/dev/null || echo 0)\n"
                  "n=$((n + 1))\n"
                  "echo $n > '" +
                  state + "/" + name +
                  ".count'\n"
                  "echo \"" +
                  name + " $(pwd -P)\" >> '" + state +
                  "/trace'\n"
                  "eval \"$(sed -n \"${n}p\" '" +
                  state + "/" + name + ".plan')\"\n");
    fs::permissions(bin_ / "bin" / name, fs::perms::owner_all);
  }

  std::vector<std::string> Trace() {
    std::vector<std::string> lines;
    std::istringstream in(ReadText(state_ / "trace"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  ProgramResult Run() {
    return testing_support::RunProgram(testing_support::BinPath("quillory"), {});
  }

  std::string Disk() { return fs::canonical(disk_ / "disk").string(); }

  TempDir bin_, disk_, state_;
};

TEST_F(Launcher, RunsLanternwayForFourAndTheGuideAgainUntil255) {
  StandIn("guide", {"echo 4", "echo 1", "echo 2", "echo 3", "echo 5", "echo 255"});
  StandIn("story", {"exit 0"});
  ProgramResult result = Run();
  EXPECT_EQ(result.status, 0) << result.err;
  const std::string guide = "guide " + Disk(), story = "story " + Disk();
  EXPECT_EQ(Trace(), (std::vector<std::string>{guide, story, guide, guide, guide, guide, guide}));
  for (const char* absent : {"Blurscope is not on this disk", "Signsmith is not on this disk",
                             "Gizmoworks is not on this disk", "copy utility"}) {
    EXPECT_NE(result.err.find(absent), std::string::npos) << result.err;
  }
}

using testing_support::Repeat;

// The real Guide (its headless twin on a key script) and the launcher agree
// on the hand-off: Lanternway's START THE PROGRAM, then the quit region.
TEST_F(Launcher, ActsOnTheRealGuidesHandOff) {
  testing_support::CopyDisk(disk_ / "disk");
  // From the Hand's start (0, 144): Programs at (100, 40), the quit at (240, 112).
  WriteText(state_ / "lanternway.keys",
            Repeat(25, "RIGHT") + Repeat(26, "UP") + "ENTER DOWN DOWN ENTER LEFT ENTER\n");
  WriteText(state_ / "quit.keys", Repeat(60, "RIGHT") + Repeat(8, "UP") + "ENTER\n");
  const std::string runner = "exec '" + testing_support::BinPath("guide-headless") +
                             "' --dir . --keys '" + state_.Path().string();
  StandIn("guide", {runner + "/lanternway.keys'", runner + "/quit.keys'"});
  StandIn("story", {"exit 0"});
  ProgramResult result = Run();
  EXPECT_EQ(result.status, 0) << result.err;
  const std::string guide = "guide " + Disk(), story = "story " + Disk();
  EXPECT_EQ(Trace(), (std::vector<std::string>{guide, story, guide}));
}

TEST_F(Launcher, SaysWhichFileIsMissingWhenAProgramStopsWithARuntimeError) {
  struct {
    std::vector<std::string> guide, story;
    std::string file;
  } cases[] = {
      {{"echo 'Runtime error 2' >&2; echo qlguide.cbf >&2; exit 2"},
       {},
       "\"qlguide.cbf\" is missing"},
      {{"echo 4"},
       {"echo 'Runtime error 100' >&2; echo hand.dat >&2; exit 100"},
       "\"hand.dat\" is damaged"},
  };
  for (const auto& c : cases) {
    StandIn("guide", c.guide);
    StandIn("story", c.story);
    ProgramResult result = Run();
    EXPECT_NE(result.status, 0);
    EXPECT_NE(result.err.find(c.file), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(Disk()), std::string::npos) << result.err;
  }
}

// The real Guide names the file on the line after its runtime error, in the
// form its backends write it; the launcher's note shows the bare name.
TEST_F(Launcher, NamesTheFileTheRealGuideCouldNotRead) {
  testing_support::CopyDisk(disk_ / "disk");
  fs::remove(disk_ / "disk" / "qlguide.cbf");
  StandIn("guide", {"exec '" + testing_support::BinPath("guide-headless") + "' --dir ."});
  ProgramResult result = Run();
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.err.find("The Guide stopped. \"qlguide.cbf\" is missing from the disk folder"),
            std::string::npos)
      << result.err;
}

// A damaged story file: the real story (its headless twin) shows its own
// message and ends with 0, names the file and line on standard error, and the
// launcher tells the reader before the Guide comes back.
TEST_F(Launcher, TellsTheReaderWhichStoryFileIsDamagedAndWhere) {
  const std::string pages = "*1\r\nOne.\r\n|19\r\n@ENTER,2\r\n";
  std::string tooMany;
  for (int i = 1; i <= 33; ++i) tooMany += "*" + std::to_string(i) + "\r\n|6\r\n";
  struct {
    std::string story;  // LNWY01.TXT
    std::string where;  // what the story says after "Damaged file: "
  } cases[] = {
      {pages + "*2\r\nThe file ends he", "LNWY01.TXT, line 5: a page without its prompt line"},
      {"|19\r\n" + pages, "LNWY01.TXT, line 1: a prompt line before the first page"},
      {tooMany, "LNWY01.TXT, line 65: more pages than a story file can hold"},
  };
  testing_support::CopyDisk(disk_ / "disk");
  WriteText(state_ / "esc.keys", "ESC\n");
  for (const auto& c : cases) {
    WriteText(disk_ / "disk" / "LNWY01.TXT", c.story);
    StandIn("guide", {"echo 4", "echo 255"});
    StandIn("story", {"exec '" + testing_support::BinPath("story-headless") + "' --dir . --keys '" +
                      state_.Path().string() + "/esc.keys' --log '" + state_.Path().string() +
                      "/story.log'"});
    ProgramResult result = Run();
    EXPECT_EQ(result.status, 0) << result.err;
    // The story's own screen and status are those of any damaged file.
    EXPECT_NE(ReadText(state_ / "story.log").find(" error 9\n"), std::string::npos);
    EXPECT_NE(ReadText(state_ / "story.log").find(" exit 0\n"), std::string::npos);
    EXPECT_NE(result.err.find("Damaged file: " + c.where + "\n"), std::string::npos) << result.err;
    const size_t comma = c.where.find(',');
    EXPECT_NE(result.err.find("quillory: Lanternway stopped. \"LNWY01.TXT\" in the disk folder " +
                              Disk() + " is damaged (" + c.where.substr(comma + 2) + ")."),
              std::string::npos)
        << result.err;
    const std::string guide = "guide " + Disk(), story = "story " + Disk();
    EXPECT_EQ(Trace(), (std::vector<std::string>{guide, story, guide}));
    fs::remove(state_ / "trace");
  }
}

// The window's choices given to the launcher reach both programs, and
// anything else is refused before a program starts.
TEST_F(Launcher, PassesTheWindowChoicesToBothPrograms) {
  const std::string record = "echo \"args: $*\" >> '" + state_.Path().string() + "/trace'; ";
  StandIn("guide", {record + "echo 4", record + "echo 255"});
  StandIn("story", {record + "exit 0"});
  ProgramResult result =
      testing_support::RunProgram(testing_support::BinPath("quillory"), {"--fullscreen", "--mute"});
  EXPECT_EQ(result.status, 0) << result.err;
  const std::string guide = "guide " + Disk(), story = "story " + Disk();
  const std::string args = "args: --fullscreen --mute";
  EXPECT_EQ(Trace(), (std::vector<std::string>{guide, args, story, args, guide, args}));
  fs::remove(state_ / "trace");
  ProgramResult refused =
      testing_support::RunProgram(testing_support::BinPath("quillory"), {"--fast"});
  EXPECT_EQ(refused.status, 64);
  EXPECT_NE(refused.err.find("Usage: quillory"), std::string::npos) << refused.err;
  EXPECT_FALSE(fs::exists(state_ / "trace"));
  // A speech rate the programs would refuse is refused here, by their rule.
  for (const char* rate : {"abc", "101", "12abc", ""}) {
    ProgramResult badRate =
        testing_support::RunProgram(testing_support::BinPath("quillory"), {"--speech-rate", rate});
    EXPECT_EQ(badRate.status, 64) << rate;
    EXPECT_EQ(badRate.err, "quillory: the speech rate is a whole number from -100 to 100, not '" +
                               std::string(rate) + "'\n");
    EXPECT_FALSE(fs::exists(state_ / "trace")) << rate;
  }
}

// A resume code goes straight on in Lanternway, with the window's choices,
// and the Guide comes after it as after any reading. A wrong code, refused
// by the real story before its window, ends the magazine with the story's
// status 64 and its line: no Guide, no notice.
TEST_F(Launcher, GoesOnInLanternwayAtAResumeCode) {
  const std::string record = "echo \"args: $*\" >> '" + state_.Path().string() + "/trace'; ";
  StandIn("guide", {record + "echo 255"});
  StandIn("story", {record + "exit 0"});
  ProgramResult result = testing_support::RunProgram(testing_support::BinPath("quillory"),
                                                     {"--resume", "583Z-UQW9-2D", "--mute"});
  EXPECT_EQ(result.status, 0) << result.err;
  const std::string guide = "guide " + Disk(), story = "story " + Disk();
  EXPECT_EQ(Trace(), (std::vector<std::string>{story, "args: --mute --resume 583Z-UQW9-2D", guide,
                                               "args: --mute"}));
  fs::remove(state_ / "trace");

  testing_support::CopyDisk(disk_ / "disk");
  StandIn("story", {"exec '" + testing_support::BinPath("story-headless") + "' --dir . \"$@\""});
  ProgramResult wrong = testing_support::RunProgram(testing_support::BinPath("quillory"),
                                                    {"--resume", "583Z-UQW9-2E"});
  EXPECT_EQ(wrong.status, 64);
  EXPECT_EQ(wrong.err,
            "The resume code \"583Z-UQW9-2E\" is wrong: a letter or digit is wrong or missing, or "
            "two are swapped.\n");
  EXPECT_EQ(Trace(), std::vector<std::string>{story});
  fs::remove(state_ / "trace");

  ProgramResult noCode =
      testing_support::RunProgram(testing_support::BinPath("quillory"), {"--resume"});
  EXPECT_EQ(noCode.status, 64);
  EXPECT_NE(noCode.err.find("--resume CODE"), std::string::npos) << noCode.err;
  EXPECT_FALSE(fs::exists(state_ / "trace"));
}

// Every notice is shown by the notice program, in the disk folder, asked for
// by its options; the launcher goes on once it is closed.
TEST_F(Launcher, ShowsEachNoticeThroughTheNoticeProgram) {
  struct {
    std::vector<std::string> guide;
    std::string notice;  // its arguments, each followed by "|"
  } cases[] = {
      {{"echo 1", "echo 255"}, "--kind|not-on-this-disk|--program|Blurscope|"},
      {{"echo 'Runtime error 100' >&2; echo 'File: hand.dat' >&2; exit 100"},
       "--kind|stopped|--program|The Guide|--runtime-error|100|--file|hand.dat|--folder|" + Disk() +
           "|"},
      {{"exit 3"}, "--kind|stopped|--program|The Guide|--reason|It ended with status 3.|"},
      {{"echo 'Damaged file: qlguide.cbf, line 2: bad' >&2; echo 255"},
       "--kind|damaged-file|--program|The Guide|--reason|line 2: bad|--file|qlguide.cbf|--folder|" +
           Disk() + "|"},
      {{"echo 'Damaged file: LNWY02.TXT: it is not on the disk' >&2; echo 255"},
       "--kind|damaged-file|--program|The Guide|--reason|it is not on the disk|--file|LNWY02.TXT|"
       "--folder|" +
           Disk() + "|"},
      {{"echo 9"},
       "--kind|stopped|--program|The Guide|--reason|It handed over 9, which names no program "
       "of this issue.|"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.notice);
    StandIn("guide", c.guide);
    StandIn("notice", {"printf '%s|' \"$@\" > '" + state_.Path().string() + "/notice.args'"});
    fs::remove(state_ / "trace");
    ProgramResult result = Run();
    EXPECT_EQ(ReadText(state_ / "notice.args"), c.notice);
    EXPECT_EQ(Trace()[1], "notice " + Disk());
    EXPECT_EQ(result.err.find("could not be shown"), std::string::npos) << result.err;
  }
}

// The notice opens in the window the reader chose for the programs.
TEST_F(Launcher, GivesTheNoticeTheWindowChoicesToo) {
  StandIn("guide", {"echo 3", "echo 255"});
  StandIn("notice", {"echo \"$*\" > '" + state_.Path().string() + "/notice.args'"});
  ProgramResult result =
      testing_support::RunProgram(testing_support::BinPath("quillory"), {"--fullscreen"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(ReadText(state_ / "notice.args"),
            "--kind not-on-this-disk --program Gizmoworks --fullscreen\n");
}

// A notice that cannot be shown is said so on standard error, beside the
// notice's own text, and the magazine goes on.
TEST_F(Launcher, SaysSoAndGoesOnWhenANoticeCannotBeShown) {
  const std::string notice = (bin_ / "bin" / "notice").string();
  struct {
    std::vector<std::string> plan;  // the notice's, or none: no notice program
    std::string said;
  } cases[] = {
      {{}, "quillory: the notice could not be shown: " + notice + ": No such file or directory."},
      {{"echo 'cannot open a window: no display' >&2; exit 1"},
       "quillory: the notice could not be shown: " + notice + " ended with status 1."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    fs::remove(bin_ / "bin" / "notice");
    if (!c.plan.empty()) StandIn("notice", c.plan);
    StandIn("guide", {"echo 2", "echo 255"});
    ProgramResult result = Run();
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.err.find("quillory: Signsmith is not on this disk."), std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find(c.said), std::string::npos) << result.err;
    EXPECT_EQ(ReadText(state_ / "guide.count"), "2\n");
  }
}

// The real Guide's Blurscope and the real notice program: the notice the
// launcher asks for is the one notice-headless shows for those options.
TEST_F(Launcher, TheRealNoticeShowsWhatTheRealGuideChose) {
  testing_support::CopyDisk(disk_ / "disk");
  WriteText(state_ / "blurscope.keys",
            Repeat(25, "RIGHT") + Repeat(26, "UP") + "ENTER ENTER LEFT ENTER\n");
  WriteText(state_ / "quit.keys", Repeat(60, "RIGHT") + Repeat(8, "UP") + "ENTER\n");
  const std::string runner = "exec '" + testing_support::BinPath("guide-headless") +
                             "' --dir . --keys '" + state_.Path().string();
  StandIn("guide", {runner + "/blurscope.keys'", runner + "/quit.keys'"});
  WriteText(state_ / "enter.keys", "ENTER\n");
  StandIn("notice", {"exec '" + testing_support::BinPath("notice-headless") +
                     "' \"$@\" --dir . --keys '" + state_.Path().string() +
                     "/enter.keys' --screen '" + state_.Path().string() + "/notice.cga'"});
  ProgramResult result = Run();
  EXPECT_EQ(result.status, 0) << result.err;
  const std::string guide = "guide " + Disk();
  EXPECT_EQ(Trace(), (std::vector<std::string>{guide, "notice " + Disk(), guide}));
  testing_support::HeadlessRun direct =
      testing_support::RunHeadless("notice-headless", disk_ / "disk", "",
                                   {"--kind", "not-on-this-disk", "--program", "Blurscope"});
  ASSERT_EQ(direct.screen.size(), 16384u) << direct.result.err;
  EXPECT_EQ(testing_support::ReadBytes(state_ / "notice.cga"), direct.screen);
}

TEST_F(Launcher, ReportsAProgramThatCannotStart) {
  StandIn("guide", {"echo 4"});
  ProgramResult result = Run();  // no story in the folder
  EXPECT_NE(result.status, 0);
  EXPECT_NE(result.err.find("Lanternway cannot start"), std::string::npos) << result.err;
}

TEST_F(Launcher, ReportsAGuideThatEndsWithoutAChoice) {
  StandIn("guide", {"exit 0"});
  ProgramResult result = Run();
  EXPECT_NE(result.status, 0);
  EXPECT_NE(result.err.find("without a choice"), std::string::npos) << result.err;
}

TEST_F(Launcher, ReportsAMissingDiskFolder) {
  StandIn("guide", {"echo 255"});
  setenv("QUILLORY_DISK", (disk_ / "nowhere").c_str(), 1);
  ProgramResult result = Run();
  EXPECT_NE(result.status, 0);
  EXPECT_NE(result.err.find((disk_ / "nowhere").string()), std::string::npos) << result.err;
  EXPECT_TRUE(Trace().empty());
}

// Without an override the disk is the build tree's, beside the launcher.
TEST_F(Launcher, FindsTheBuildTreesDisk) {
  StandIn("guide", {"echo 255"});
  unsetenv("QUILLORY_DISK");
  ProgramResult result = Run();
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(Trace(),
            std::vector<std::string>{"guide " + fs::canonical(QUILLORY_DISK_DIR).string()});
}

}  // namespace
