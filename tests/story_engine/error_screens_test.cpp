// The internal error screens of the story engine: which story-file faults
// raise them, the box drawn to the pixel, and the keys they accept.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "headless.h"
#include "story/engine/disk_check.h"
#include "story_test_support.h"

using story_test::ErrorBox;
using story_test::PrepareDisk;
using story_test::RunStory;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteText;

namespace {

using Strings = std::vector<std::string>;
using Screen = std::vector<std::uint8_t>;

std::string Padded(const std::string& line, size_t length) {
  return line + std::string(length - line.size(), ' ');
}

// The lines of an internal error as drawn: the first two padded to the
// longer of them.
Strings InternalError(const std::string& error) {
  const std::string first = "0An internal error has occurred.";
  size_t longest = std::max(first.size(), error.size());
  return {Padded(first, longest), Padded(error, longest), "0", "0", "2Press ESC to quit."};
}

struct ErrorCase {
  std::string name;
  std::string fixture;  // a fixture folder, or empty for `story`
  std::string story;    // LNWY01.TXT written by the test
  std::string keys;     // up to the error; "shot:before" where the screen is not black
  int code;
  Strings lines;
  std::string told;  // standard error after "Damaged file: LNWY01.TXT"
};

std::string Lines(int count, const std::string& line) {
  std::string text;
  for (int i = 0; i < count; ++i) text += line + "\r\n";
  return text;
}

std::string Pages(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "*" + std::to_string(i) + "\r\n|1\r\n";
  return text;
}

std::vector<ErrorCase> Cases() {
  Strings damaged = InternalError("0Error: Story File Damaged.");
  return {
      {"page not found", "error_page_not_found", "", "y shot:before ENTER", 4,
       InternalError("0Error: Page not found."), ": it has no page 7"},
      {"page -1 not found", "error_page_not_found", "", "n shot:before ENTER", 4,
       InternalError("0Error: Page not found."), ": it has no page -1"},
      {"window without a comma", "error_window", "", "", 5,
       InternalError("0Error: Command Syntex."), ": page 1: a ..WINDOW line it cannot read"},
      {"starty with a trailing blank", "error_starty", "", "", 5,
       InternalError("0Error: Command Syntex."), ": page 1: a ..STARTY line it cannot read"},
      {"prompt number 30", "error_prompt", "", "y ENTER", 6,
       InternalError("0Error: Unknown Prompt Number."),
       ": page 2: a prompt number it does not know"},
      {"command on the prompt line", "error_prompt", "", "n ENTER", 6,
       InternalError("0Error: Unknown Prompt Number."),
       ": page 3: a prompt number it does not know"},
      {"page 225 has no file", "error_file_range", "", "y shot:before ENTER", 7,
       InternalError("0Error: File Index Out Of Range."),
       ": a way to page 225, which no story file can hold"},
      {"page -25 has no file", "error_file_range", "", "n shot:before ENTER", 7,
       InternalError("0Error: File Index Out Of Range."),
       ": a way to page -25, which no story file can hold"},
      {"jump page not a number", "error_jump", "", "y shot:before ENTER", 8,
       InternalError("0Error: Command Jump Page Syntex."),
       ": page 1: an answer whose page number it cannot read"},
      {"401 lines", "", "*1\r\n|1\r\n" + Lines(399, "x"), "", 9, damaged,
       ", line 401: more lines than a story file can hold"},
      {"10000 lines", "", "*1\r\n|1\r\n" + Lines(9998, "text text"), "", 9, damaged,
       ", line 401: more lines than a story file can hold"},
      {"33 pages", "", Pages(33), "", 9, damaged,
       ", line 65: more pages than a story file can hold"},
      {"prompt before the first header", "", "|1\r\n*1\r\n|1\r\n", "", 9, damaged,
       ", line 1: a prompt line before the first page"},
      {"page without a prompt line", "", "*1\r\n|1\r\n*2\r\ntext\r\n*3\r\n|1\r\n", "", 9, damaged,
       ", line 3: a page without its prompt line"},
  };
}

TEST(ErrorScreens, EachFaultShowsItsBoxAndOnlyEscEndsTheStory) {
  for (const ErrorCase& c : Cases()) {
    TempDir disk;
    TempDir shots;
    PrepareDisk(disk.Path(), c.fixture);
    if (!c.story.empty()) WriteText(disk / "LNWY01.TXT", c.story);
    const std::vector<std::string> shotArgs = {"--shots", shots.Path().string()};
    // Letters, arrows, function keys and ENTER leave the box on the screen.
    auto waiting = RunStory(disk.Path(), c.keys + " a UP F1 ENTER", shotArgs);
    Strings events = testing_support::EventsOf(waiting.log);
    ASSERT_GE(events.size(), 2u) << c.name;
    EXPECT_EQ(events[events.size() - 2], "error " + std::to_string(c.code)) << c.name;
    EXPECT_EQ(events.back(), "stop keys") << c.name;
    Screen before = c.keys.find("shot:before") == std::string::npos
                        ? Screen(16384, 0)
                        : ReadBytes(shots / "before.cga");
    if (c.code != 6) {  // prompt errors come after a page's text: checked by their lines
      EXPECT_EQ(waiting.screen, ErrorBox(before, c.lines)) << c.name;
    }
    // Black on the white field reads back as inverse text.
    int length = static_cast<int>(c.lines[1].size()) - 1;
    EXPECT_EQ(story_test::TextAt(waiting.screen, 160 - 4 * length, 86, length),
              "<" + c.lines[1].substr(1) + ">")
        << c.name;

    auto ended = RunStory(disk.Path(), c.keys + " ESC");
    EXPECT_EQ(testing_support::EventsOf(ended.log).back(), "exit 0") << c.name;
    EXPECT_EQ(ended.result.status, 0) << c.name;
    // The screen is the program's own; standard error names the file for
    // the launcher.
    EXPECT_EQ(ended.result.err, "Damaged file: LNWY01.TXT" + c.told + "\n") << c.name;
  }
}

}  // namespace

