// Rules of the activities that are clearest as direct calls: name
// capitalisation, the fragment checks, the forest layouts.
#include <gtest/gtest.h>

#include <string>

#include "story/activities/activities.h"
#include "story/activities/forest_layouts.h"
#include "story/activities/message_activity.h"
#include "story/rules/code_words.h"

namespace {

TEST(CapitaliseName, LowersEveryLetterThatFollowsAnotherCharacter) {
  struct Case {
    const char* typed;
    const char* stored;
  } cases[] = {
      {"JOHN SMITH", "John Smith"},
      {"R2D2", "R2d2"},
      {"MARY ANN", "Mary Ann"},
      {" BOB", " Bob"},
      {"A", "A"},
      {"AB  CD", "Ab  Cd"},
      {"123ABC", "123abc"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(std::string(CapitaliseName(c.typed).View()), c.stored) << c.typed;
  }
}

TEST(CapitaliseName, KeepsAtMostTenCharacters) {
  EXPECT_EQ(std::string(CapitaliseName("ABCDEFGHIJKL").View()), "Abcdefghij");
}

TEST(Fragments, AMeaningPassesWhenItHoldsTheFragmentAnywhere) {
  struct Case {
    const char* meaning;
    const char* fragment;
    bool passes;
  } cases[] = {
      {"SAFETY OF TRAVEL", "SAF", true},
      {"UNSAFE", "SAF", true},
      {"SAFE", "SAF", true},
      {"A CHILD", "CHILD", true},
      {"KID", "CHILD", false},
      {"", "SAF", false},
      {"SA F", "SAF", false},
      {"DRINK", "FOOD", false},
      {"LARGE SHIPMENT", "SHIP", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HoldsFragment(c.meaning, c.fragment), c.passes) << c.meaning << " / " << c.fragment;
  }
}

TEST(Selection, WrapsBetweenTheFirstItemAndQuit) {
  constexpr std::uint8_t Up = 200, Left = 203, Right = 205, Down = 208, Letter = 'x';
  EXPECT_EQ(StepSelection(0, Left, 0, 6), 6);
  EXPECT_EQ(StepSelection(1, Up, 1, 6), 6);  // a set that starts at its second word
  EXPECT_EQ(StepSelection(6, Right, 1, 6), 1);
  EXPECT_EQ(StepSelection(5, Down, 0, 5), 0);
  EXPECT_EQ(StepSelection(3, Letter, 0, 6), 3);
  EXPECT_EQ(StepSelection(3, Right, 0, 6), 4);
}

TEST(ForestLayouts, StartAndGoalCellsAreOpenInEveryLayout) {
  for (const ForestLayout& layout : ForestLayouts) {
    EXPECT_EQ(layout.cells[3][3], 0);
    EXPECT_EQ(layout.cells[0][7], 0);
  }
}

TEST(ForestLayouts, TreesWhereTheWalkMeetsThem) {
  // Layout 3: right from the start meets a kind-2 tree at x = 160 (column 4)
  // and up from the start meets a kind-1 tree in row 2 (y = 118 and above).
  EXPECT_EQ(ForestLayouts[3].cells[128 / 40][160 / 40], 2);
  EXPECT_EQ(ForestLayouts[3].cells[118 / 40][132 / 40], 1);
  // Layout 1: the same cells are open, so right runs to the edge.
  for (int x = 132; x <= 304; x += 2) EXPECT_EQ(ForestLayouts[1].cells[3][x / 40], 0) << x;
  EXPECT_EQ(ForestLayouts[1].cells[118 / 40][132 / 40], 0);
}

}  // namespace
