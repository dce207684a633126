// The page interpreter: one page of a story file turned into a screen and a
// question.
#pragma once

#include "story/engine/story_state.h"

// Finds the page, applies its commands and draws it with its text; returns
// its prompt number.
int DrawPage(PageNumber page);
// Shows the page and returns the next page chosen through its prompt.
PageNumber ShowPage(PageNumber page);
