#include "story/activities/resume_place.h"

#include <cstdio>

#include "platform.h"
#include "screen.h"
#include "story/activities/activities.h"
#include "story/engine/story_files.h"
#include "story/engine/story_state.h"
#include "story/rules/resume_code.h"

namespace {

// The exit status of a command line that cannot be followed, as for any
// other wrong option.
constexpr int WrongCodeStatus = 64;

// The place of the code given, between CheckResumeCode and TakeResumeCode.
ResumePlace GivenPlace;

[[noreturn]] void RefuseCode(const char* problem) {
  HostReportWrongResumeCode(HostResumeCode(), problem);
  EndProgram(WrongCodeStatus);
}

[[noreturn]] void RefuseMissingPage() {
  char problem[80];
  std::snprintf(problem, sizeof problem, "it is for page %g, which this disk does not have",
                GivenPlace.page);
  RefuseCode(problem);
}

}  // namespace

bool CheckResumeCode() {
  const char* code = HostResumeCode();
  if (code == nullptr) return false;
  std::string problem;
  if (!ReadResumeCode(code, GivenPlace, problem)) RefuseCode(problem.c_str());
  // Looked for without the disk check, which would ask for the disk
  // instead of telling that the code is wrong.
  if (StoryFileLacksPage(GivenPlace.page)) RefuseMissingPage();
  return true;
}

void TakeResumeCode() {
  if (!StoryHasPage(GivenPlace.page)) RefuseMissingPage();
  CurrentPage = GivenPlace.page;
  PlayerName = CapitaliseName(GivenPlace.name);
  for (int i = 0; i < 5; ++i) CodeWords[i] = GivenPlace.codeWords[i];
}
