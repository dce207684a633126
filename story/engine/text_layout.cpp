// Story text layout: markers filled in, words placed at a running pen
// position with wrapping between the margins, "<" line breaks.
#include "story/engine/text_layout.h"

#include "bounded_text.h"
#include "story/engine/story_files.h"
#include "story/engine/story_state.h"
#include "text.h"

namespace {

int LeftMargin = 0;
int RightMargin = 320;

constexpr int CellWidth = 8;
constexpr int LineHeight = 9;
constexpr std::string_view CodeWordMarkers[5] = {"[CW1]", "[CW2]", "[CW3]", "[CW4]", "[CW5]"};

// Replaces the first occurrence of the marker by the replacement, the
// working text cut to 255 characters; true when that changed the text.
bool ReplaceMarker(Text255& s, std::string_view marker, std::string_view replacement) {
  size_t at = FindUpperCase(s, marker);
  if (at == std::string_view::npos) return false;
  bool changed = s.View().substr(at, marker.size()) != replacement;
  Text255 result(s.View().substr(0, at));
  result.Append(replacement);
  result.Append(s.View().substr(at + marker.size()));
  s = result;
  return changed;
}

bool Holds(std::string_view text, char c) {
  return text.find(c) != std::string_view::npos;
}

}  // namespace

void SetMargins(int left, int right) {
  LeftMargin = left;
  RightMargin = right;
}

void LayoutText(int& x, int& y, std::string_view line) {
  if (line.empty()) return;
  Text255 s(line);
  s.Append(' ');
  bool highlightOpen = false;
  // Each pass fills in one occurrence of each marker, until a pass changes
  // nothing. Names and code words hold no markers; the bound only keeps a
  // replacement that did from looping for ever.
  for (int pass = 0; pass < Text255::MaxLength; ++pass) {
    bool changed = ReplaceMarker(s, "[NAME]", PlayerName);
    size_t slash = s.View().find('/');
    if (slash != std::string_view::npos) {
      s[static_cast<int>(slash)] = highlightOpen ? InverseOff : InverseOn;
      highlightOpen = !highlightOpen;
      changed = true;
    }
    for (int i = 0; i < 5; ++i) changed |= ReplaceMarker(s, CodeWordMarkers[i], CodeWords[i]);
    if (!changed) break;
  }
  while (s.Length() >= 2) {
    // A word runs up to and including its first blank (the rest of the text
    // when a cut has taken the final blank away).
    size_t blank = s.View().find(' ');
    int wordLength = blank == std::string_view::npos ? s.Length() : static_cast<int>(blank) + 1;
    Text255 word(s.View().substr(0, static_cast<size_t>(wordLength)));
    s.Erase(0, wordLength);
    bool breakAfter = false;
    size_t lessThan = word.View().find('<');
    if (lessThan != std::string_view::npos) {
      word.Erase(static_cast<int>(lessThan), 1);
      breakAfter = true;
    }
    int w = word.Length() - (Holds(word, InverseOn) ? 1 : 0) - (Holds(word, InverseOff) ? 1 : 0);
    if (x + CellWidth * w > RightMargin) {
      x = LeftMargin;
      y += LineHeight;
    }
    if (OpaqueText) {
      PrintOpaque(x, y, word);
    } else {
      Print(x, y, word);
    }
    int drawn = 0;
    for (int i = 0; i < word.Length(); ++i) {
      if (static_cast<unsigned char>(word[i]) >= 32) ++drawn;
    }
    if (breakAfter) {
      x = LeftMargin;
      y += LineHeight;
    } else {
      x += CellWidth * drawn;
    }
  }
}
