// Answer matching on a page's command block, called directly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "story/engine/prompts.h"
#include "story/engine/story_files.h"

namespace {

void SetCommandBlock(const std::vector<std::string>& lines) {
  CommandLineCount = 0;
  for (const std::string& line : lines) CommandBlock[CommandLineCount++] = line;
}

struct Case {
  std::vector<std::string> block;
  std::string answer;
  PageNumber page;
};

TEST(MatchAnswer, FirstLineWhoseQuotedTextOccursInTheAnswer) {
  const Case cases[] = {
      {{"|2", "\"NORTH\",20", "\"NO\",21"}, "GO NORTH", 20},
      {{"|2", "\"NORTH\",20", "\"NO\",21"}, "NO", 21},
      {{"|2", "\"NORTH\",20", "\"NO\",21"}, "KNOW", 21},
      {{"|2", "\"NO\",21", "\"NORTH\",20"}, "GO NORTH", 21},
      {{"|1", "\"YES\",12", "\"N\",13"}, "Y", NoAnswer},
      {{"|1", "\"yes\",12"}, "YES", 12},      // quoted text compared in upper case
      {{"|2", "\"\",5", "\"A\",6"}, "A", 6},  // an empty quote takes nothing
      {{"|2", "\"A\", 29.5"}, "A", 29.5},     // blanks before the page
      // A picture's file name is a candidate answer too.
      {{"|2", "..LOAD \"G3.CBF\",8"}, "THE G3.CBF", 8},
      {{"|2"}, "ANY", NoAnswer},
  };
  for (const Case& c : cases) {
    SetCommandBlock(c.block);
    EXPECT_EQ(MatchAnswer(c.answer), c.page) << c.answer << " / " << c.block[1 % c.block.size()];
  }
}

TEST(MatchAnswer, EnterLinesTakeOnlyEnterAndElseLinesTakeTheRest) {
  const std::string enter(1, '\r');
  const Case cases[] = {
      {{"|19", "@ENTER,15", "@ENTER,16"}, enter, 15},     // the first ENTER line
      {{"|19", "@enter,5", "@ENTER,16"}, enter, 16},      // only upper case counts
      {{"|19", "@ENTER 5", "@ELSE,7"}, enter, 7},         // comma included
      {{"|9", "@ELSE,4", "\"Q\",9", "@ELSE,6"}, "Y", 6},  // the last ELSE line
      {{"|9", "@ENTER,15", "@ELSE,6"}, "Y", 6},           // ENTER lines ignore other keys
      {{"|9", "\"\r\",3", "@ENTER,15"}, enter, 3},        // quoted lines come first
      {{"|9", "@else,6"}, "Y", NoAnswer},
  };
  for (const Case& c : cases) {
    SetCommandBlock(c.block);
    EXPECT_EQ(MatchAnswer(c.answer), c.page) << c.block[1];
  }
}

TEST(MatchAnswer, OneKeyAnswers) {
  SetCommandBlock({"|24", "@ENTER,2", "\"\xff\",3"});
  EXPECT_EQ(MatchKey(KeyEnter), 2);
  EXPECT_EQ(MatchKey(255), 3);
  EXPECT_EQ(MatchKey('N'), NoAnswer);
}

}  // namespace
