// The page interpreter: finds a page, applies its layout commands, draws its
// text and extra pictures, and runs its prompt.
#include "story/engine/page_interpreter.h"

#include "graphics.h"
#include "pictures.h"
#include "read_aloud.h"
#include "screen.h"
#include "sprites.h"
#include "story/engine/disk_check.h"
#include "story/engine/disk_loaders.h"
#include "story/engine/prompts.h"
#include "story/engine/story_files.h"
#include "story/engine/story_log.h"
#include "story/engine/text_layout.h"
#include "story/rules/page_pictures.h"

namespace {

constexpr int CommandSyntax = 5;
constexpr int CaptionY = 162;

// Reads "left,right" of a "..WINDOW" line; false without a comma or when a
// part is not an integer.
bool ReadWindow(std::string_view arguments, int& left, int& right) {
  size_t comma = arguments.find(',');
  if (comma == std::string_view::npos) return false;
  return ReadInteger(arguments.substr(0, comma), left) &&
         ReadInteger(arguments.substr(comma + 1), right);
}

// The hand-signal pictures that a few pages carry over their text.
void ShowHandSignals(PageNumber page) {
  for (int i = 0; i < HandSignalCount(page); ++i) {
    const PagePicture& picture = HandSignalPictures[i];
    ShowImageFile(picture.x, picture.y, picture.file);
  }
}

// The prompt line with its bar read as the digit 0 ("|12" is 012); anything
// that is not a plain number is 0, which no prompt kind has.
int PromptNumber() {
  if (CommandLineCount == 0) return 0;
  BoundedText<StoryLineLength + 1> number("0");
  number.Append(CommandBlock[0].View().substr(1));
  int n = 0;
  return ReadInteger(number, n) ? n : 0;
}

}  // namespace

int DrawPage(PageNumber page) {
  PageIndexEntry entry = FindPage(page);
  SetMargins(0, ScreenWidth);
  ReadCommandBlock(entry);
  SetColor(3);
  bool clear = true;
  for (int i = 0; i < CommandLineCount; ++i) {
    if (HoldsCommand(CommandBlock[i], "..NOCLS")) clear = false;
  }
  if (clear) ClearScreen();
  for (int i = 0; i < CommandLineCount; ++i) {
    if (!HoldsCommand(CommandBlock[i], "..LOAD")) continue;
    // A "..LOAD" without a quoted name names no file: there is nothing to
    // ask the reader's disk for.
    Text255 name = QuotedText(CommandBlock[i]);
    if (!name.Empty()) LoadPicture(name);
  }
  for (int i = 0; i < CommandLineCount; ++i) {
    if (!HoldsCommand(CommandBlock[i], "..COLO")) continue;
    // Only a digit 0 to 3 is a colour; any other argument leaves the colour.
    Text255 colour = ParenText(CommandBlock[i]);
    if (!colour.Empty() && colour[0] >= '0' && colour[0] <= '3') SetColor(colour[0] - '0');
  }
  int x = 0;
  int y = 0;
  for (int i = 0; i < CommandLineCount; ++i) {
    if (!HoldsCommand(CommandBlock[i], "..WINDOW")) continue;
    int left = 0;
    int right = 0;
    if (!ReadWindow(ParenText(CommandBlock[i]), left, right)) {
      ShowPageFault(CommandSyntax, "a ..WINDOW line it cannot read");
    }
    SetMargins(left, right);
    x = left;
  }
  for (int i = 0; i < CommandLineCount; ++i) {
    if (!HoldsCommand(CommandBlock[i], "..STARTY")) continue;
    if (!ReadInteger(ParenText(CommandBlock[i]), y)) {
      ShowPageFault(CommandSyntax, "a ..STARTY line it cannot read");
    }
  }
  for (int i = 0; i < CommandLineCount; ++i) {
    if (!HoldsCommand(CommandBlock[i], "..CAPT")) continue;
    x = 0;
    y = CaptionY;
  }
  // The text flows on from one source line to the next as one stream, and
  // is said as one.
  BeginSaying();
  ForgetLaidOutWords();
  for (int line = entry.FirstTextLine; line <= entry.LastTextLine; ++line) {
    LayoutText(x, y, StoryLines[line].View());
  }
  SayCollected();
  ShowHandSignals(page);
  if (const InvertedBand* band = InvertedBandOf(page)) {
    InvertBox(0, band->top, ScreenWidth - 1, band->bottom);
  }
  return PromptNumber();
}

PageNumber ShowPage(PageNumber page) {
  LogStoryEvent("page", page);
  Hush();
  return RunPrompt(DrawPage(page));
}