namespace {

void ShowMissingFileMessage() {
  story_test::UseTestFont();
  ShowErrorScreen(3);
}

// Message 3 needs a file that vanishes between two searches on a hard disk,
// which no key script can do: it is shown directly, under the headless
// runner in this process.
TEST(ErrorScreens, MissingFileOnAHardDiskOffersOnlyEsc) {
  TempDir work;
  PrepareDisk(work.Path());
  struct Case {
    std::string keys;
    std::string last;
  };
  for (const Case& c : {Case{"ENTER a", "stop keys"}, Case{"ENTER ESC", "exit 0"}}) {
    WriteText(work / "keys", c.keys);
    std::vector<std::string> args = {"story-headless",
                                     "--dir",
                                     work.Path().string(),
                                     "--keys",
                                     (work / "keys").string(),
                                     "--log",
                                     (work / "log").string(),
                                     "--screen",
                                     (work / "screen.cga").string()};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    EXPECT_EQ(
        RunHeadlessProgram(static_cast<int>(argv.size()), argv.data(), ShowMissingFileMessage), 0);
    std::vector<std::string> events;
    std::istringstream log(testing_support::ReadText(work / "log"));
    for (std::string line; std::getline(log, line);)
      events.push_back(line.substr(line.find(' ') + 1));
    EXPECT_EQ(events, (Strings{"error 3", c.last})) << c.keys;
    if (c.last == "stop keys") {
      const std::string first = "0There is a file missing. Please make";
      EXPECT_EQ(
          ReadBytes(work / "screen.cga"),
          ErrorBox(Screen(16384, 0),
                   {first, Padded("0sure you copied all of the files", first.size()),
                    Padded("0onto your hard drive.", first.size()), "0", "2Press ESC to quit."}));
    }
  }
}

}  // namespace
