// Decoding a railroad message: the reader points at each code word with the
// star and types its meaning, which replaces the word in the message at once.
#include "story/activities/decode_message.h"

#include <cstdint>

#include "graphics.h"
#include "read_aloud.h"
#include "screen.h"
#include "story/activities/activities.h"
#include "story/activities/message_activity.h"
#include "story/engine/text_layout.h"
#include "text.h"

namespace {

int WordRow(int i) {
  return 100 + 12 * i;
}

void SetUpDecodeScreen(const DecodeSet& set, int first) {
  Hush();
  ClearScreen();
  SetColor(3);
  for (int i = first; i < 5; ++i) {
    BoundedText<22> item("{ ");
    item.Append(set.words[i]);
    Print(8, WordRow(i), item);
    Print(152, WordRow(i), "=");
  }
  Print(152, 168, "{ Continue");
  Print(264, 168, "{ Quit");
  BeginSaying();
  if (first == 1) {
    PrintAndCollect(0, 54, "You take a deep breath. You know it's up");
    PrintAndCollect(0, 63, "to you to decode the message. You tell");
    PrintAndCollect(0, 72, "Delphine and her children what the");
    PrintAndCollect(0, 81, "message says.");
  }
  SetColor(1);
  PrintAndCollect(0, 184, "Point to a word, press ENTER, then type");
  PrintAndCollect(0, 192, "the meaning. Choose CONTINUE when done.");
  SayCollected();
}

}  // namespace

void DecodeMessage(const DecodeSet& set, PageNumber rightPage, PageNumber wrongPage) {
  int first = set.answers[0] == UnusedSlot ? 1 : 0;
  SetMargins(0, ScreenWidth);
  for (int i = first; i < 5; ++i) CodeWords[i] = set.words[i];
  SetUpDecodeScreen(set, first);
  MessageLayout layout = {{set.message[0], set.message[1]},
                          0,
                          first == 1 ? 53 : 99,
                          first,
                          5,
                          8,
                          100,
                          264,
                          160,
                          18,
                          set.words};
  BoundedText<20> meanings[5];
  if (!RunMessageLoop(layout, meanings)) return;
  bool wrong = false;
  for (int i = first; i < 5; ++i) {
    if (!HoldsFragment(meanings[i], set.answers[i])) wrong = true;
  }
  CurrentPage = wrong ? wrongPage : rightPage;
}

void DecodeFirstMessage(const PageActivity& page) {
  DecodeMessage(FirstDecodeSet, page.outcomes[0].page, page.outcomes[1].page);
}

void DecodeSecondMessage(const PageActivity& page) {
  DecodeMessage(SecondDecodeSet, page.outcomes[0].page, page.outcomes[1].page);
}
