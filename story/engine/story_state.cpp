// Page numbers and the story state shared by the engine and the activities.
#include "story/engine/story_state.h"

#include <charconv>
#include <cmath>

PageNumber CurrentPage = FirstPage;
PageNumber LastShownPage = FirstPage;
BoundedText<10> PlayerName("Mike");
BoundedText<20> CodeWords[5];

long PageKey(PageNumber page) {
  // A header may hold any number of digits: keys beyond the range of a long
  // are held at its ends instead of overflowing (no story page lies there).
  double key = std::trunc(100.0 * page);
  constexpr double Highest = 9.0e18;
  if (!(key < Highest)) return static_cast<long>(Highest);
  if (!(key > -Highest)) return -static_cast<long>(Highest);
  return static_cast<long>(key);
}

bool SamePage(PageNumber a, PageNumber b) {
  return PageKey(a) == PageKey(b);
}

bool SkipBlanksAndSign(std::string_view text, size_t& i) {
  while (i < text.size() && text[i] == ' ') ++i;
  if (i == text.size() || (text[i] != '+' && text[i] != '-')) return false;
  return text[i++] == '-';
}

// Leading blanks, an optional sign, then digits with at most one decimal
// point and at least one digit; nothing after them. The digits are converted
// with correct rounding, as the compiler converts the program's constants,
// so "29.5" from a file equals the constant 29.5.
bool ReadPageNumber(std::string_view text, PageNumber& page) {
  size_t i = 0;
  bool negative = SkipBlanksAndSign(text, i);
  size_t start = i;
  int digits = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  if (digits == 0) return false;
  double value = 0;
  std::from_chars_result result = std::from_chars(text.data() + start, text.data() + text.size(),
                                                  value, std::chars_format::fixed);
  if (result.ec != std::errc()) return false;
  page = negative ? -value : value;
  return true;
}
