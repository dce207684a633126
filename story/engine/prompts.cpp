// Page prompts: the dispatch on the prompt kind, the answer lines and the
// quit handling.
#include "story/engine/prompts.h"

#include "story/activities/activities.h"
#include "story/engine/disk_check.h"
#include "story/engine/story_files.h"
#include "story/engine/story_log.h"

namespace {

constexpr int UnknownPromptNumber = 6;
constexpr int JumpPageSyntax = 8;

// The page after the first comma of the chosen answer line; error screen 8
// when it is not a plain number.
PageNumber JumpPage(std::string_view line) {
  size_t comma = line.find(',');
  PageNumber page = 0;
  if (comma == std::string_view::npos || !ReadPageNumber(line.substr(comma + 1), page)) {
    ShowFatalErrorScreen(JumpPageSyntax);
  }
  return page;
}

}  // namespace

PageNumber MatchAnswer(std::string_view answer) {
  // The first line whose quoted text occurs in the answer; a "..LOAD" line's
  // file name takes part like any other.
  for (int i = 0; i < CommandLineCount; ++i) {
    Text255 quoted = QuotedText(CommandBlock[i]);
    if (!quoted.Empty() && answer.find(quoted.View()) != std::string_view::npos) {
      return JumpPage(CommandBlock[i]);
    }
  }
  if (answer.size() == 1 && answer[0] == static_cast<char>(KeyEnter)) {
    for (int i = 0; i < CommandLineCount; ++i) {
      if (CommandBlock[i].View().find("@ENTER,") != std::string_view::npos) {
        return JumpPage(CommandBlock[i]);
      }
    }
  }
  for (int i = CommandLineCount - 1; i >= 0; --i) {
    if (CommandBlock[i].View().find("@ELSE,") != std::string_view::npos) {
      return JumpPage(CommandBlock[i]);
    }
  }
  return NoAnswer;
}

PageNumber MatchKey(KeyCode key) {
  char answer = static_cast<char>(key);
  return MatchAnswer(std::string_view(&answer, 1));
}

bool QuitEndsPrompt() {
  // A restart already chosen inside the dialog (its code book or schedule).
  if (CurrentPage != LastShownPage) return true;
  QuitConfirmation();
  return CurrentPage != LastShownPage;
}

PageNumber RunPrompt(int n) {
  LogStoryEvent("prompt", n);
  LastShownPage = CurrentPage;
  // Each turn asks the dialog once; `continue` asks it again.
  for (;;) {
    switch (n) {
      case 1: {
        KeyCode key = AskYesNo();
        if (key == KeyEsc) {
          if (QuitEndsPrompt()) return CurrentPage;
          continue;
        }
        return MatchKey(key);
      }
      case 6:
        return AskReadAgain() == 'Y' ? FirstPage : EndOfStory;
      case 2: {
        PageNumber next = MatchAnswer(AskResponse());
        if (next != NoAnswer) return next;
        continue;
      }
      case 3:
      case 13: {
        // ESC declined at the quit question goes on as an answer of its own.
        KeyCode key = n == 3 ? CodeBookMenu() : TrainMenu();
        if (key == KeyEsc && QuitEndsPrompt()) return CurrentPage;
        PageNumber next = MatchKey(key);
        if (next != NoAnswer) return next;
        continue;
      }
      case 9:
      case 19:
      case 23: {
        KeyCode key = n == 9 ? ContinueQuitMenu() : n == 19 ? AskEnterOrEsc() : CodeBookQuitMenu();
        if (key == KeyEsc) {
          if (QuitEndsPrompt()) return CurrentPage;
          continue;
        }
        PageNumber next = MatchKey(key);
        if (next != NoAnswer) return next;
        continue;
      }
      case 22:
        AskPlayerName();
        return 14;
      case 24:
        return MatchKey(ThreeStarMenu());
      case 25:
        AskCodeBook();
        return CurrentPage;
      case 26:
        StationClearance();
        return CurrentPage;
      default:
        ShowFatalErrorScreen(UnknownPromptNumber);
    }
  }
}
