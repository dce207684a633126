// Story text layout: the page's lines laid out by the story's rules
// (story/rules/word_layout.h) with the reader's name and code words, drawn
// word by word, and the words kept for read aloud.
#include "story/engine/text_layout.h"

#include "bounded_text.h"
#include "platform.h"
#include "read_aloud.h"
#include "story/engine/story_state.h"
#include "story/rules/word_layout.h"
#include "text.h"

static_assert(HighlightOn == InverseOn && HighlightOff == InverseOff);

bool OpaqueText = false;

namespace {

int LeftMargin = 0;
int RightMargin = ScreenWidth;

// A page holds at most 25 rows of 40 cells, so at most 500 words of two.
constexpr int MaxLaidOutWords = 500;
LaidOutWord LaidOutWords[MaxLaidOutWords];
int LaidOutCount = 0;

}  // namespace

void SetMargins(int left, int right) {
  LeftMargin = left;
  RightMargin = right;
}

void ForgetLaidOutWords() {
  LaidOutCount = 0;
}

int LaidOutWordCount() {
  return LaidOutCount;
}

const LaidOutWord& LaidOutWordAt(int i) {
  return LaidOutWords[i];
}

void LayoutText(int& x, int& y, std::string_view line) {
  if (line.empty()) return;
  const std::string_view codeWords[5] = {CodeWords[0], CodeWords[1], CodeWords[2], CodeWords[3],
                                         CodeWords[4]};
  Text255 s = FillMarkers(line, PlayerName, codeWords);
  WordCursor cursor{s.View()};
  PlacedText word;
  while (PlaceNextWord(cursor, x, y, LeftMargin, RightMargin, word)) {
    std::string_view shown = word.View();
    if (OpaqueText) {
      PrintOpaque(word.x, word.y, shown);
    } else {
      Print(word.x, word.y, shown);
    }
    CollectSaid(shown);
    if (LaidOutCount < MaxLaidOutWords) {
      LaidOutWords[LaidOutCount++] = {word.x, word.y, shown};
    }
  }
}
