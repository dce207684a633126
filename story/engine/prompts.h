// Page prompts: the dialog of the prompt kind, and the answer lines that turn
// its answer into the next page.
#pragma once

#include <string_view>

#include "keyboard.h"
#include "story/engine/story_state.h"

// Runs prompt kind n and returns the next page.
PageNumber RunPrompt(int n);
// The page that the page's answer lines give for the answer, or NoAnswer.
PageNumber MatchAnswer(std::string_view answer);
// MatchAnswer of a one-key answer ("Y", ENTER as code 13, ...).
PageNumber MatchKey(KeyCode key);
// The quit handling after a dialog gave ESC: true when the prompt ends, with
// CurrentPage (a restart asked for) as its next page; false when the reader
// stayed and the prompt goes on.
bool QuitEndsPrompt();
