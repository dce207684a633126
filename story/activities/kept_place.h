// The place a bookmark keeps (the page, the name, the code words) and its
// text, one value a line after its key: "page 17", "name Sam", "cw1 OHIO".
// Off unless the reader asks for the bookmark (HostBookmarkOn): then
// KeepPlace and ForgetPlace do nothing.
#pragma once

#include <string>
#include <string_view>

#include "bounded_text.h"
#include "story/rules/page_numbers.h"

// The story is closed in the middle: keeps the page last shown, the name
// and the code words, and writes the place's resume code on standard error.
void KeepPlace();
// The place KeepPlace would keep now, as a resume code
// (story/rules/resume_code.h).
std::string PlaceCode();
// The story came to its end: the bookmark is forgotten.
void ForgetPlace();

// The value of a key in a bookmark's text; empty when it has none.
std::string_view KeptValue(std::string_view text, std::string_view key);
// The keys of the five code words.
extern const char* const CodeWordKeys[5];

// A place read back from a bookmark's text.
struct KeptPlace {
  PageNumber page = 0;
  BoundedText<10> name;
  BoundedText<20> codeWords[5];
};
// Reads a bookmark's text into place; the fault, for the reader, when it is
// not a bookmark this story keeps (no page number, or a name or a code word
// with what typing cannot give: only letters, digits, blanks and the
// message's "_" blanks, so that no text marker or control byte reaches the
// screen), else nullptr. Whether the story has the page is not looked at.
const char* ReadKeptPlace(std::string_view text, KeptPlace& place);
// The bookmark's text of a place, which ReadKeptPlace reads back.
std::string KeptPlaceText(const KeptPlace& place);
