#include "story/rules/resume_code.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "story/rules/code_words.h"

namespace {

// The code's alphabet, each character's value its place here.
constexpr std::string_view Alphabet = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
constexpr std::uint64_t Base = 31;
static_assert(Alphabet.size() == Base, "the check needs a prime-sized alphabet");
// The characters left out because they look like others.
constexpr std::string_view LookAlikes = "0O1IL";

// The characters of a carried name, each one's value its place here.
constexpr std::string_view NameCharacters = " ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::uint64_t NameBase = NameCharacters.size();

// Every page a disk can hold, by its hundredths: 0 to 22499.
constexpr long PageKeys = StoryFileCount * 25 * 100;
constexpr long FirstPageKey = 100;

constexpr std::string_view WrongCharacters =
    "a letter or digit is wrong or missing, or two are swapped";

// A whole number as its base-31 digits, the lowest first.
using Digits = std::vector<std::uint64_t>;

void MultiplyAdd(Digits& number, std::uint64_t factor, std::uint64_t add) {
  std::uint64_t carry = add;
  for (std::uint64_t& digit : number) {
    const std::uint64_t value = digit * factor + carry;
    digit = value % Base;
    carry = value / Base;
  }
  for (; carry != 0; carry /= Base) number.push_back(carry % Base);
}

// Divides the number by the divisor and returns the remainder.
std::uint64_t DivideBy(Digits& number, std::uint64_t divisor) {
  std::uint64_t remainder = 0;
  for (size_t i = number.size(); i-- > 0;) {
    const std::uint64_t value = remainder * Base + number[i];
    number[i] = value / divisor;
    remainder = value % divisor;
  }
  while (!number.empty() && number.back() == 0) number.pop_back();
  return remainder;
}

// The words a code can carry in each slot, the empty word first. The order
// is the code's format: a word added later goes at the end of its slot.
using SlotWords = std::array<std::vector<std::string_view>, 5>;

const SlotWords& CarriedWords() {
  static const SlotWords words = [] {
    SlotWords table;
    auto add = [&table](int slot, std::string_view word) {
      if (word == UnusedSlot) return;
      for (std::string_view known : table[slot]) {
        if (known == word) return;
      }
      table[slot].push_back(word);
    };
    for (int slot = 0; slot < 5; ++slot) {
      add(slot, "");
      add(slot, FirstDecodeSet.words[slot]);
      add(slot, SecondDecodeSet.words[slot]);
      if (slot < 4) add(slot, EncodeBlanks[slot]);
      add(slot, FirstDecodeSet.meanings[slot]);
      add(slot, SecondDecodeSet.meanings[slot]);
      if (slot < 4) add(slot, EncodeWords[slot]);
    }
    return table;
  }();
  return words;
}

// The place of the word in its slot's list, or -1.
long FindWord(int slot, std::string_view word) {
  const std::vector<std::string_view>& words = CarriedWords()[slot];
  for (size_t i = 0; i < words.size(); ++i) {
    if (words[i] == word) return static_cast<long>(i);
  }
  return -1;
}

// The index a slot's word is carried as: the word itself when it is one of
// the slot's, the code book's word for a right answer, else the empty word.
std::uint64_t WordIndex(int slot, std::string_view word) {
  if (long at = FindWord(slot, word); at >= 0) return static_cast<std::uint64_t>(at);
  // A right answer, tried in the order the story asks for them.
  struct Answer {
    std::string_view fragment, word;
  };
  const Answer answers[3] = {
      {FirstDecodeSet.answers[slot], FirstDecodeSet.meanings[slot]},
      {SecondDecodeSet.answers[slot], SecondDecodeSet.meanings[slot]},
      {slot < 4 ? EncodeFragments[slot] : UnusedSlot, slot < 4 ? EncodeWords[slot] : UnusedSlot}};
  for (const Answer& answer : answers) {
    if (answer.fragment != UnusedSlot && HoldsFragment(word, answer.fragment)) {
      return static_cast<std::uint64_t>(FindWord(slot, answer.word));
    }
  }
  return 0;
}

// The names of fewer than `length` characters, which come before the names
// of that length.
std::uint64_t ShorterNames(int length) {
  std::uint64_t count = 0, power = 1;
  for (int i = 0; i < length; ++i, power *= NameBase) count += power;
  return count;
}

std::uint64_t NameIndex(std::string_view name) {
  const int length = static_cast<int>(std::min<size_t>(name.size(), ResumeNameLength));
  std::uint64_t value = 0;
  for (int i = 0; i < length; ++i) {
    char c = name[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    const size_t at = NameCharacters.find(c);
    value = value * NameBase + (at == std::string_view::npos ? 0 : at);
  }
  return ShorterNames(length) + value;
}

bool ReadName(std::uint64_t index, std::string& name) {
  int length = 0;
  while (length <= ResumeNameLength && ShorterNames(length + 1) <= index) ++length;
  if (length > ResumeNameLength) return false;
  std::uint64_t value = index - ShorterNames(length);
  name.assign(static_cast<size_t>(length), ' ');
  for (int i = length; i-- > 0; value /= NameBase) name[i] = NameCharacters[value % NameBase];
  return true;
}

// The check character's value that makes the weighted sum of the code a
// multiple of 31, for a code of `digits` plus the check.
std::uint64_t CheckValue(const std::vector<std::uint64_t>& digits) {
  std::uint64_t sum = 0;
  for (size_t i = 0; i < digits.size(); ++i) sum += (i + 1) * digits[i];
  const std::uint64_t position = digits.size() + 1;
  // The inverse of the position: position^(31 - 2), as 31 is prime.
  std::uint64_t inverse = 1;
  for (std::uint64_t i = 0; i < Base - 2; ++i) inverse = inverse * position % Base;
  return (Base - sum % Base) % Base * inverse % Base;
}

std::string Grouped(const std::vector<std::uint64_t>& values) {
  std::string code;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0 && i % 4 == 0) code += '-';
    code += Alphabet[values[i]];
  }
  return code;
}

}  // namespace

