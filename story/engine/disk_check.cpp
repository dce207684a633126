// The disk checks and the boxed message screens over the current picture.
#include "story/engine/disk_check.h"

#include "bounded_text.h"
#include "files.h"
#include "graphics.h"
#include "keyboard.h"
#include "message_box.h"
#include "platform.h"
#include "screen.h"
#include "story/engine/story_log.h"

namespace {

// Five lines, each led by its colour digit ("0" black, "2" magenta; a line
// of the digit alone is empty), and whether ENTER is accepted besides ESC.
struct ErrorMessage {
  std::string_view lines[5];
  bool acceptsEnter;
};

constexpr ErrorMessage ErrorMessages[] = {
    {{"0Please remove the write-protection", "0from this disk.", "0", "2Press ENTER to continue or",
      "2press ESC to quit."},
     true},
    {{"0Please insert the disk back into", "0the drive.", "0", "2Press ENTER to continue or",
      "2press ESC to quit."},
     true},
    {{"0This is not the correct disk. Please", "0place Lanternway back", "0in the drive.",
      "2Press ENTER to continue or", "2press ESC to quit."},
     true},
    {{"0There is a file missing. Please make", "0sure you copied all of the files",
      "0onto your hard drive.", "0", "2Press ESC to quit."},
     false},
    {{"0An internal error has occurred.", "0Error: Page not found.", "0", "0",
      "2Press ESC to quit."},
     false},
    {{"0An internal error has occurred.", "0Error: Command Syntex.", "0", "0",
      "2Press ESC to quit."},
     false},
    {{"0An internal error has occurred.", "0Error: Unknown Prompt Number.", "0", "0",
      "2Press ESC to quit."},
     false},
    {{"0An internal error has occurred.", "0Error: File Index Out Of Range.", "0", "0",
      "2Press ESC to quit."},
     false},
    {{"0An internal error has occurred.", "0Error: Command Jump Page Syntex.", "0", "0",
      "2Press ESC to quit."},
     false},
    {{"0An internal error has occurred.", "0Error: Story File Damaged.", "0", "0",
      "2Press ESC to quit."},
     false},
};
constexpr int MessageCount = sizeof ErrorMessages / sizeof ErrorMessages[0];

constexpr char WriteTestFile[] = "writeoff.tst";

// The file the error screen on show is about and what is wrong with it, for
// the line on standard error when the reader ends the program there.
HostName FileAtFault = "";
BoundedText<60> FaultOfFile;

// Reads keys until ENTER (when accepted) or ESC; every other key, extended
// keys with their scan codes included, is ignored.
std::uint8_t WaitForAcceptedKey(bool acceptsEnter) {
  for (;;) {
    std::uint8_t key = ReadCharacterKey();
    if (key == KeyEsc || (key == KeyEnter && acceptsEnter)) return key;
  }
}

}  // namespace

void ShowErrorScreen(int code) {
  LogStoryEvent("error", code);
  // A code without a message of its own shows the first internal error's
  // lines (no caller raises one).
  const ErrorMessage& message =
      code >= 0 && code < MessageCount ? ErrorMessages[code] : ErrorMessages[4];
  SaveScreen(PictureBuffer);
  int colour = GetColor();
  DrawMessageBox(message.lines, 5);
  if (WaitForAcceptedKey(message.acceptsEnter) == KeyEsc) {
    // The program ends with 0 as it always has; the file at fault is named
    // for the launcher, which tells the reader.
    if (FileAtFault[0] != '\0') {
      HostName problem;
      CopyHostName(FaultOfFile, problem);
      HostReportDamagedFile(FileAtFault, 0, problem);
    }
    EndProgram(0);
  }
  RestoreScreen(PictureBuffer);
  // The page goes on in the colour it was drawing in.
  SetColor(colour);
}

void NoteFileAtFault(std::string_view fileName, std::string_view problem) {
  CopyHostName(BoundedText<12>(fileName), FileAtFault);
  FaultOfFile = problem;
}

void ShowFatalErrorScreen(int code) {
  ShowErrorScreen(code);
  EndProgram(0);
}

void CheckDisk(std::string_view fileName) {
  HostName name;
  CopyHostName(BoundedText<12>(fileName), name);
  // Presence: a removed disk, an unreadable directory and a missing file are
  // all a failed search.
  NoteFileAtFault(fileName, "it is not on the disk");
  while (!HostFindFile(name)) ShowErrorScreen(1);
  // Write test, on floppies only: a protected disk must be freed first.
  // Other failures of the creation are ignored.
  if (LowDiskSpace) {
    NoteFileAtFault("", "");
    while (HostCreateFile(WriteTestFile) == CreateResult::WriteProtected) ShowErrorScreen(0);
  }
  // Second search: a disk exchanged while message 0 was shown.
  NoteFileAtFault(fileName, "it is not on the disk");
  while (!HostFindFile(name)) ShowErrorScreen(LowDiskSpace ? 2 : 3);
  NoteFileAtFault("", "");
}
