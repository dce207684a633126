// Story files far outside what an author writes: overlong lines, binary
// bytes, thousands of lines and pages, numbers out of every range in
// headers, answers, prompt lines and layout commands, and markers nested
// into each other. Each has its documented reaction; the cases the story
// engine's own tests hold (401 and 10,000 lines, 33 pages, pages 225 and
// -25, prompt 30, "..WINDOW" without a comma) are not repeated here.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "story_test_support.h"
#include "walks.h"

namespace bad_disks {
namespace {

using story_test::Events;
using story_test::PrepareDisk;
using story_test::RunStory;
using story_test::TextAt;
using testing_support::TempDir;
using testing_support::WriteText;

std::string Repeated(const std::string& piece, size_t length) {
  std::string text;
  while (text.size() < length) text += piece;
  return text.substr(0, length);
}

std::string ManyPages(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "*" + std::to_string(i) + "\r\n|1\r\n\"Y\",1\r\n";
  return text;
}

// Bytes of every value but the line ends and Ctrl-Z, `lines` lines of
// `length`, none starting a header or a prompt line.
std::string Garbage(int lines, int length) {
  std::mt19937 random(1850);
  std::string text;
  for (int l = 0; l < lines; ++l) {
    for (int i = 0; i < length; ++i) {
      char c;
      do {
        c = static_cast<char>(random() & 0xFF);
      } while (c == '\r' || c == '\n' || c == 26 || (i == 0 && (c == '*' || c == '|')));
      text += c;
    }
    text += "\r\n";
  }
  return text;
}

struct Case {
  std::string name;
  std::string story;  // LNWY01.TXT
  std::string keys;
  Strings events;   // page, prompt, error and exit events
  std::string top;  // what the first text row reads back as, when given
};

std::vector<Case> Cases() {
  const std::string yes = "|1\r\n\"Y\",1\r\n";
  return {
      // Each line keeps its first 40 characters; the rest, however long, is
      // skipped up to the line end.
      {"line of 100,000 characters",
       "*1\r\n" + Repeated("Short words *2 |6 ", 100000) + "\r\n" + yes,
       "y ENTER",
       {"page 1", "prompt 1", "page 1", "prompt 1", "stop keys"},
       "Short words *2 |6 Short words *2 |6 "},
      // A megabyte without a line end is one header line, of no page and
      // without a prompt line.
      {"file of one line without an end", Repeated("*1 ", 1 << 20), "", {"page 1", "error 9"}, ""},
      // The answer line's page number is cut to what fits in 40 characters:
      // blanks after it are no number, 36 digits a page of no story file.
      {"answer with 100,000 blanks after its page",
       "*1\r\n|1\r\n\"Y\",2" + std::string(100000, ' ') + "\r\n",
       "y ENTER",
       {"page 1", "prompt 1", "error 8"},
       ""},
      {"answer with 100,000 digits",
       "*1\r\n|1\r\n\"Y\"," + std::string(100000, '9') + "\r\n",
       "y ENTER",
       {"page 1", "prompt 1", "page 1e+36", "error 7"},
       ""},
      {"binary text lines",
       "*1\r\n" + Garbage(20, 40) + yes,
       "y ENTER",
       {"page 1", "prompt 1", "page 1", "prompt 1", "stop keys"},
       ""},
      {"binary after the last page",
       "*1\r\n" + yes + Garbage(200, 60),
       "y ENTER",
       {"page 1", "prompt 1", "page 1", "prompt 1", "stop keys"},
       ""},
      {"binary without a header", Garbage(100, 100), "", {"page 1", "error 4"}, ""},
      {"1,000 pages", ManyPages(1000), "", {"page 1", "error 9"}, ""},
      {"32 pages of 400 lines in all",
       ManyPages(32) + Repeated("x\r\n", 3 * (400 - 96)),
       "y ENTER",
       {"page 1", "prompt 1", "page 1", "prompt 1", "stop keys"},
       ""},
      // Headers that are no plain number read as page 0.
      {"header of 39 digits and a negative header",
       "*" + std::string(39, '9') + "\r\n" + yes + "*-1\r\n" + yes + "*1\r\n|1\r\n\"Y\",-1\r\n",
       "y ENTER",
       {"page 1", "prompt 1", "page -1", "error 4"},
       ""},
      // Pages are the same page when 100 times them truncates alike.
      {"answer beyond the hundredths",
       "*1\r\n|1\r\n\"Y\",1.0099999\r\n\"N\",0.001\r\n*0\r\n|19\r\n",
       "y ENTER n ENTER",
       {"page 1", "prompt 1", "page 1.01", "prompt 1", "page 0.001", "prompt 19", "stop keys"},
       ""},
      {"answer a negative fraction",
       "*1\r\n|1\r\n\"Y\",-0.009\r\n*0\r\n|19\r\n",
       "y ENTER",
       {"page 1", "prompt 1", "page -0.009", "prompt 19", "stop keys"},
       ""},
      {"answer in exponent form",
       "*1\r\n|1\r\n\"Y\",1e3\r\n",
       "y ENTER",
       {"page 1", "prompt 1", "error 8"},
       ""},
      {"answer with two points",
       "*1\r\n|1\r\n\"Y\",1.5.5\r\n",
       "y ENTER",
       {"page 1", "prompt 1", "error 8"},
       ""},
      {"answer of a sign alone",
       "*1\r\n|1\r\n\"Y\",-\r\n",
       "y ENTER",
       {"page 1", "prompt 1", "error 8"},
       ""},
      // A prompt number is a 16-bit integer written right after the bar;
      // anything else reads as 0, which no prompt has.
      {"prompt 65537", "*1\r\n|65537\r\n", "", {"page 1", "prompt 0", "error 6"}, ""},
      {"prompt 32768", "*1\r\n|32768\r\n", "", {"page 1", "prompt 0", "error 6"}, ""},
      {"prompt -1", "*1\r\n|-1\r\n", "", {"page 1", "prompt 0", "error 6"}, ""},
      {"prompt 1.0", "*1\r\n|1.0\r\n", "", {"page 1", "prompt 0", "error 6"}, ""},
      {"prompt 0", "*1\r\n|0\r\n", "", {"page 1", "prompt 0", "error 6"}, ""},
      {"prompt 27", "*1\r\n|27\r\n", "", {"page 1", "prompt 27", "error 6"}, ""},
      // Layout numbers are 16-bit integers too.
      {"window right 32768", "*1\r\n|1\r\n..WINDOW(0,32768)\r\n", "", {"page 1", "error 5"}, ""},
      {"window left -32769", "*1\r\n|1\r\n..WINDOW(-32769,320)\r\n", "", {"page 1", "error 5"}, ""},
      {"window 65536", "*1\r\n|1\r\n..WINDOW(65536,1)\r\n", "", {"page 1", "error 5"}, ""},
      {"starty 99999", "*1\r\n|1\r\n..STARTY(99999)\r\n", "", {"page 1", "error 5"}, ""},
      {"starty -32769", "*1\r\n|1\r\n..STARTY(-32769)\r\n", "", {"page 1", "error 5"}, ""},
      // A colour that is not a digit from 0 to 3 leaves the colour as it was.
      {"colours out of range",
       "*1\r\nText\r\n|1\r\n..COLO(9)\r\n..COLO()\r\n..COLO(-1)\r\n",
       "",
       {"page 1", "prompt 1", "stop keys"},
       "Text "},
      // Markers nested in each other: each pass takes one of each, so an
      // empty code word taken out of "[[CW1]NAME]" leaves a "[NAME]" that
      // the next pass fills in.
      {"nested markers",
       "*1\r\n[[CW1][CW1][CW1][CW1][CW1][CW1]NAME]\r\n" + yes,
       "",
       {"page 1", "prompt 1", "stop keys"},
       "Mike "},
      {"markers of 40 characters",
       "*1\r\n[name][NAME][Name][nAmE][NAME][NAME]xxxx\r\n" + yes,
       "",
       {"page 1", "prompt 1", "stop keys"},
       "MikeMikeMikeMikeMikeMikexxxx "},
      {"slashes and breaks of 40 characters",
       "*1\r\n" + std::string(40, '/') + "\r\n" + std::string(40, '<') + "\r\n" + yes,
       "",
       {"page 1", "prompt 1", "stop keys"},
       ""},
  };
}

class ExtremeStoryFile : public testing::TestWithParam<Case> {};

TEST_P(ExtremeStoryFile, GivesItsDocumentedReaction) {
  const Case& c = GetParam();
  TempDir disk;
  PrepareDisk(disk.Path());
  WriteText(disk / "LNWY01.TXT", c.story);
  HeadlessRun run = RunStory(disk.Path(), c.keys);
  ExpectCalmStory(run, c.name);
  Strings events = Events(run, {"page", "prompt", "error", "exit", "stop"});
  if (!c.events.empty() && c.events.back().rfind("error", 0) == 0) {
    // An internal error screen waits for ESC, which the script does not give.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), "stop keys");
    events.pop_back();
  }
  EXPECT_EQ(events, c.events);
  if (!c.top.empty()) {
    EXPECT_EQ(TextAt(run.screen, 0, 0), c.top);
  }
}

INSTANTIATE_TEST_SUITE_P(Story, ExtremeStoryFile, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) {
                           return TestName(info.param.name);
                         });

}  // namespace
}  // namespace bad_disks
