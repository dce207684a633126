// Lays a page's text out as the story program does, to find text that runs
// off the screen, under a prompt or over a fixed picture.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "story_model.h"

namespace storycheck {

// What the markers are taken to stand for. The check uses the longest text
// each can hold, as one word: "[NAME]" 10 characters, "[CW1]" to "[CW5]" 20.
constexpr int kNameWidth = 10;
constexpr int kCodeWordWidth = 20;

struct PlacedWord {
  int x = 0, y = 0;
  int cells = 0;                       // character cells drawn (trailing blank included)
  int visible = 0;                     // cells up to the last one that is not a blank
  int line = 0;                        // source line
  std::string text;                    // the characters drawn, the markers' stand-ins included
  bool opens = false, closes = false;  // the word opens or closes a highlight
};

// One source line at the pen (x, y) between the margins; x and y move on as
// in the program. Words are appended to out.
void LayoutLine(int& x, int& y, int left, int right, const std::string& line, int lineNumber,
                std::vector<PlacedWord>& out);

// The whole page's text with its commands.
std::vector<PlacedWord> LayoutPage(const Page& page);

// The page's text as a reader sees it, one screen line a row, with the
// pixel row of each: for authors checking how a page breaks.
void WritePageText(const Page& page, std::ostream& out);

// The first pixel row that a page's prompt paints or draws on (text must end
// above it), or -1 when the prompt clears the screen at once.
int PromptTopRow(int promptKind);

}  // namespace storycheck
