// The Hand tutorial: each step's key rule, clamp and acceptance condition,
// the closing screen, and ESC from every wait.
#include <gtest/gtest.h>

#include "guide_scenario.h"

namespace guide_test {
namespace {

enum class Stage { Unknown, Intro, Right, Down, UpLeft, DinosaursBox, List, Closing };

// Which step's screen the run ended on.
Stage StageOf(const HeadlessRun& run) {
  const auto& s = run.screen;
  if (ShowsCentered(s, 96, "Good work! You deserve a big hand!", 3)) return Stage::Closing;
  if (ShowsCentered(s, 144, "Point to Brontosaurus and press ENTER.", 1)) return Stage::List;
  if (CountEvents(run, "open qlhelp.cbf") == 1) return Stage::DinosaursBox;
  if (ShowsCentered(s, 152, "Use the up arrow key or the I key", 1)) return Stage::UpLeft;
  if (ShowsCentered(s, 168, "Use the down arrow key or the M", 1)) return Stage::Down;
  if (ShowsCentered(s, 168, "Use the right arrow key or the K", 1)) return Stage::Right;
  if (ShowsText(s, 0, 16, "Welcome to the Quillory Hand Tutorial!", 3)) return Stage::Intro;
  return Stage::Unknown;
}

// The keys that open the tutorial and finish every step before `stage`.
std::string KeysTo(Stage stage) {
  const std::pair<Stage, std::string> steps[] = {
      {Stage::Right, "ENTER"},
      {Stage::Down, Repeat(37, "RIGHT") + "ENTER"},
      {Stage::UpLeft, Repeat(8, "DOWN") + "ENTER"},
      {Stage::DinosaursBox, Repeat(23, "LEFT") + Repeat(3, "UP") + "ENTER"},
      {Stage::List, Repeat(18, "UP") + "ENTER"},
      {Stage::Closing, Repeat(3, "DOWN") + "ENTER"},
  };
  std::string keys = "? ";
  for (const auto& [reached, finish] : steps) {
    if (reached > stage) break;
    keys += finish + " ";
  }
  return keys;
}

struct StepCase {
  Stage step;
  std::string keys;
  Stage endsOn;
};
void PrintTo(const StepCase& c, std::ostream* os) {
  *os << c.keys;
}

class TutorialStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(TutorialStepTest, EnterIsAcceptedOnlyOnTheTarget) {
  const StepCase c = GetParam();
  HeadlessRun run = RunGuide(KeysTo(c.step) + c.keys);
  EXPECT_EQ(StageOf(run), c.endsOn) << c.keys;
}

const Stage R = Stage::Right, D = Stage::Down, U = Stage::UpLeft, B = Stage::DinosaursBox,
            L = Stage::List, C = Stage::Closing;

INSTANTIATE_TEST_SUITE_P(
    AcceptanceConditions, TutorialStepTest,
    ::testing::Values(
        StepCase{Stage::Intro, "SPACE a UP", Stage::Intro},  // only ENTER goes on
        StepCase{R, Repeat(36, "RIGHT") + "ENTER", R},       // x = 144
        StepCase{R, Repeat(37, "RIGHT") + "ENTER", D},       // x = 148
        StepCase{R, Repeat(37, "PGUP") + "ENTER", D},        // PgUp and PgDn move right
        StepCase{R, Repeat(37, "PGDN") + "ENTER", D},
        StepCase{R, Repeat(5, "END") + Repeat(37, "k") + "ENTER", D},  // End does not move left
        StepCase{D, Repeat(7, "DOWN") + "ENTER", D},                   // y = 52
        StepCase{D, Repeat(8, "m") + "ENTER", U},                      // y = 56
        StepCase{D, Repeat(8, "END") + "ENTER", U},                    // End and PgDn move down
        StepCase{D, Repeat(8, "PGDN") + "ENTER", U},
        StepCase{U, Repeat(23, "LEFT") + Repeat(2, "UP") + "ENTER", U},  // y = 72
        StepCase{U, Repeat(22, "LEFT") + Repeat(3, "UP") + "ENTER", U},  // x = 72
        StepCase{U, Repeat(23, "j") + Repeat(3, "i") + "ENTER", B},
        StepCase{U, Repeat(3, "HOME") + Repeat(20, "LEFT") + "ENTER", B},    // Home is diagonal
        StepCase{U, Repeat(23, "END") + Repeat(3, "PGUP") + "ENTER", B},     // End left, PgUp up
        StepCase{U, Repeat(23, "END") + "ENTER", U},                         // End is not up
        StepCase{U, Repeat(60, "HOME") + "ENTER", B},                        // clamped at 8, 8
        StepCase{B, Repeat(17, "UP") + "ENTER", B},                          // y = 60
        StepCase{B, Repeat(18, "UP") + "ENTER", L},                          // y = 56
        StepCase{B, Repeat(24, "UP") + "ENTER", L},                          // y = 32
        StepCase{B, Repeat(25, "UP") + "ENTER", B},                          // y = 28
        StepCase{B, Repeat(18, "UP") + Repeat(33, "RIGHT") + "ENTER", L},    // x = 148
        StepCase{B, Repeat(18, "UP") + Repeat(34, "RIGHT") + "ENTER", B},    // x = 152
        StepCase{B, Repeat(18, "PGUP") + Repeat(16, "RIGHT") + "ENTER", B},  // PgUp: up and right
        StepCase{L, "ENTER", L},                                             // Stegosaurus
        StepCase{L, "UP ENTER", L},                                          // wraps to Plesiosaur
        StepCase{L, "UP UP ENTER", C},                                       // Brontosaurus
        StepCase{L, "RIGHT END PGDN ENTER", C},
        StepCase{C, "ENTER SPACE a", C}));  // only ESC leaves the closing screen

// Keys a step does not use leave the Hand where it is, and each step's
// clamp stops it: the screens are equal exactly when the Hand is.
struct ClampCase {
  Stage step;
  std::string keys, sameAs, differsFrom;
};
void PrintTo(const ClampCase& c, std::ostream* os) {
  *os << c.keys;
}

class TutorialClampTest : public ::testing::TestWithParam<ClampCase> {};

TEST_P(TutorialClampTest, TheHandMovesOnlyWithinItsStep) {
  const ClampCase c = GetParam();
  HeadlessRun run = RunGuide(KeysTo(c.step) + c.keys);
  EXPECT_EQ(run.screen, RunGuide(KeysTo(c.step) + c.sameAs).screen) << c.keys;
  EXPECT_NE(run.screen, RunGuide(KeysTo(c.step) + c.differsFrom).screen) << c.keys;
}

INSTANTIATE_TEST_SUITE_P(
    KeyRulesAndClamps, TutorialClampTest,
    ::testing::Values(ClampCase{R, "UP DOWN LEFT HOME END", "", "RIGHT"},
                      ClampCase{R, Repeat(80, "RIGHT"), Repeat(74, "RIGHT"), Repeat(73, "RIGHT")},
                      ClampCase{D, "UP LEFT RIGHT HOME PGUP", "", "DOWN"},
                      ClampCase{D, Repeat(30, "DOWN"), Repeat(22, "DOWN"), Repeat(21, "DOWN")},
                      ClampCase{U, "RIGHT DOWN PGDN", "", "LEFT"},
                      ClampCase{U, Repeat(50, "LEFT") + Repeat(30, "UP"),
                                Repeat(38, "LEFT") + Repeat(18, "UP"),
                                Repeat(37, "LEFT") + Repeat(18, "UP")},
                      ClampCase{B, Repeat(5, "DOWN"), "", "UP"},
                      ClampCase{B, Repeat(40, "UP"), Repeat(30, "UP"), Repeat(29, "UP")},
                      ClampCase{B, Repeat(80, "RIGHT"), Repeat(70, "RIGHT"), Repeat(69, "RIGHT")}));

TEST(HandTutorial, EscFromEveryWaitGoesBackToTheMenuReadAgain) {
  HeadlessRun atMenu = RunGuide("");
  for (Stage stage : {Stage::Intro, R, D, U, B, L, C}) {
    HeadlessRun run = RunGuide(KeysTo(stage) + "ESC");
    SCOPED_TRACE(KeysTo(stage));
    EXPECT_EQ(run.screen, atMenu.screen);
    EXPECT_EQ(CountEvents(run, "open qlguide.cbf"), 2);
  }
}

// The closing message appears over rows blanked by copying the empty row 8:
// only the title and the last line are left of the list screen.
TEST(HandTutorial, TheClosingScreenKeepsTheTitleAndTheLastLine) {
  HeadlessRun run = RunGuide(KeysTo(C));
  ASSERT_EQ(StageOf(run), C);
  EXPECT_TRUE(ShowsCentered(run.screen, 0, "HAND TUTORIAL", 1));
  EXPECT_TRUE(ShowsCentered(run.screen, 192, "Press ESC to return to the Guide.", 1));
  for (int row : {40, 88, 144, 168, 176}) {
    EXPECT_TRUE(ShowsText(run.screen, 0, row, std::string(40, ' '), 0)) << "row " << row;
  }
}

}  // namespace
}  // namespace guide_test
