// Lanternway's start-up and page loop, and the program's hooks for the host.
#include "story/engine/story_main.h"

#include "platform.h"
#include "screen.h"
#include "story/engine/page_interpreter.h"
#include "story/engine/story_files.h"
#include "story/engine/story_state.h"
#include "text.h"

namespace {

// Special pages: the activity that a page number starts before the page
// would be shown. The activity decides which page follows by storing it in
// CurrentPage; the table's rows (35, 43, 72, 111, 121, 130, 133, 133.5, 137)
// are added here as cases of their key, trunc(100 x page).
void RunSpecialPage(long key) {
  switch (key) {
    default:
      break;
  }
}

}  // namespace

void RunStory() {
  InitRuntime();
  StartGraphics();
  EmptyStoryCache();
  PlayerName.Assign("Mike");
  CurrentPage = FirstPage;
  do {
    // Once a turn: a page that an activity leaves in CurrentPage is shown
    // without a second test, even a special one.
    RunSpecialPage(PageKey(CurrentPage));
    if (CurrentPage == RestartPage) CurrentPage = FirstPage;
    LastShownPage = CurrentPage;
    CurrentPage = ShowPage(CurrentPage);
  } while (CurrentPage != EndOfStory);
  EndProgram(0);
}

const char* const ProgramTitle = "Lanternway";

void ProgramMain() {
  RunStory();
}

// The window's close button ends the story as its own quit does.
void ProgramClose() {
  EndProgram(0);
}
