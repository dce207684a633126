// Page numbers, story-file names and the text operations on story-file
// lines, called directly.
#include <gtest/gtest.h>

#include <string>

#include "story/engine/story_files.h"
#include "story/engine/story_state.h"

namespace {

TEST(PageNumbers, IdentityTruncatesOneHundredTimesThePage) {
  EXPECT_TRUE(SamePage(29.5, 29.50));
  EXPECT_FALSE(SamePage(29.5, 29.51));
  EXPECT_EQ(PageKey(133.5), 13350);
  EXPECT_EQ(PageKey(-1), -100);
  EXPECT_EQ(PageKey(0.5), 50);
  // Headers may hold any number of digits: the key saturates instead of
  // overflowing.
  EXPECT_GT(PageKey(1e30), PageKey(1e15));
  EXPECT_LT(PageKey(-1e30), PageKey(-1e15));
}

TEST(PageNumbers, ReadFromTextEqualsTheSameConstant) {
  struct Case {
    std::string text;
    bool valid;
    PageNumber page;
  };
  const Case cases[] = {
      {"3.1", true, 3.1}, {"029.5", true, 29.5}, {"133.50", true, 133.5}, {"  12", true, 12},
      {"-1", true, -1},   {"+7", true, 7},       {"0.5", true, 0.5},      {"12 ", false, 0},
      {"", false, 0},     {"1e2", false, 0},     {"1.2.3", false, 0},     {"-", false, 0},
      {"0 12", false, 0}, {"12a", false, 0},     {".", false, 0},
  };
  for (const Case& c : cases) {
    PageNumber page = 999;
    EXPECT_EQ(ReadPageNumber(c.text, page), c.valid) << '"' << c.text << '"';
    if (c.valid) {
      EXPECT_EQ(page, c.page) << c.text;
    }
  }
}

TEST(StoryFiles, NameAndRangeFollowTheBandOfTwentyFivePages) {
  struct Case {
    PageNumber page;
    std::string name;
    bool inRange;
  };
  const Case cases[] = {
      {1, "LNWY01.TXT", true},      {24.99, "LNWY01.TXT", true}, {25, "LNWY02.TXT", true},
      {-1, "LNWY01.TXT", true},     {-24.9, "LNWY01.TXT", true}, {133.5, "LNWY06.TXT", true},
      {224.99, "LNWY09.TXT", true}, {225, "LNWY0:.TXT", false},  {-25, "LNWY00.TXT", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(std::string(StoryFileName(c.page).View()), c.name) << c.page;
    EXPECT_EQ(StoryFileInRange(c.page), c.inRange) << c.page;
  }
  EXPECT_FALSE(StoryFileInRange(1e300));
  EXPECT_FALSE(StoryFileInRange(-1e300));
}

TEST(StoryLineText, QuotedParenAndUpperCopies) {
  EXPECT_EQ(std::string(UpperCopy("..NoCls 12 [name]").View()), "..NOCLS 12 [NAME]");
  EXPECT_EQ(std::string(UpperCopy("").View()), "");

  EXPECT_EQ(std::string(QuotedText("\"north\",20").View()), "NORTH");
  EXPECT_EQ(std::string(QuotedText("..LOAD \"g3.cbf").View()), "G3.CBF");  // no second quote
  EXPECT_EQ(std::string(QuotedText("\"\",20").View()), "");
  EXPECT_EQ(std::string(QuotedText("@ELSE,4").View()), "");

  EXPECT_EQ(std::string(ParenText("..WINDOW(8, 312)").View()), "8, 312");
  EXPECT_EQ(std::string(ParenText("..colo(a)b").View()), "a");  // case kept
  EXPECT_EQ(std::string(ParenText("..STARTY)1(").View()), "");
  EXPECT_EQ(std::string(ParenText("..STARTY(12").View()), "");
  EXPECT_EQ(std::string(ParenText("..CAPT").View()), "");
}

TEST(StoryLineText, IntegersAreSixteenBitWithNothingAfterTheDigits) {
  struct Case {
    std::string text;
    bool valid;
    int value;
  };
  const Case cases[] = {
      {"100", true, 100},
      {"  -8", true, -8},
      {"+3", true, 3},
      {"32767", true, 32767},
      {"-32768", true, -32768},
      {"32768", false, 0},
      {"99999999999999999999", false, 0},
      {"", false, 0},
      {" ", false, 0},
      {"12 ", false, 0},
      {"1.5", false, 0},
      {"-", false, 0},
  };
  for (const Case& c : cases) {
    int value = 12345;
    EXPECT_EQ(ReadInteger(c.text, value), c.valid) << '"' << c.text << '"';
    if (c.valid) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

TEST(StoryLineText, CommandsAreFoundInAnyCaseAnywhere) {
  EXPECT_TRUE(HoldsCommand("\"Y\",3 ..nocls", "..NOCLS"));
  EXPECT_TRUE(HoldsCommand("..CoLoR(2)", "..COLO"));
  EXPECT_FALSE(HoldsCommand(".NOCLS", "..NOCLS"));
}

}  // namespace
