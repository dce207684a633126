// The story-file loader's tables, read in-process from a file in a
// temporary current directory.
#include "story/engine/story_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "run_program.h"

namespace fs = std::filesystem;

namespace {

class StoryFileLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    fs::current_path(disk_.Path());
  }
  void TearDown() override {
    EmptyStoryCache();
    fs::current_path(previous_);
  }
  // Writes the text as LNWY01.TXT and loads the file of page 1.
  void Load(const std::string& text) {
    testing_support::WriteText(disk_ / "LNWY01.TXT", text);
    EmptyStoryCache();
    LoadStoryFile(1);
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (int i = 0; i < StoryLineCount; ++i) lines.emplace_back(StoryLines[i].View());
    return lines;
  }

  testing_support::TempDir disk_;
  fs::path previous_;
};

TEST_F(StoryFileLoad, LineEndingsOfDosLinuxAndOldMacFilesReadAlike) {
  const std::vector<std::string> expected = {"*1", "", "Text", "|1"};
  for (const std::string& text :
       {std::string("*1\r\n\r\nText\r\n|1\r\n"), std::string("*1\n\nText\n|1\n"),
        std::string("*1\r\rText\r|1"), std::string("*1\n\r\nText\r\n|1")}) {
    Load(text);
    EXPECT_EQ(Lines(), expected);
  }
}

TEST_F(StoryFileLoad, LinesAreCutToFortyCharactersAndCtrlZEndsTheFile) {
  std::string longLine(50, 'a');
  longLine.replace(40, 10, "bbbbbbbbbb");
  Load("*1\r\n" + longLine + "\r\n|1\r\nlast\x1a\r\n*2\r\n|1\r\n");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"*1", std::string(40, 'a'), "|1", "last"}));
  EXPECT_EQ(PageCount, 1);
}

TEST_F(StoryFileLoad, BinaryBytesAreKeptAsTheyStand) {
  Load(std::string("*1\r\nA\0\x01\xff", 8) + "\r\n|1");
  ASSERT_EQ(StoryLineCount, 3);
  EXPECT_EQ(StoryLines[1].View(), std::string_view("A\0\x01\xff", 4));
}

TEST_F(StoryFileLoad, HeadersThatAreNotPlainNumbersReadAsPageZero) {
  Load("*12\r\n|1\r\n*29.5\r\n|1\r\n* 13\r\n|1\r\n*14 \r\n|1\r\n*x\r\n|1\r\n*\r\n|1\r\n");
  std::vector<PageNumber> pages;
  for (int i = 0; i < PageCount; ++i) pages.push_back(PageIndex[i].Page);
  EXPECT_EQ(pages, (std::vector<PageNumber>{12, 29.5, 0, 0, 0, 0}));
}

TEST_F(StoryFileLoad, PageIndexMarksTextLinesUpToTheLastPromptLine) {
  Load(
      "before\r\n"   // 0: belongs to no page
      "*1\r\n"       // 1
      "one\r\n"      // 2
      "two\r\n"      // 3
      "|1\r\n"       // 4
      "\"Y\",2\r\n"  // 5
      "*2\r\n"       // 6
      "|19\r\n"      // 7: no text
      "*3\r\n"       // 8
      "a\r\n"        // 9
      "|1\r\n"       // 10: drawn as text, the last prompt line starts the block
      "|6\r\n");     // 11
  ASSERT_EQ(PageCount, 3);
  EXPECT_EQ(PageIndex[0].FirstTextLine, 2);
  EXPECT_EQ(PageIndex[0].LastTextLine, 3);
  EXPECT_EQ(PageIndex[1].FirstTextLine, 7);
  EXPECT_EQ(PageIndex[1].LastTextLine, 6);
  EXPECT_EQ(PageIndex[2].LastTextLine, 10);

  ReadCommandBlock(FindPage(1));
  ASSERT_EQ(CommandLineCount, 2);
  EXPECT_EQ(CommandBlock[0].View(), "|1");
  EXPECT_EQ(CommandBlock[1].View(), "\"Y\",2");
  ReadCommandBlock(FindPage(3));
  ASSERT_EQ(CommandLineCount, 1);
  EXPECT_EQ(CommandBlock[0].View(), "|6");
}

TEST_F(StoryFileLoad, CommandBlockHoldsSixteenLinesAtMost) {
  std::string text = "*1\r\n|1\r\n";
  for (int i = 0; i < 20; ++i)
    text += "\"" + std::to_string(i) + "\"," + std::to_string(i) + "\r\n";
  Load(text);
  ReadCommandBlock(FindPage(1));
  ASSERT_EQ(CommandLineCount, 16);
  EXPECT_EQ(CommandBlock[15].View(), "\"14\",14");
}

TEST_F(StoryFileLoad, FindPageByIdentityFirstDuplicateWins) {
  Load("*12.5\r\n|1\r\n\"A\",1\r\n*12.50\r\n|1\r\n\"B\",2\r\n*12.51\r\n|19\r\n");
  EXPECT_EQ(FindPage(12.5).FirstTextLine, 1);
  EXPECT_EQ(FindPage(12.51).FirstTextLine, 7);
}

TEST_F(StoryFileLoad, FourHundredLinesAndThirtyTwoPagesStillLoad) {
  std::string exact;
  for (int page = 1; page <= 32; ++page) exact += "*" + std::to_string(page) + "\r\n|1\r\n";
  for (int line = 64; line < 400; ++line) exact += "x\r\n";
  Load(exact);
  EXPECT_EQ(StoryLineCount, 400);
  EXPECT_EQ(PageCount, 32);
  EXPECT_EQ(PageIndex[31].FirstTextLine, 63);
}

}  // namespace
