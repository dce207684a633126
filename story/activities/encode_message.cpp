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

constexpr std::string_view Template[2] = {
    "RA: If road [CW1] are good, we expect two [CW2] tomorrow night. We will",
    "give [CW3] and forward to next [CW4]."};
constexpr std::string_view Introduction[6] = {
    "You decide to write a cryptic message to", "Ruth Ambling. You will tell her that",
    "if travel is safe, two runaways will",     "arrive tomorrow night. You will feed",
    "them and send them to the next safe",      "place."};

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
  for (int i = 0; i < 6; ++i) PrintAndCollect(0, 8 * i, Introduction[i]);
  BoundedText<20> words[4];
  for (int i = 0; i < 4; ++i) Print(152, BlankRow(i), "{");
  Print(152, 168, "{ Continue");
  Print(272, 168, "{ Quit");
  SetColor(1);
  PrintAndCollect(0, 184, "Type a code word in the blank, then");
  PrintAndCollect(0, 192, "ENTER. Choose CONTINUE when done.");
  SayCollected();
  MessageLayout layout = {
      {Template[0], Template[1]}, 56, 99, 0, 4, 152, 112, 272, 176, 16, nullptr};
  if (!RunMessageLoop(layout, words)) return;
  bool wrong = false;
  for (int i = 0; i < 4; ++i) {
    if (!HoldsFragment(words[i], EncodeFragments[i])) wrong = true;
  }
  // Right: the first outcome; wrong: the one for the page that led here.
  CurrentPage = wrong ? OutcomeFrom(page.outcomes, 1, LastShownPage)->page : page.outcomes[0].page;
}
