// Encoding a message: the reader fills the four blanks of a message template
// with code words from the code book.
#include <cstdint>

#include "graphics.h"
#include "screen.h"
#include "story/activities/activities.h"
#include "story/activities/message_activity.h"
#include "story/engine/text_layout.h"
#include "text.h"

namespace {

constexpr std::string_view Template[2] = {
    "RA: If road [CW1] are good, we expect two [CW2] tomorrow night. We will",
    "give [CW3] and forward to next [CW4]."};
constexpr std::string_view Blanks[4] = {"__________", "_________", "____", "_______"};
constexpr std::string_view Fragments[4] = {"COND", "SHIP", "FUEL", "STAT"};
constexpr std::string_view Introduction[6] = {
    "You decide to write a cryptic message to", "Ruth Ambling. You will tell her that",
    "if travel is safe, two runaways will",     "arrive tomorrow night. You will feed",
    "them and send them to the next safe",      "place."};

constexpr int ContinueItem = 4;
constexpr int QuitItem = 5;

int BlankRow(int i) {
  return 112 + 12 * i;
}

void StarPosition(int selection, int& x, int& y) {
  if (selection == ContinueItem) {
    x = 152, y = 168;
  } else if (selection == QuitItem) {
    x = 272, y = 168;
  } else {
    x = 152, y = BlankRow(selection);
  }
}

}  // namespace

void EncodeMessage() {
  SetMargins(0, 320);
  for (int i = 0; i < 4; ++i) CodeWords[i] = Blanks[i];
  ClearScreen();
  SetColor(3);
  for (int i = 0; i < 6; ++i) Print(0, 8 * i, Introduction[i]);
  BoundedText<20> words[4];
  for (int i = 0; i < 4; ++i) Print(152, BlankRow(i), "{");
  Print(152, 168, "{ Continue");
  Print(272, 168, "{ Quit");
  SetColor(1);
  Print(0, 184, "Type a code word in the blank, then");
  Print(0, 192, "ENTER. Choose CONTINUE when done.");
  int selection = 0;
  for (;;) {
    DrawCodedMessage(Template[0], Template[1], 56, selection < ContinueItem ? selection : -1);
    int sx = 0, sy = 0;
    StarPosition(selection, sx, sy);
    std::uint8_t key = StarTwinkle(sx - 2, sy - 3);
    SetColor(3);
    Print(sx, sy, "{");
    selection = StepSelection(selection, key, 0, QuitItem);
    if (key != 13) continue;
    if (selection == QuitItem) {
      QuitConfirmation();
      if (CurrentPage < 1) return;
    } else if (selection == ContinueItem) {
      break;
    } else {
      if (EditWordField(176, BlankRow(selection), 16, words[selection])) {
        CodeWords[selection] = words[selection];
        FillBox(0, 56, 319, 99, 0);
      }
    }
  }
  bool wrong = false;
  for (int i = 0; i < 4; ++i) {
    if (!HoldsFragment(words[i], Fragments[i])) wrong = true;
  }
  if (!wrong) {
    CurrentPage = 44;
  } else if (LastShownPage == 43.5) {
    CurrentPage = 30;
  } else {
    CurrentPage = 43.5;
  }
}
