// The main menu: its hot regions with their strict bounds, the keys that
// redraw it, the hand-off values, and the saved screen after a section.
#include <gtest/gtest.h>

#include "guide_scenario.h"

namespace guide_test {
namespace {

using testing_support::EventsNamed;

// What ENTER at a Hand position opens, told by the screen it leads to.
enum class Opens { Nothing, Programs, Letters, Credits, ComputerStuff, Tutorial, Surprise, Quit };

struct RegionCase {
  int x, y;
  Opens opens;
};
void PrintTo(const RegionCase& c, std::ostream* os) {
  *os << "(" << c.x << ", " << c.y << ")";
}

class MenuRegionTest : public ::testing::TestWithParam<RegionCase> {};

TEST_P(MenuRegionTest, EnterOpensTheRegionThatHoldsTheHand) {
  const RegionCase c = GetParam();
  const std::string walk = MenuWalk().To(c.x, c.y).Keys();
  HeadlessRun run = RunGuide(walk + " ENTER");
  const auto& screen = run.screen;
  switch (c.opens) {
    case Opens::Nothing: {
      // ENTER outside every region only copies the saved menu back: the
      // screen is the menu with the Hand where it was, and nothing was read.
      HeadlessRun before = RunGuide(walk);
      EXPECT_EQ(screen, before.screen);
      EXPECT_EQ(CountEvents(run, "open qlguide.cbf"), 1);
      EXPECT_EQ(CountEvents(run, "stop keys"), 1);
      break;
    }
    case Opens::Programs:
      EXPECT_TRUE(ShowsCentered(screen, 0, "PROGRAMS", 3));
      break;
    case Opens::Letters:
      EXPECT_TRUE(ShowsCentered(screen, 0, "LETTERS", 2));
      break;
    case Opens::Credits:
      EXPECT_TRUE(ShowsCentered(screen, 0, "CREDITS", 2));
      break;
    case Opens::ComputerStuff:
      EXPECT_TRUE(ShowsCentered(screen, 0, "COMPUTER STUFF", 3));
      break;
    case Opens::Tutorial:
      EXPECT_TRUE(ShowsCentered(screen, 0, "HAND TUTORIAL", 1));
      break;
    case Opens::Surprise:
      EXPECT_TRUE(ShowsCentered(screen, 96, "This surprise is for the birds!", 3));
      break;
    case Opens::Quit:
      EXPECT_EQ(run.result.status, 0);
      EXPECT_EQ(run.result.out, "255\n");
      EXPECT_EQ(EventsNamed(run.log, {"handoff", "exit"}),
                (std::vector<std::string>{"handoff 255", "exit 0"}));
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(
    RegionEdges, MenuRegionTest,
    ::testing::Values(RegionCase{0, 144, Opens::Nothing},    // the start position
                      RegionCase{28, 40, Opens::Nothing},    // Programs needs x > 28
                      RegionCase{32, 24, Opens::Programs},   //
                      RegionCase{188, 68, Opens::Programs},  //
                      RegionCase{192, 24, Opens::Nothing},   // between Programs and Letters
                      RegionCase{192, 68, Opens::Nothing},   //
                      RegionCase{196, 24, Opens::Letters},   //
                      RegionCase{296, 48, Opens::Letters},   //
                      RegionCase{240, 52, Opens::Nothing},   // between Letters and Credits
                      RegionCase{196, 56, Opens::Credits},   //
                      RegionCase{296, 68, Opens::Credits},   //
                      RegionCase{100, 72,
                                 Opens::Nothing},  // the row between Programs and Computer Stuff
                      RegionCase{4, 76, Opens::ComputerStuff},    //
                      RegionCase{188, 84, Opens::ComputerStuff},  //
                      RegionCase{100, 88, Opens::Nothing},        // the row above the surprise
                      RegionCase{164, 100, Opens::Tutorial},      //
                      RegionCase{296, 104, Opens::Tutorial},      //
                      RegionCase{160, 100, Opens::Surprise},      //
                      RegionCase{8, 116, Opens::Surprise},        //
                      RegionCase{4, 100, Opens::Nothing},         // the surprise needs x > 4
                      RegionCase{240, 108, Opens::Nothing},  // between the tutorial and the quit
                      RegionCase{224, 112, Opens::Nothing},  // the quit needs x > 226
                      RegionCase{240, 112, Opens::Quit},     //
                      RegionCase{296, 116, Opens::Quit}));

TEST(MainMenu, QuestionMarkOpensTheTutorialWherever) {
  for (const std::string& walk : {MenuWalk().Keys(), MenuWalk().To(100, 40).Keys()}) {
    HeadlessRun run = RunGuide(walk + " ?");
    EXPECT_TRUE(ShowsCentered(run.screen, 0, "HAND TUTORIAL", 1)) << walk;
  }
}

TEST(MainMenu, EscAndSpaceRedrawTheMenuFromDiskAndKeepTheHand) {
  const std::string walk = MenuWalk().To(120, 40).Keys();
  HeadlessRun before = RunGuide(walk);
  for (const char* key : {"ESC", "SPACE", "ESC ESC"}) {
    HeadlessRun run = RunGuide(walk + " " + key);
    EXPECT_EQ(run.screen, before.screen) << key;
    EXPECT_GT(CountEvents(run, "open qlguide.cbf"), 1) << key;
    EXPECT_EQ(CountEvents(run, "exit 0"), 0) << key;
  }
}

TEST(MainMenu, TheTitleComesFirstForThreeSeconds) {
  HeadlessRun run = RunGuide("");
  std::vector<std::string> opens = EventsNamed(run.log, {"open"});
  ASSERT_EQ(opens, (std::vector<std::string>{"open qlchrset.fnt", "open hand.dat",
                                             "open qltitle.cbf", "open qlguide.cbf"}));
  // The menu picture is read once the 3000 ms are over.
  for (const std::string& line : run.log) {
    if (line.find(" open qlguide.cbf") != std::string::npos) {
      EXPECT_GE(std::stoll(line), 3000) << line;
    }
  }
}

// Each choice ends the Guide with exit code 0 and hands its value on.
struct HandOffCase {
  std::string keys;
  int value;
};
void PrintTo(const HandOffCase& c, std::ostream* os) {
  *os << c.value << " from: " << c.keys;
}

class HandOffTest : public ::testing::TestWithParam<HandOffCase> {};

TEST_P(HandOffTest, EndsWithZeroAndHandsTheChoiceOn) {
  const HandOffCase c = GetParam();
  HeadlessRun run = RunGuide(c.keys);
  EXPECT_EQ(run.result.status, 0);
  EXPECT_EQ(run.result.out, std::to_string(c.value) + "\n");
  EXPECT_EQ(EventsNamed(run.log, {"handoff", "exit"}),
            (std::vector<std::string>{"handoff " + std::to_string(c.value), "exit 0"}));
}

// On a description's bar NEXT is preselected: LEFT moves to START THE PROGRAM.
const std::string ToPrograms = MenuWalk().To(100, 40).Then("ENTER").Keys();
const std::string ToComputerStuff = MenuWalk().To(100, 80).Then("ENTER").Keys();

INSTANTIATE_TEST_SUITE_P(
    EveryChoice, HandOffTest,
    ::testing::Values(HandOffCase{ToPrograms + "ENTER LEFT ENTER", 1},
                      HandOffCase{ToPrograms + "DOWN ENTER LEFT ENTER", 2},
                      HandOffCase{ToPrograms + "DOWN DOWN ENTER LEFT ENTER", 4},
                      // Gizmoworks preselects EXIT: two steps right wrap to START.
                      HandOffCase{ToPrograms + "UP ENTER RIGHT ENTER", 3},
                      HandOffCase{ToComputerStuff + "ENTER ENTER", 5},
                      HandOffCase{MenuWalk().To(240, 112).Then("ENTER").Keys(), 255}));

// After a section that leaves PictureBuffer alone the menu comes back by one
// copy: the same bytes, the Hand where ENTER was pressed, no second read.
TEST(MainMenu, ReturningFromASectionRestoresTheMenuByteForByte) {
  struct Visit {
    int x, y;
    std::string inside;  // the keys that leave the section again
  };
  const Visit visits[] = {
      {100, 40, "ESC"},                      // Programs list
      {100, 40, "ENTER ESC ESC"},            // Programs, a description, back
      {240, 40, "ENTER ESC ESC"},            // Letters, a letter
      {240, 60, "ESC"},                      // Credits
      {240, 60, "ENTER RIGHT ENTER"},        // Credits, EXIT on page 2
      {240, 60, "ENTER ENTER ENTER ENTER"},  // Credits, page 4 preselects EXIT
      {100, 80, "DOWN ENTER ESC ESC"},       // Computer Stuff, INITIALIZE A DISK
      {100, 100, "wait:500 ESC"},            // the surprise
  };
  for (const Visit& visit : visits) {
    const std::string keys = MenuWalk()
                                 .To(visit.x, visit.y)
                                 .Then("shot:before ENTER " + visit.inside + " shot:after")
                                 .Keys();
    SCOPED_TRACE(keys);
    testing_support::TempDir shots;
    HeadlessRun run = RunGuide(keys, {"--shots", shots.Path().string()});
    std::vector<std::uint8_t> before = testing_support::ReadBytes(shots / "before.cga");
    ASSERT_EQ(before.size(), 16384u);
    EXPECT_EQ(testing_support::ReadBytes(shots / "after.cga"), before);
    EXPECT_EQ(CountEvents(run, "open qlguide.cbf"), 1);
  }
}

TEST(MainMenu, TheTutorialIsFollowedByTheMenuReadAgain) {
  const std::string walk = MenuWalk().To(200, 100).Keys();
  HeadlessRun before = RunGuide(walk);
  HeadlessRun run = RunGuide(walk + "ENTER ESC");
  EXPECT_EQ(run.screen, before.screen);
  EXPECT_EQ(CountEvents(run, "open qlguide.cbf"), 2);
}

}  // namespace
}  // namespace guide_test
