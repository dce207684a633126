// What the decode and encode activities share: a message laid out with the
// code-word slots in place, the selected slot drawn inverted, and the word
// fields beside the stars.
#pragma once

#include <cstdint>
#include <string_view>

#include "bounded_text.h"

// Where one of the two message screens puts its parts. The items are the
// words (decode) or blanks (encode) firstItem .. itemCount - 1, each standing
// for slot CW(i + 1) of CodeWords, followed by CONTINUE and QUIT.
struct MessageLayout {
  std::string_view message[2];
  int messageTop;     // the message is laid out from (0, messageTop)
  int messageBottom;  // and rows messageTop..messageBottom are blanked for a new one
  int firstItem;
  int itemCount;
  int itemX;  // the items' stars: (itemX, firstRow + 12 i)
  int firstRow;
  int quitX;      // CONTINUE's star at (152, 168), QUIT's at (quitX, 168)
  int fieldLeft;  // a word field covers fieldLeft..319 of its item's row
  int fieldLength;
  // What each item shows beside its star (said when the star is on it);
  // null for items that show nothing but the star.
  const std::string_view* itemLabels;
};

// The pointing and typing loop of both activities, until CONTINUE (true) or
// a restart chosen at QUIT (false). What is typed for item i goes into
// words[i] and slot CW(i + 1). ESC in a word field cancels that entry.
bool RunMessageLoop(const MessageLayout& layout, BoundedText<20> words[]);
