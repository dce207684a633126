// The resume code: a kept place (the page, the name, the code words) as a
// short code a child can copy onto paper and type in on another machine,
// like the password saves of the period's games: "K7QM-3XTR-WP".
//
// A code is at most 16 characters from the 31 letters and digits that cannot
// be taken for one another (no 0, O, 1, I or L), shown in groups of four. Its
// last character is a check: every character's value (its place in the
// alphabet, 0 to 30) times its position (1, 2, 3 ...), summed, is a multiple
// of 31. As 31 is prime and no position reaches 31, one wrong character
// changes the sum by a non-zero multiple of its position, and two neighbours
// swapped change it by the difference of their values: either way the code
// is refused, never read as another place.
//
// What a code carries, as one number written in base 31 before its check:
// - the page by its number, in hundredths: any page 1 to 224.99 that a disk
//   can hold (a page this disk lacks is the story's to refuse);
// - the name's first ResumeNameLength characters, without their case (the
//   story's capitals rule gives it back: MARY ANN is Mary Ann); any
//   character but a letter, a digit or a blank is carried as a blank;
// - each code word as one of the story's own words for its slot: empty, a
//   word an activity puts there (ROAD CONDITIONS, the template's blanks), or
//   a right answer, given back as the code book's word (a meaning holding
//   SAF in CW1 comes back as SAFETY OF TRAVEL, story/rules/code_words.h). A
//   word that is none of these comes back empty: no page shows it again.
#pragma once

#include <string>
#include <string_view>

#include "story/rules/page_numbers.h"

struct ResumePlace {
  PageNumber page = 0;
  std::string name;
  std::string codeWords[5];
};

// The characters of the name a code carries.
constexpr int ResumeNameLength = 9;
// The letters and digits of the longest code (without its dashes).
constexpr int ResumeCodeLength = 16;

// The place's code in groups of four joined by dashes ("K7QM-3XTR-WP");
// empty for a page no disk can hold.
std::string ResumeCodeOf(const ResumePlace& place);

// The place a typed code carries. Letter case, blanks and dashes do not
// matter. False when the code is wrong, with `problem` saying why, to follow
// "the resume code ... is wrong: ": "it has O, and no code has 0, O, 1, I or
// L" or "a letter or digit is wrong or missing, or two are swapped"; the
// name comes back in capitals.
bool ReadResumeCode(std::string_view typed, ResumePlace& place, std::string& problem);
