#include "story/activities/message_activity.h"

#include <cstdint>

#include "graphics.h"
#include "keyboard.h"
#include "pointer.h"
#include "read_aloud.h"
#include "screen.h"
#include "story/activities/activities.h"
#include "story/engine/text_layout.h"
#include "text.h"

namespace {

// The screen before a word field opened, given back when ESC cancels it.
ScreenImage BeforeField;

// Lays out the message in colour 3, opaquely, with slot `selected` (or none,
// -1) wrapped in "/" marks so that it shows inverted; said when `say` is set.
void DrawCodedMessage(const MessageLayout& layout, int selected, bool say) {
  BoundedText<20> remembered;
  if (selected >= 0) {
    remembered = CodeWords[selected];
    BoundedText<20> marked("/");
    marked.Append(remembered);
    marked.Append("/");
    CodeWords[selected] = marked;
  }
  SetColor(3);
  SetMargins(0, ScreenWidth);
  int x = 0;
  int y = layout.messageTop;
  OpaqueText = true;
  if (say) BeginSaying();
  LayoutText(x, y, layout.message[0]);
  LayoutText(x, y, layout.message[1]);
  if (say) SayCollected();
  OpaqueText = false;
  if (selected >= 0) CodeWords[selected] = remembered;
}

// The word field of a row: painted white, edited, then inverted so the word
// stays listed as white letters on black. ESC gives the screen back as it
// was and keeps the word.
bool EditWordField(const MessageLayout& layout, int y, BoundedText<20>& word) {
  SaveScreen(BeforeField);
  FillBox(layout.fieldLeft, y - 1, 319, y + 7, 3);
  SetColor(0);
  BoundedText<40> typed = EditField(layout.fieldLeft + 4, y, layout.fieldLength, 0, 3, 2);
  if (IsEscResult(typed)) {
    RestoreScreen(BeforeField);
    return false;
  }
  word = typed.View();
  InvertBox(layout.fieldLeft, y - 1, 319, y + 7);
  return true;
}

// What the star points at: the item's word and what was typed for it, or
// CONTINUE or QUIT.
void SayItem(const MessageLayout& layout, const BoundedText<20> words[], int item) {
  if (item == layout.itemCount) {
    Say("Continue");
  } else if (item == layout.itemCount + 1) {
    Say("Quit");
  } else {
    if (layout.itemLabels != nullptr) Say(layout.itemLabels[item]);
    Say(words[item].Empty() ? std::string_view("blank") : words[item].View());
  }
}

}  // namespace

bool RunMessageLoop(const MessageLayout& layout, BoundedText<20> words[]) {
  int continueItem = layout.itemCount;
  int quitItem = layout.itemCount + 1;
  int selection = layout.firstItem;
  // A click on an item's row, CONTINUE or QUIT points the star there and
  // presses ENTER.
  ClickChoice choices[8];
  int choiceCount = quitItem - layout.firstItem + 1;
  for (int i = layout.firstItem; i < continueItem; ++i) {
    int row = layout.firstRow + 12 * i;
    choices[i - layout.firstItem] = {layout.itemX - 2, row - 3, 319, row + 8};
  }
  choices[continueItem - layout.firstItem] = {150, 165, layout.quitX - 3, 176};
  choices[quitItem - layout.firstItem] = {layout.quitX - 2, 165, 319, 176};
  bool sayMessage = true;
  for (;;) {
    DrawCodedMessage(layout, selection < continueItem ? selection : -1, sayMessage);
    sayMessage = false;
    int x = selection == continueItem ? 152 : selection == quitItem ? layout.quitX : layout.itemX;
    int y = selection < continueItem ? layout.firstRow + 12 * selection : 168;
    SayItem(layout, words, selection);
    OfferClickChoices(choices, choiceCount, selection - layout.firstItem);
    std::uint8_t key = StarTwinkle(x - 2, y - 3);
    SetColor(3);
    Print(x, y, "{");
    selection = StepSelection(selection, key, layout.firstItem, quitItem);
    if (key != KeyEnter) continue;
    if (selection == continueItem) return true;
    if (selection == quitItem) {
      QuitConfirmation();
      if (CurrentPage < 1) return false;
    } else if (EditWordField(layout, y, words[selection])) {
      CodeWords[selection] = words[selection];
      FillBox(0, layout.messageTop, 319, layout.messageBottom, 0);
      sayMessage = true;
    }
  }
}
