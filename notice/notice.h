// The launcher's notices: what the magazine tells the reader between its
// programs ("not on this disk", a program that cannot start or stopped), and
// the program that shows one in the magazine's own look.
//
// A backend runs a notice as it runs any program: ChooseNotice first, then
// ProgramMain (notice_screen.cpp), which reads the magazine's font from the
// disk (the current directory), draws the notice in a framed box and ends
// with 0 when the reader presses ENTER or ESC or closes the window.
#pragma once

#include <string>
#include <vector>

enum class NoticeKind {
  NotOnThisDisk,  // a program of this issue that is on another of its disks
  CannotStart,    // a program that could not be started at all
  Stopped,        // a program that ended in an error
  DamagedFile,    // a program that found a data file damaged and ended normally
};

struct Notice {
  NoticeKind kind = NoticeKind::NotOnThisDisk;
  // The program it is about, by the name the reader knows: "Blurscope",
  // "Lanternway", "The Guide".
  std::string program;
  // CannotStart: the program file that was tried.
  std::string path;
  // CannotStart: why it could not start. Stopped without a runtime error:
  // how it ended, as a sentence ("It ended with status 3."). DamagedFile:
  // where the file is damaged ("line 5: a page without its prompt line"),
  // or what it could not be used for ("it is not on the disk").
  std::string reason;
  // Stopped by a runtime error: its number (0: none).
  int runtimeError = 0;
  // Stopped by a runtime error, DamagedFile: the file ("" when none is
  // named) and the disk folder it is in.
  std::string file;
  std::string folder;
};

// The program of this issue that the Guide's LaunchChoice
// (platform/launch_choice.h) names and that is not on this disk ("Blurscope"
// for LaunchBlurscope); nullptr for any other value.
const char* AbsentProgramName(int launchChoice);

// What the notice says, as paragraphs; the first names what happened.
std::vector<std::string> NoticeParagraphs(const Notice& notice);
// The key hint at its foot: what ENTER does next.
std::string NoticeHint(const Notice& notice);
// The paragraphs on one line, as the launcher writes them on standard error.
std::string NoticeText(const Notice& notice);

// The notice the next ProgramMain shows.
void ChooseNotice(const Notice& notice);
