#include "story/rules/page_numbers.h"

#include <cerrno>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

long PageKey(PageNumber page) {
  // A decimal with two places is seldom exact in binary: 2.01 is held as
  // 2.00999..., so 100 times it falls a few units of the last place short of
  // 201. A product that close to a whole number is that whole number; any
  // other is truncated toward zero, so that a third decimal never counts
  // (docs/departures.md).
  double hundredths = 100.0 * page;
  double nearest = std::round(hundredths);
  double key = std::fabs(hundredths - nearest) <= 4 * DBL_EPSILON * std::fabs(nearest)
                   ? nearest
                   : std::trunc(hundredths);
  // A header may hold any number of digits: keys beyond the range of a long
  // are held at its ends instead of overflowing (no story page lies there).
  constexpr double Highest = 9.0e18;
  if (!(key < Highest)) return static_cast<long>(Highest);
  if (!(key > -Highest)) return -static_cast<long>(Highest);
  return static_cast<long>(key);
}

bool SamePage(PageNumber a, PageNumber b) {
  return PageKey(a) == PageKey(b);
}

long StoryFileIndex(PageNumber page) {
  double index = std::trunc(page / 25);
  if (!(index < 100)) return 100;
  if (!(index > -100)) return -100;
  return static_cast<long>(index);
}

namespace {

// Digits with at most one decimal point, correctly rounded to a double;
// nothing for a number beyond the range of doubles (too large, or too small
// to be held but not zero). Up to 2^53 as a whole number of at most 22
// decimals, both the digits and the power of ten are exact doubles and one
// division rounds correctly; longer numbers go through the C library's
// correctly rounded reading (strtod) in the C locale, whatever locale a
// library of the program may have set. (It is what the C++ library's
// streams read with in the end; the streams themselves, with the locales
// they bring, were most of the web page's story.wasm.)
std::optional<double> DecimalValue(std::string_view digits) {
  constexpr std::uint64_t ExactLimit = std::uint64_t{1} << 53;
  constexpr int MostExactDecimals = 22;
  std::uint64_t whole = 0;
  int decimals = 0;
  bool point = false;
  bool exact = true;
  for (char c : digits) {
    if (c == '.') {
      point = true;
      continue;
    }
    whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
    if (point) ++decimals;
    if (whole > ExactLimit || decimals > MostExactDecimals) {
      exact = false;
      break;
    }
  }
  if (exact) {
    double scale = 1;
    for (int d = 0; d < decimals; ++d) scale *= 10;
    return static_cast<double>(whole) / scale;
  }
  static const locale_t classic = newlocale(LC_ALL_MASK, "C", locale_t{});
  std::string text(digits);
  errno = 0;
  double value = strtod_l(text.c_str(), nullptr, classic);
  bool zero = digits.find_first_of("123456789") == std::string_view::npos;
  if (errno == ERANGE || (!zero && !(value >= DBL_MIN))) return std::nullopt;
  return value;
}

}  // namespace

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
  std::optional<double> value = DecimalValue(text.substr(start));
  if (!value) return false;
  page = negative ? -*value : *value;
  return true;
}

bool ReadInteger(std::string_view text, int& value) {
  size_t i = 0;
  bool negative = SkipBlanksAndSign(text, i);
  if (i == text.size()) return false;
  long number = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    number = number * 10 + (text[i] - '0');
    if (number > 32768) return false;
  }
  if (negative) number = -number;
  if (number > 32767) return false;
  value = static_cast<int>(number);
  return true;
}

void WritePageNumber(PageNumber page, char (&text)[PageNumberTextSize]) {
  std::snprintf(text, sizeof text, "%g", page);
}
