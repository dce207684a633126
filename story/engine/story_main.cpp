// Lanternway's start-up and page loop, and the program's hooks for the host.
#include "story/engine/story_main.h"

#include <string>

#include "platform.h"
#include "screen.h"
#include "story/activities/activities.h"
#include "story/activities/bookmark.h"
#include "story/activities/kept_place.h"
#include "story/activities/resume_place.h"
#include "story/engine/page_interpreter.h"
#include "story/engine/story_files.h"
#include "story/engine/story_state.h"
#include "story/engine/text_layout.h"
#include "story/rules/activity_pages.h"
#include "text.h"

// The activities of the activity pages (story/rules/activity_pages.def),
// declared as the page loop runs them; they are in story/activities/.
using PageActivityProcedure = void(const PageActivity&);
#define PAGE_ACTIVITY(key, name, file, activity, ...) PageActivityProcedure activity;
#include "story/rules/activity_pages.def"
#undef PAGE_ACTIVITY

namespace {

// Whether the pages have begun: while the kept place is still offered, a
// close keeps nothing, so that the bookmark stays as it was kept.
bool PagesBegun = false;

// The activity that a page number starts before the page would be shown,
// by the page's key. The activity decides which page follows by storing it
// in CurrentPage.
void RunPageActivity(long key) {
  switch (key) {
#define PAGE_ACTIVITY(key, name, file, activity, ...) \
  case key:                                           \
    activity(*FindPageActivity(key));                 \
    break;
#include "story/rules/activity_pages.def"
#undef PAGE_ACTIVITY
    default:
      break;
  }
}

}  // namespace

void ResetStoryState() {
  EmptyStoryCache();
  OpaqueText = false;
  WalkerPhase = 0;
  PlayerName.Assign("Mike");
  CurrentPage = FirstPage;
}

void RunStory() {
  InitRuntime();
  const bool resuming = CheckResumeCode();
  StartGraphics();
  ResetStoryState();
  PagesBegun = false;
  if (resuming) {
    TakeResumeCode();
  } else {
    OfferPlace();
  }
  PagesBegun = true;
  do {
    // Once a turn: a page that an activity leaves in CurrentPage is shown
    // without a second test, even a page with an activity.
    RunPageActivity(PageKey(CurrentPage));
    if (CurrentPage == RestartPage) CurrentPage = FirstPage;
    LastShownPage = CurrentPage;
    CurrentPage = ShowPage(CurrentPage);
  } while (CurrentPage != EndOfStory);
  ForgetPlace();
  EndProgram(0);
}

const char* const ProgramTitle = "Lanternway";

const char* ProgramPlaceCode() {
  static std::string code;
  code = PlaceCode();
  return code.c_str();
}

void ProgramMain() {
  RunStory();
}

// The window's close button ends the story as its own quit does.
void ProgramClose() {
  ProgramKeep();
  EndProgram(0);
}

void ProgramKeep() {
  if (PagesBegun) KeepPlace();
}
