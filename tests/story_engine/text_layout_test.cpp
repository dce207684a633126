// Text layout on a cleared screen, called directly, read back through the
// test font.
#include "story/engine/text_layout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "graphics.h"
#include "platform.h"
#include "story/engine/story_state.h"
#include "story_test_support.h"
#include "text.h"

using story_test::TextAt;

namespace {

class Layout : public ::testing::Test {
 protected:
  void SetUp() override {
    story_test::UseTestFont();
    std::memset(VideoMemory, 0, VideoBytes);
    ResetTextState();
    OpaqueText = false;
    SetColor(3);
    SetMargins(0, 320);
    PlayerName.Assign("Mike");
    for (auto& word : CodeWords) word.Clear();
  }
  void TearDown() override {
    ResetTextState();
    OpaqueText = false;
  }
  std::vector<std::uint8_t> Screen() const {
    return std::vector<std::uint8_t>(VideoMemory, VideoMemory + VideoBytes);
  }
  // Lays out the lines from (x, y) and returns the pen position after them.
  std::pair<int, int> Lay(const std::vector<std::string>& lines, int x = 0, int y = 0) {
    for (const std::string& line : lines) LayoutText(x, y, line);
    return {x, y};
  }
};

TEST_F(Layout, NameAndCodeWordsAreFilledInWhateverTheirCase) {
  CodeWords[0].Assign("ROAD CONDITIONS");
  CodeWords[4].Assign("STATION");
  Lay({"Good night, [name]. [NAME]!", "[cw1] at [Cw5]."});
  EXPECT_EQ(TextAt(Screen(), 0, 0), "Good night, Mike. Mike! ROAD CONDITIONS ");
  EXPECT_EQ(TextAt(Screen(), 0, 9), "at STATION. ");
}

TEST_F(Layout, SourceLinesFlowOnAsOneStream) {
  auto pen = Lay({"The moon", "is bright."});
  EXPECT_EQ(TextAt(Screen(), 0, 0), "The moon is bright. ");
  EXPECT_EQ(pen, std::make_pair(8 * 20, 0));
}

TEST_F(Layout, WordsWrapWhenTheirCellsPassTheRightMargin) {
  // At x = 280 a 4-letter word and its blank (5 cells) ends at 320 exactly.
  EXPECT_EQ(Lay({"abcd"}, 280, 0), std::make_pair(320, 0));
  EXPECT_EQ(TextAt(Screen(), 280, 0), "abcd ");
  EXPECT_EQ(Lay({"abcde"}, 280, 20), std::make_pair(48, 29));
  EXPECT_EQ(TextAt(Screen(), 0, 29), "abcde ");
  // Wrapped lines start at the left margin.
  SetMargins(40, 100);
  EXPECT_EQ(Lay({"one two three"}, 0, 100), std::make_pair(40 + 8 * 6, 109));
  EXPECT_EQ(TextAt(Screen(), 0, 100), "one two ");
  EXPECT_EQ(TextAt(Screen(), 40, 109), "three ");
}

TEST_F(Layout, AWordWiderThanTheMarginsMovesOnceAndIsDrawnWhole) {
  SetMargins(0, 40);
  EXPECT_EQ(Lay({"a abcdefghij"}, 0, 0), std::make_pair(88, 9));
  EXPECT_EQ(TextAt(Screen(), 0, 9), "abcdefghij ");
}

TEST_F(Layout, LessThanBreaksTheLineAfterItsWord) {
  auto pen = Lay({"end.<Next word"});
  EXPECT_EQ(TextAt(Screen(), 0, 0), "end.Next ");
  EXPECT_EQ(TextAt(Screen(), 0, 9), "word ");
  EXPECT_EQ(pen, std::make_pair(40, 9));
  // "< <" moves down two lines, drawing only blanks.
  SetMargins(16, 320);
  EXPECT_EQ(Lay({"< <"}, 100, 50), std::make_pair(16, 68));
}

TEST_F(Layout, EmptyLineNeitherDrawsNorMoves) {
  EXPECT_EQ(Lay({""}, 24, 33), std::make_pair(24, 33));
  EXPECT_EQ(Screen(), std::vector<std::uint8_t>(VideoBytes, 0));
}

TEST_F(Layout, SlashesHighlightWithinOneSourceLine) {
  auto pen = Lay({"The /road conditions/ are good."});
  EXPECT_EQ(TextAt(Screen(), 0, 0), "The <road conditions> are good. ");
  // The highlight marks take no cell: the pen moves by the drawn characters.
  EXPECT_EQ(pen, std::make_pair(8 * 30, 0));
}

TEST_F(Layout, HighlightOpenAtALineEndOutlastsTheCallButTheNextLineOpensAgain) {
  Lay({"a /b", "c/ d"});
  // "b " stays inverse into the next line's words, whose "/" opens again.
  EXPECT_EQ(TextAt(Screen(), 0, 0), "a <b c d >");
}

TEST_F(Layout, OpaqueTextPaintsTheCellBackground) {
  for (int i = 0; i < VideoBytes; ++i) VideoMemory[i] = 0x55;  // colour 1 everywhere
  OpaqueText = true;
  SetColor(2);
  Lay({"ab"});
  std::vector<std::uint8_t> screen = Screen();
  // Row 2 of each glyph is empty: opaque writes colour 0 there.
  for (int x = 0; x < 24; ++x) EXPECT_EQ(story_test::Pixel(screen, x, 2), 0) << x;
  EXPECT_EQ(story_test::Pixel(screen, 0, 1), 2);
  EXPECT_EQ(story_test::Pixel(screen, 24, 2), 1);
}

}  // namespace
