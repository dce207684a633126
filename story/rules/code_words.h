// The code words the story's activities put in CW1 to CW5: the two messages
// the reader decodes, the template the reader fills in, the fragment a right
// answer in each slot must hold, and the code book's own word for a right
// answer (what a resume code brings back, story/rules/resume_code.h).
#pragma once

#include <string_view>

// A message to decode (two strings of up to 80 characters), its five code
// words (up to 20) and the fragment each right meaning must hold (up to 10).
// A first answer of "]" marks a set that uses only words 2 to 5.
struct DecodeSet {
  std::string_view message[2];
  std::string_view words[5];
  std::string_view answers[5];
  // Each word's meaning as the code book gives it, which holds its answer.
  std::string_view meanings[5];
};

inline constexpr DecodeSet FirstDecodeSet = {
    {"Dear Cincinnati:< < If the [CW1] are good you can expect one [CW2] August 1.",
     "After giving [CW3], [CW4] tomorrow night to the next [CW5]."},
    {"ROAD CONDITIONS", "SMALL SHIPMENT", "FUEL", "PLEASE FORWARD", "STATION"},
    {"SAF", "CHILD", "FOOD", "SEND", "PLACE"},
    {"SAFETY OF TRAVEL", "RUNAWAY CHILD", "FOOD AND DRINK", "SEND", "SAFE PLACE"},
};

inline constexpr DecodeSet SecondDecodeSet = {
    {"[NAME]: [CW2] not safe. You must [CW3] to avoid a wreck. Take [CW4]",
     "to [CW5] 20 miles south of Auburn, New York. Shepherd."},
    {"]", "ROAD CONDITIONS", "THROW A SWITCH", "SHIPMENTS", "STATION"},
    {"]", "SAF", "CHAN", "RUNA", "PLACE"},
    {"]", "SAFETY OF TRAVEL", "CHANGE DIRECTIONS", "RUNAWAY SLAVES", "SAFE PLACE"},
};

// The set's slots that are not used hold this word and answer.
inline constexpr std::string_view UnusedSlot = "]";

// The template's four blanks in CW1 to CW4 (rows of underscores as long as
// the word), the fragment a right word must hold, and the code book's word.
inline constexpr std::string_view EncodeBlanks[4] = {"__________", "_________", "____", "_______"};
inline constexpr std::string_view EncodeFragments[4] = {"COND", "SHIP", "FUEL", "STAT"};
inline constexpr std::string_view EncodeWords[4] = {"CONDITIONS", "SHIPMENTS", "FUEL", "STATION"};

// The message the reader writes in code: what it must say, six lines, and
// its template, two strings with the four blanks in [CW1] to [CW4].
inline constexpr std::string_view EncodeIntroduction[6] = {
    "You decide to write a cryptic message to", "Ruth Ambling. You will tell her that",
    "if travel is safe, two runaways will",     "arrive tomorrow night. You will feed",
    "them and send them to the next safe",      "place."};
inline constexpr std::string_view EncodeTemplate[2] = {
    "RA: If road [CW1] are good, we expect two [CW2] tomorrow night. We will",
    "give [CW3] and forward to next [CW4]."};

// True when the fragment occurs in the text; an empty text holds nothing.
constexpr bool HoldsFragment(std::string_view text, std::string_view fragment) {
  return !text.empty() && text.find(fragment) != std::string_view::npos;
}
