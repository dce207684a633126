#include "story/activities/message_activity.h"

#include <cstdint>

#include "graphics.h"
#include "keyboard.h"
#include "screen.h"
#include "story/activities/activities.h"
#include "story/engine/text_layout.h"
#include "text.h"

namespace {

// The screen before a word field opened, given back when ESC cancels it.
ScreenImage BeforeField;

}  // namespace

void DrawCodedMessage(std::string_view first, std::string_view second, int top, int selected) {
  BoundedText<20> remembered;
  if (selected >= 0 && selected < 5) {
    remembered = CodeWords[selected];
    BoundedText<20> marked("/");
    marked.Append(remembered);
    marked.Append("/");
    CodeWords[selected] = marked;
  }
  SetColor(3);
  SetMargins(0, 320);
  int x = 0;
  int y = top;
  OpaqueText = true;
  LayoutText(x, y, first);
  LayoutText(x, y, second);
  OpaqueText = false;
  if (selected >= 0 && selected < 5) CodeWords[selected] = remembered;
}

bool EditWordField(int fieldLeft, int y, int maxLength, BoundedText<20>& word) {
  SaveScreen(BeforeField);
  FillBox(fieldLeft, y - 1, 319, y + 7, 3);
  SetColor(0);
  BoundedText<40> typed = EditField(fieldLeft + 4, y, maxLength, 0, 3, 2);
  if (IsEscResult(typed)) {
    RestoreScreen(BeforeField);
    return false;
  }
  word = typed.View();
  InvertBox(fieldLeft, y - 1, 319, y + 7);
  return true;
}

int StepSelection(int selection, std::uint8_t key, int first, int last) {
  if (key == KeyUp || key == KeyLeft) return selection <= first ? last : selection - 1;
  if (key == KeyRight || key == KeyDown) return selection >= last ? first : selection + 1;
  return selection;
}

bool HoldsFragment(std::string_view text, std::string_view fragment) {
  return !text.empty() && text.find(fragment) != std::string_view::npos;
}
