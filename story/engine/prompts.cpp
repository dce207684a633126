// Page prompts: the dialog of each prompt kind (story/rules/prompt_kinds.def),
// the answer lines and the quit handling.
#include "story/engine/prompts.h"

#include "story/activities/activities.h"
#include "story/engine/disk_check.h"
#include "story/engine/story_files.h"
#include "story/engine/story_log.h"
#include "story/rules/answer_lines.h"
#include "story/rules/prompt_kinds.h"

// Each kind's dialog, declared as its style runs it (the dialogs are in
// story/activities/).
using KeyDialog = std::uint8_t();
using TextDialog = BoundedText<40>();
using MenuDialog = std::uint8_t();
using MenuEscGoesOnDialog = std::uint8_t();
using ReadAgainDialog = std::uint8_t();
using FixedDialog = void();
using ActivityDialog = void(const PromptKind&);
#define PROMPT_KIND(number, name, dialog, style, ...) style##Dialog dialog;
#include "story/rules/prompt_kinds.def"
#undef PROMPT_KIND

namespace {

constexpr int UnknownPromptNumber = 6;
constexpr int JumpPageSyntax = 8;

// The page of the chosen answer line; error screen 8 when it names none.
PageNumber JumpPage(std::string_view line) {
  PageNumber page = 0;
  if (!ReadJumpPage(line, page)) {
    ShowPageFault(JumpPageSyntax, "an answer whose page number it cannot read");
  }
  return page;
}

// Each procedure below runs one style of prompt: `continue` asks the dialog
// again.

PageNumber RunKeyPrompt(std::uint8_t (*dialog)(), const PromptKind&) {
  for (;;) {
    KeyCode key = dialog();
    if (key == KeyEsc) {
      if (QuitEndsPrompt()) return CurrentPage;
      continue;
    }
    return MatchKey(key);
  }
}

PageNumber RunTextPrompt(BoundedText<40> (*dialog)(), const PromptKind&) {
  for (;;) {
    PageNumber next = MatchAnswer(dialog());
    if (next != NoAnswer) return next;
  }
}

PageNumber RunMenuPrompt(std::uint8_t (*dialog)(), const PromptKind&) {
  for (;;) {
    KeyCode key = dialog();
    if (key == KeyEsc) {
      if (QuitEndsPrompt()) return CurrentPage;
      continue;
    }
    PageNumber next = MatchKey(key);
    if (next != NoAnswer) return next;
  }
}

PageNumber RunMenuEscGoesOnPrompt(std::uint8_t (*dialog)(), const PromptKind&) {
  for (;;) {
    // ESC declined at the quit question goes on as an answer of its own.
    KeyCode key = dialog();
    if (key == KeyEsc && QuitEndsPrompt()) return CurrentPage;
    PageNumber next = MatchKey(key);
    if (next != NoAnswer) return next;
  }
}

PageNumber RunReadAgainPrompt(std::uint8_t (*dialog)(), const PromptKind& kind) {
  return dialog() == 'Y' ? kind.outcomes[0].page : kind.outcomes[1].page;
}

PageNumber RunFixedPrompt(void (*dialog)(), const PromptKind& kind) {
  dialog();
  return kind.outcomes[0].page;
}

PageNumber RunActivityPrompt(void (*dialog)(const PromptKind&), const PromptKind& kind) {
  dialog(kind);
  return CurrentPage;
}

}  // namespace

PageNumber MatchAnswer(std::string_view answer) {
  std::string_view lines[MaxCommandLines];
  for (int i = 0; i < CommandLineCount; ++i) lines[i] = CommandBlock[i].View();
  int chosen = MatchAnswerLine(lines, CommandLineCount, answer);
  return chosen < 0 ? NoAnswer : JumpPage(lines[chosen]);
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
  switch (n) {
#define PROMPT_KIND(number, name, dialog, style, ...) \
  case number:                                        \
    return Run##style##Prompt(dialog, *FindPromptKind(number));
#include "story/rules/prompt_kinds.def"
#undef PROMPT_KIND
    default:
      ShowPageFault(UnknownPromptNumber, "a prompt number it does not know");
  }
}
