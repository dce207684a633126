// Page numbers as the story program and storycheck both read and compare
// them.
#include "story/rules/page_numbers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

PageNumber Read(const std::string& text) {
  PageNumber page = 0;
  EXPECT_TRUE(ReadPageNumber(text, page)) << text;
  return page;
}

TEST(PageNumbers, IdentityComparesHundredths) {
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

// 100 x 2.01 is 200.99999999999997 in binary: every two-decimal page must
// still have its own key, written either way and of either sign.
TEST(PageNumbers, EveryTwoDecimalNumberHasTheKeyOfItsHundredths) {
  char text[32];
  for (long hundredths = 0; hundredths < 25000; ++hundredths) {
    for (long sign : {1, -1}) {
      long key = sign * hundredths;
      std::snprintf(text, sizeof text, "%s%ld.%02ld", sign < 0 ? "-" : "", hundredths / 100,
                    hundredths % 100);
      ASSERT_EQ(PageKey(Read(text)), key) << text;
      // The same number as a constant of the program.
      ASSERT_EQ(PageKey(key / 100.0), key) << text;
    }
  }
  EXPECT_FALSE(SamePage(Read("2"), Read("2.01")));
  EXPECT_FALSE(SamePage(Read("4.34"), Read("4.35")));
}

TEST(PageNumbers, AThirdDecimalIsCutOff) {
  struct Case {
    const char* text;
    long key;
  } cases[] = {{"2.019", 201},     {"2.011", 201},   {"2.0199999", 201},
               {"2.0099999", 200}, {"-2.019", -201}, {"29.505", 2950}};
  for (const Case& c : cases) EXPECT_EQ(PageKey(Read(c.text)), c.key) << c.text;
}

TEST(PageNumbers, ReadFromTextEqualsTheSameConstant) {
  struct Case {
    std::string text;
    bool valid;
    PageNumber page;
  };
  const Case cases[] = {
      {"3.1", true, 3.1},
      {"029.5", true, 29.5},
      {"133.50", true, 133.5},
      {"  12", true, 12},
      {"-1", true, -1},
      {"+7", true, 7},
      {"0.5", true, 0.5},
      {"12.", true, 12},
      {".5", true, 0.5},
      {"012.", true, 12},
      {"12 ", false, 0},
      {"", false, 0},
      {"1e2", false, 0},
      {"1.2.3", false, 0},
      {"-", false, 0},
      {"0 12", false, 0},
      {"12a", false, 0},
      {".", false, 0},
      {std::string(400, '9'), false, 0},
      // Past 2^53 or 22 decimals, read by the C library's strtod.
      {"9007199254740993", true, 9007199254740993.0},
      {"0.10000000000000000000000001", true, 0.10000000000000000000000001},
      {"0." + std::string(400, '0') + "1", false, 0},
      {"0." + std::string(400, '0'), true, 0},
  };
  for (const Case& c : cases) {
    PageNumber page = 999;
    EXPECT_EQ(ReadPageNumber(c.text, page), c.valid) << '"' << c.text << '"';
    if (c.valid) {
      EXPECT_EQ(page, c.page) << c.text;
    }
  }
}

TEST(PageNumbers, IntegersAreSixteenBitWithNothingAfterTheDigits) {
  struct Case {
    std::string text;
    bool valid;
    int value;
  };
  const Case cases[] = {
      {"100", true, 100},       {"  -8", true, -8},
      {"+3", true, 3},          {"32767", true, 32767},
      {"-32768", true, -32768}, {"019", true, 19},
      {"32768", false, 0},      {"99999999999999999999", false, 0},
      {"", false, 0},           {" ", false, 0},
      {"12 ", false, 0},        {"1.5", false, 0},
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

TEST(PageNumbers, EachBandOfTwentyFivePagesHasItsFile) {
  struct Case {
    PageNumber page;
    long index;
  } cases[] = {{0, 0},    {24.99, 0},  {25, 1},  {-1, 0},      {-24.9, 0},
               {-25, -1}, {224.99, 8}, {225, 9}, {1e300, 100}, {-1e300, -100}};
  for (const Case& c : cases) EXPECT_EQ(StoryFileIndex(c.page), c.index) << c.page;
}

}  // namespace