std::string ResumeCodeOf(const ResumePlace& place) {
  const long key = PageKey(place.page);
  if (key < FirstPageKey || key >= PageKeys) return "";
  Digits number;
  MultiplyAdd(number, 1, NameIndex(place.name));
  MultiplyAdd(number, PageKeys, static_cast<std::uint64_t>(key));
  for (int slot = 0; slot < 5; ++slot) {
    MultiplyAdd(number, CarriedWords()[slot].size(), WordIndex(slot, place.codeWords[slot]));
  }
  // The highest digit first; the check last.
  std::vector<std::uint64_t> values(number.rbegin(), number.rend());
  values.push_back(CheckValue(values));
  return Grouped(values);
}

bool ReadResumeCode(std::string_view typed, ResumePlace& place, std::string& problem) {
  std::vector<std::uint64_t> values;
  for (char c : typed) {
    if (c == ' ' || c == '-' || c == '\t') continue;
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    const size_t at = Alphabet.find(c);
    if (at != std::string_view::npos) {
      values.push_back(at);
    } else if (LookAlikes.find(c) != std::string_view::npos) {
      problem = std::string("it has ") + c + ", and no code has 0, O, 1, I or L";
      return false;
    } else if (c > ' ' && c < 127) {
      problem = std::string("it has ") + c + ", and a code has only letters and digits";
      return false;
    } else {
      problem = "it has a character that is no letter or digit";
      return false;
    }
  }
  if (values.empty()) {
    problem = "it is empty";
    return false;
  }
  if (values.size() > ResumeCodeLength) {
    problem = "it is longer than a code (" + std::to_string(ResumeCodeLength) +
              " letters and digits at most)";
    return false;
  }
  const std::uint64_t check = values.back();
  values.pop_back();
  // A code is written with no leading zero digit, so that a place has one code.
  if (values.empty() || values.front() == 0 || CheckValue(values) != check) {
    problem = WrongCharacters;
    return false;
  }
  Digits number(values.rbegin(), values.rend());
  ResumePlace read;
  for (int slot = 5; slot-- > 0;) {
    read.codeWords[slot] = CarriedWords()[slot][DivideBy(number, CarriedWords()[slot].size())];
  }
  const auto key = static_cast<long>(DivideBy(number, PageKeys));
  // What is left is the name's index, which a name of at most nine
  // characters keeps below 37^10.
  std::uint64_t nameIndex = 0;
  bool nameFits = number.size() <= 10;
  for (size_t i = number.size(); nameFits && i-- > 0;) nameIndex = nameIndex * Base + number[i];
  if (!nameFits || !ReadName(nameIndex, read.name) || key < FirstPageKey) {
    problem = WrongCharacters;
    return false;
  }
  read.page = static_cast<PageNumber>(key) / 100;
  place = read;
  return true;
}
