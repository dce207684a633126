// Encoding a message: the reader fills the four blanks of a message template
// with code words from the code book.
#include "story/activities/encode_message.h"

#include <cstdint>

#include "graphics.h"
#include "read_aloud.h"
#include "screen.h"
#include "story/activities/activities.h"
#include "story/activities/message_activity.h"
#include "story/engine/text_layout.h"
#include "story/rules/code_words.h"
#include "text.h"

namespace {

int BlankRow(int i) {
  return 112 + 12 * i;
}

}  // namespace

void EncodeMessage(const PageActivity& page) {
  SetMargins(0, ScreenWidth);
  for (int i = 0; i < 4; ++i) CodeWords[i] = EncodeBlanks[i];
  Hush();
  ClearScreen();
  SetColor(3);
  BeginSaying();
  for (int i = 0; i < 6; ++i) PrintAndCollect(0, 8 * i, EncodeIntroduction[i]);
  BoundedText<20> words[4];
  for (int i = 0; i < 4; ++i) Print(152, BlankRow(i), "{");
  Print(152, 168, "{ Continue");
  Print(272, 168, "{ Quit");
  SetColor(1);
  PrintAndCollect(0, 184, "Type a code word in the blank, then");
  PrintAndCollect(0, 192, "ENTER. Choose CONTINUE when done.");
  SayCollected();
  MessageLayout layout = {
      {EncodeTemplate[0], EncodeTemplate[1]}, 56, 99, 0, 4, 152, 112, 272, 176, 16, nullptr};
  if (!RunMessageLoop(layout, words)) return;
  bool wrong = false;
  for (int i = 0; i < 4; ++i) {
    if (!HoldsFragment(words[i], EncodeFragments[i])) wrong = true;
  }
  // Right: the first outcome; wrong: the one for the page that led here.
  CurrentPage = wrong ? OutcomeFrom(page.outcomes, 1, LastShownPage)->page : page.outcomes[0].page;
}
