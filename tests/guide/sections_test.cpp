// Programs, Computer Stuff, Letters and Credits: where each key leads, the
// disk labels, and which button the bars preselect.
#include <gtest/gtest.h>

#include <set>

#include "guide/guide_texts.h"
#include "guide/screen_controls.h"
#include "guide_scenario.h"
#include "screen.h"

namespace guide_test {
namespace {

const std::string ToPrograms = MenuWalk().To(100, 40).Then("ENTER").Keys();
const std::string ToLetters = MenuWalk().To(240, 40).Then("ENTER").Keys();
const std::string ToCredits = MenuWalk().To(240, 60).Then("ENTER").Keys();
const std::string ToComputerStuff = MenuWalk().To(100, 80).Then("ENTER").Keys();

// A screen told by one line of it: text centred on a row, or drawn from x.
struct Shows {
  int row;
  std::string text;
  int colour;
  int x = -1;  // -1: centred
};

bool ScreenShows(const HeadlessRun& run, const Shows& line) {
  return line.x < 0 ? ShowsCentered(run.screen, line.row, line.text, line.colour)
                    : ShowsText(run.screen, line.x, line.row, line.text, line.colour);
}

struct WhereCase {
  std::string keys;
  Shows shows;
};
void PrintTo(const WhereCase& c, std::ostream* os) {
  *os << c.keys << "-> " << c.shows.text;
}

class SectionPathTest : public ::testing::TestWithParam<WhereCase> {};

TEST_P(SectionPathTest, KeysLeadToTheirScreen) {
  const WhereCase c = GetParam();
  HeadlessRun run = RunGuide(c.keys);
  EXPECT_TRUE(ScreenShows(run, c.shows)) << c.keys << " -> " << c.shows.text;
}

const Shows ProgramsList{0, "PROGRAMS", 3};
const Shows ComputerStuffList{0, "COMPUTER STUFF", 3};
const Shows InitializeDisk{0, "INITIALIZE A DISK", 3};
const Shows CopyProgram{0, "COPY A PROGRAM", 3};
const Shows LettersList{0, "LETTERS", 2};
const Shows EditorLetter{0, "LETTER FROM THE EDITOR", 2};
const Shows EditorPage3{88, "Project Editor", 3, 0};
const Shows FirstReader{80, "Marisol Vance", 3, 0};
const Shows SecondReader{64, "Dashiell Okafor", 3, 0};
const Shows FifthLetter{72, "Tamsin and Jory Whitcombe", 3, 0};
const Shows CreditsPage1{16, "Designed, Developed and Published by", 3};
const Shows CreditsPage2{32, "Programming", 3};
const Shows CreditsPage4{32, "ART", 3};

INSTANTIATE_TEST_SUITE_P(
    Programs, SectionPathTest,
    ::testing::Values(WhereCase{ToPrograms + "ENTER", {0, "BLURSCOPE", 3}},
                      WhereCase{ToPrograms + "DOWN ENTER", {0, "SIGNSMITH", 3}},
                      WhereCase{ToPrograms + "DOWN DOWN ENTER", {0, "LANTERNWAY", 3}},
                      WhereCase{ToPrograms + "UP ENTER", {0, "GIZMOWORKS", 3}},
                      WhereCase{ToPrograms + "RIGHT RIGHT RIGHT RIGHT ENTER", {0, "BLURSCOPE", 3}},
                      // NEXT from Gizmoworks (EXIT preselected) comes round to Blurscope.
                      WhereCase{ToPrograms + "UP ENTER LEFT ENTER", {0, "BLURSCOPE", 3}},
                      WhereCase{ToPrograms + "ENTER ENTER ENTER", {0, "LANTERNWAY", 3}},
                      WhereCase{ToPrograms + "UP ENTER ENTER", ProgramsList},
                      WhereCase{ToPrograms + "ENTER ESC", ProgramsList},
                      WhereCase{ToPrograms + "ENTER RIGHT ENTER", ProgramsList},
                      // "?" opens the tutorial from the menu only.
                      WhereCase{ToPrograms + "?", ProgramsList},
                      WhereCase{ToPrograms + "ENTER ?", {0, "BLURSCOPE", 3}}));

INSTANTIATE_TEST_SUITE_P(
    ComputerStuff, SectionPathTest,
    ::testing::Values(WhereCase{ToComputerStuff + "ENTER", CopyProgram},
                      WhereCase{ToComputerStuff + "DOWN ENTER", InitializeDisk},
                      WhereCase{ToComputerStuff + "UP ENTER", InitializeDisk},  // a toggle
                      WhereCase{ToComputerStuff + "HOME PGUP ENTER", CopyProgram},
                      WhereCase{ToComputerStuff + "ENTER RIGHT ENTER", ComputerStuffList},
                      WhereCase{ToComputerStuff + "ENTER ESC", ComputerStuffList},
                      WhereCase{ToComputerStuff + "DOWN ENTER ENTER SPACE a UP", InitializeDisk},
                      WhereCase{ToComputerStuff + "DOWN ENTER ESC", ComputerStuffList},
                      // Keys typed before INITIALIZE A DISK appeared still count.
                      WhereCase{ToComputerStuff + "DOWN [ENTER a ESC]", ComputerStuffList}));

INSTANTIATE_TEST_SUITE_P(
    Letters, SectionPathTest,
    ::testing::Values(WhereCase{ToLetters + "ENTER", EditorLetter},
                      WhereCase{ToLetters + "DOWN ENTER", FirstReader},
                      WhereCase{ToLetters + "UP ENTER", FifthLetter},
                      WhereCase{ToLetters + "ENTER ESC", LettersList},
                      WhereCase{ToLetters + "ENTER RIGHT ENTER", LettersList},
                      WhereCase{ToLetters + "ENTER ENTER ESC", LettersList},
                      WhereCase{ToLetters + "ENTER ENTER ENTER", EditorPage3},
                      WhereCase{ToLetters + "ENTER ENTER ENTER ENTER", FirstReader},
                      WhereCase{ToLetters + "DOWN ENTER ENTER", SecondReader},
                      WhereCase{ToLetters + "UP ENTER LEFT ENTER", EditorLetter},
                      WhereCase{ToLetters + "UP ENTER ENTER", LettersList},
                      WhereCase{ToLetters + "ENTER ?", EditorLetter}));

INSTANTIATE_TEST_SUITE_P(Credits, SectionPathTest,
                         ::testing::Values(WhereCase{ToCredits, CreditsPage1},
                                           WhereCase{ToCredits + "ENTER", CreditsPage2},
                                           WhereCase{ToCredits + "ENTER ENTER ENTER", CreditsPage4},
                                           WhereCase{ToCredits + Repeat(3, "ENTER") + "LEFT ENTER",
                                                     CreditsPage1}));

// Which button a bar's Hand stands on when the run ends.
struct BarCase {
  std::string keys;
  bool threeButtons;
  Button preselected;
};
void PrintTo(const BarCase& c, std::ostream* os) {
  *os << c.keys;
}

class PreselectionTest : public ::testing::TestWithParam<BarCase> {};

TEST_P(PreselectionTest, TheBarPreselectsAsPreferNextSays) {
  const BarCase c = GetParam();
  HeadlessRun run = RunGuide(c.keys);
  Button on = c.threeButtons ? HandOnStartNextExitBar(run.screen) : HandOnNextExitBar(run.screen);
  EXPECT_EQ(on, c.preselected) << c.keys;
}

// Leaving the Gizmoworks description with ESC keeps EXIT preferred.
const std::string GizmoworksEscaped = MenuWalk().To(100, 40).Then("ENTER UP ENTER ESC ESC").Keys();

INSTANTIATE_TEST_SUITE_P(
    AcrossSections, PreselectionTest,
    ::testing::Values(
        BarCase{ToPrograms + "ENTER", true, Button::Next},
        BarCase{ToPrograms + "UP ENTER", true, Button::Exit},
        BarCase{ToPrograms + "UP ENTER ESC ENTER", true, Button::Exit},
        BarCase{ToPrograms + "UP ENTER LEFT ENTER", true, Button::Next},
        BarCase{ToPrograms + "UP ENTER ENTER ENTER", true, Button::Next},
        // The restored menu keeps PreferNext; the menu drawn again resets it.
        BarCase{GizmoworksEscaped + "ENTER ENTER", true, Button::Exit},
        BarCase{GizmoworksEscaped + "ESC ENTER ENTER", true, Button::Next},
        BarCase{MenuWalk()
                    .To(100, 40)
                    .Then("ENTER UP ENTER ESC ESC")
                    .To(240, 40)
                    .Then("ENTER ENTER")
                    .Keys(),
                false, Button::Exit},
        BarCase{
            MenuWalk().To(100, 40).Then("ENTER UP ENTER ESC ESC").To(240, 60).Then("ENTER").Keys(),
            false, Button::Next},
        BarCase{MenuWalk()
                    .To(100, 40)
                    .Then("ENTER UP ENTER ESC ESC")
                    .To(100, 80)
                    .Then("ENTER ENTER")
                    .Keys(),
                false, Button::Exit},
        BarCase{ToLetters + "ENTER", false, Button::Next},
        BarCase{ToLetters + "UP ENTER", false, Button::Exit},
        BarCase{ToLetters + "UP ENTER LEFT ENTER", false, Button::Next},
        BarCase{ToLetters + "UP ENTER ESC DOWN ENTER", false, Button::Exit},
        BarCase{ToCredits + "ENTER ENTER ENTER", false, Button::Exit},
        BarCase{ToCredits + "ENTER ENTER ENTER LEFT ENTER", false, Button::Next},
        BarCase{ToComputerStuff + "ENTER", false, Button::Next}));

// Each credits page draws the lines of its layout and nothing else between
// its title and its bar: the rows below are the layout's, every one of them
// written, each text centred in colour 3, and every other pixel row black.
TEST(Credits, EachPageDrawsOnlyTheRowsOfItsLayout) {
  const std::vector<std::vector<int>> layout = {
      {16, 32, 40, 48},
      {16, 32, 48, 56, 72, 80, 88, 104, 112},
      {16, 32, 48, 56, 72, 80, 96, 104},
      {16, 32, 48, 56, 72, 80, 96, 104, 112, 120},
  };
  for (int page = 0; page < CreditsPageCount; ++page) {
    SCOPED_TRACE("credits page " + std::to_string(page + 1));
    HeadlessRun run = RunGuide(ToCredits + Repeat(page, "ENTER"));
    const TextPage& lines = CreditsPages[page];
    std::set<int> drawn;
    for (int i = 0; i < lines.lineCount; ++i) {
      drawn.insert(lines.lines[i].row);
      EXPECT_TRUE(ShowsCentered(run.screen, lines.lines[i].row, lines.lines[i].text, 3))
          << lines.lines[i].text;
    }
    EXPECT_EQ(drawn, std::set<int>(layout[page].begin(), layout[page].end()));
    std::set<int> textRows;
    for (int row : layout[page]) {
      for (int y = row; y < row + 8; ++y) textRows.insert(y);
    }
    std::vector<int> lit;
    for (int y = 8; y < BarRow; ++y) {
      if (textRows.count(y)) continue;
      for (int x = 0; x < 320; ++x) {
        if (PixelOf(run.screen.data(), x, y) != 0) {
          lit.push_back(y);
          break;
        }
      }
    }
    EXPECT_EQ(lit, std::vector<int>{}) << "pixel rows drawn outside the layout";
  }
}

// With less than 400,000 bytes free (or a drive that cannot be read) the
// list shows which disk each program is on.
TEST(Programs, DiskLabelsShowOnlyWithLittleSpace) {
  struct {
    const char* free;
    bool labels;
  } cases[] = {{"399999", true}, {"-1", true}, {"400000", false}, {"2000000", false}};
  for (const auto& c : cases) {
    HeadlessRun run = RunGuide(ToPrograms, {"--free", c.free});
    SCOPED_TRACE(c.free);
    if (c.labels) {
      EXPECT_TRUE(ShowsText(run.screen, 40, 56, "{ Signsmith..............Disk 1", 1));
      EXPECT_TRUE(ShowsText(run.screen, 40, 80, "  Underground Railroad...Disk 2", 1));
      EXPECT_TRUE(ShowsText(run.screen, 40, 96, "{ Gizmoworks.............Disk 2", 1));
    } else {
      EXPECT_TRUE(ShowsText(run.screen, 40, 56, "{ Signsmith                   ", 1));
      EXPECT_TRUE(ShowsText(run.screen, 40, 80, "  Underground Railroad        ", 1));
    }
  }
}

}  // namespace
}  // namespace guide_test
