// The code book and the train schedule: reference sheets laid out over the
// picture "G3.CBF", and the code-book question.
#include <cstdint>

#include "graphics.h"
#include "keyboard.h"
#include "pictures.h"
#include "read_aloud.h"
#include "screen.h"
#include "story/activities/activities.h"
#include "story/engine/disk_loaders.h"
#include "story/engine/text_layout.h"
#include "story/rules/reference_sheets.h"
#include "text.h"

namespace {

constexpr std::string_view SheetPicture = CodeBookSheet;
constexpr int SheetLeft = 48;
constexpr int SheetRight = 264;
constexpr int SheetTop = 9;

// Lays out one sheet page in black from the sheet's top-left corner and
// shows the hint in colour 1.
template <size_t N>
void LayOutSheet(const std::string_view (&lines)[N]) {
  constexpr std::string_view Hint = "Press ENTER to continue or ESC to quit.";
  Hush();
  SetColor(0);
  SetMargins(SheetLeft, SheetRight);
  int x = SheetLeft;
  int y = SheetTop;
  BeginSaying();
  for (std::string_view line : lines) LayoutText(x, y, line);
  SayCollected();
  SetColor(1);
  PrintAndSay(0, 192, Hint);
}

// Waits for ENTER; ESC offers to quit. False when the reader asked to read
// the story again (CurrentPage is then below 1).
bool WaitForSheetKey() {
  for (;;) {
    std::uint8_t key = ReadCharacterKey();
    if (key == KeyEnter) return true;
    if (key == KeyEsc) {
      QuitConfirmation();
      if (CurrentPage < 1) return false;
    }
  }
}

}  // namespace

void ShowCodeBook() {
  LoadPicture(SheetPicture);
  LayOutSheet(CodeBookPage1);
  if (!WaitForSheetKey()) return;
  RestoreScreen(PictureBuffer);
  LayOutSheet(CodeBookPage2);
  if (!WaitForSheetKey()) return;
  RestoreScreen(LoadBuffer);
}

void ShowTrainSchedule() {
  LoadPicture(SheetPicture);
  LayOutSheet(TrainSchedule);
  if (!WaitForSheetKey()) return;
  RestoreScreen(LoadBuffer);
}

void AskCodeBook(const PromptKind& kind) {
  std::uint8_t answer;
  for (;;) {
    answer = AskYesNo();
    if (answer != KeyEsc) break;
    PageNumber before = CurrentPage;
    QuitConfirmation();
    if (CurrentPage != before) return;
  }
  CurrentPage = kind.outcomes[0].page;
  if (answer == 'Y') {
    ShowCodeBook();
    if (CurrentPage < 1) return;
    CurrentPage = kind.outcomes[1].page;
  }
}

void ShowTrainScheduleAndGoOn(const PageActivity& page) {
  ShowTrainSchedule();
  if (CurrentPage != RestartPage) CurrentPage = page.outcomes[0].page;
}
