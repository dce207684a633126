// Page numbers: their keys, the story file that holds them, and the readers
// of the numbers written in story files. The story program and storycheck
// both read numbers through these, so that the checker sees what a reader
// gets.
#pragma once

#include <cstddef>
#include <string_view>

// A page number: 12, 29.5, 133.5. Page identity compares PageKey values;
// reserved values compare exactly.
using PageNumber = double;

constexpr PageNumber EndOfStory = 0;
constexpr PageNumber RestartPage = 0.5;
constexpr PageNumber NoAnswer = -1;
constexpr PageNumber FirstPage = 1;

// The page's number of hundredths, truncated toward zero, of the decimal
// number as written: 2.01 has the key 201 and 2.019 the key 201 too, although
// 100 x 2.01 in binary is a hair below 201.
long PageKey(PageNumber page);
bool SamePage(PageNumber a, PageNumber b);
// trunc(page / 25), the band of 25 pages whose story file holds the page
// (0 for LNWY01.TXT); held within -100 to 100 for numbers far outside.
long StoryFileIndex(PageNumber page);
// The story files a disk can hold, LNWY01.TXT to LNWY09.TXT (the character
// after "9", ":", is no file name character): pages 0 to 224.99.
constexpr long StoryFileCount = 9;

// The page number as the log and the bookmark write it ("%g": 1, 29.5,
// 133.5), NUL-terminated.
constexpr int PageNumberTextSize = 32;
void WritePageNumber(PageNumber page, char (&text)[PageNumberTextSize]);

// Moves i past the blanks and the sign that lead a number; true for "-".
bool SkipBlanksAndSign(std::string_view text, size_t& i);
// Reads a page number written in decimal the way the story files write it
// (blanks, a sign, digits with at most one point: "12", "12.", ".5");
// false when the text is not a plain number.
bool ReadPageNumber(std::string_view text, PageNumber& page);
// Reads a whole number of -32768 to 32767 (blanks, a sign, digits); false
// when the text is not one.
bool ReadInteger(std::string_view text, int& value);
