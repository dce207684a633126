// The decode activity: a coded message whose words the reader gives the
// meanings of.
#pragma once

#include "story/rules/activity_pages.h"
#include "story/rules/code_words.h"
#include "story/rules/page_numbers.h"

// Leaves rightPage or wrongPage in CurrentPage (or a restart).
void DecodeMessage(const DecodeSet& set, PageNumber rightPage, PageNumber wrongPage);
// The first and the second message of the story, on their activity pages:
// decoded right, the first outcome; wrong, the second.
void DecodeFirstMessage(const PageActivity& page);
void DecodeSecondMessage(const PageActivity& page);
