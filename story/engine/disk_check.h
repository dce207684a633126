// Disk checks before every file the story opens after start-up, and the boxed
// error screens.
#pragma once

#include <string_view>

// Returns once the file (at most 12 characters) can be found on the disk;
// asks for the disk through the error screens until then, or ends the
// program when the reader presses ESC.
void CheckDisk(std::string_view fileName);
// Shows message `code` over the current screen; returns (screen restored)
// only after ENTER on messages 0, 1 and 2. ESC ends the program.
void ShowErrorScreen(int code);
// The error screens that offer only ESC (3 and up): the program ends there.
[[noreturn]] void ShowFatalErrorScreen(int code);
// The file the next error screen is about and what is wrong with it ("it is
// not on the disk"); an empty name for none. When the reader ends the
// program on that screen, standard error says so ("Damaged file: NAME:
// problem"), which the launcher reads; the screen itself is unchanged.
void NoteFileAtFault(std::string_view fileName, std::string_view problem);
