// Page numbers and the story state shared by the engine and the activities.
#pragma once

#include <string_view>

#include "bounded_text.h"

// A page number: 12, 29.5, 133.5. Page identity compares PageKey values
// (trunc(100 x p)); reserved values compare exactly.
using PageNumber = double;

constexpr PageNumber EndOfStory = 0;
constexpr PageNumber RestartPage = 0.5;
constexpr PageNumber NoAnswer = -1;
constexpr PageNumber FirstPage = 1;

// trunc(100 x p), the key by which two page numbers name the same page.
long PageKey(PageNumber page);
bool SamePage(PageNumber a, PageNumber b);
// Moves i past the blanks and the sign that lead a number; true for "-".
bool SkipBlanksAndSign(std::string_view text, size_t& i);
// Reads a page number written in decimal the way the story files write it;
// false when the text is not a plain number.
bool ReadPageNumber(std::string_view text, PageNumber& page);

extern PageNumber CurrentPage;
extern PageNumber LastShownPage;
extern BoundedText<10> PlayerName;

// The five code words CW1..CW5 (index 0..4), empty at start.
extern BoundedText<20> CodeWords[5];
