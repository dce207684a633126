// storycheck cases found while fuzzing its reader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "story_model.h"

namespace storycheck {
namespace {

// The Ctrl-Z warning names the line the mark stands on, whichever line ends
// the file uses (the reader counts CR LF, CR and LF alike).
TEST(StorycheckFuzzRegressions, CtrlZWarningNamesItsLineWithAnyLineEnds) {
  struct Case {
    std::string text;
    int line;
  } cases[] = {{"*1\nA\n|6\n\x1a*2\n", 4},
               {"*1\r\nA\r\n|6\r\n\x1a*2\r\n", 4},
               {"*1\rA\r|6\r\x1a*2\r", 4},
               {"*1\n\rA\r|6\x1a*2", 4},
               {"*1\r\x1a*2", 2}};
  for (const Case& c : cases) {
    std::vector<Diagnostic> diagnostics;
    ReadStoryFileText("LNWY01.TXT", c.text, diagnostics);
    ASSERT_EQ(diagnostics.size(), 1u) << c.text;
    EXPECT_EQ(diagnostics[0].check, "ctrl-z") << c.text;
    EXPECT_EQ(diagnostics[0].line, c.line) << c.text;
  }
}

}  // namespace
}  // namespace storycheck
