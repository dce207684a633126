// The resume code: every place of the shipped story comes back from its
// code, the words a code carries, and the codes refused.
#include "story/rules/resume_code.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "story/rules/code_words.h"

namespace {

constexpr std::string_view Alphabet = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";

// Every page header of the shipped story's files, read as the story reads it.
std::vector<PageNumber> ShippedPages() {
  std::vector<PageNumber> pages;
  for (char file = '1'; file <= '9'; ++file) {
    std::ifstream in(std::string(QUILLORY_DISK_DIR) + "/LNWY0" + file + ".TXT");
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      PageNumber page = 0;
      if (line.size() > 1 && line[0] == '*' && ReadPageNumber(line.substr(1), page)) {
        pages.push_back(page);
      }
    }
  }
  return pages;
}

ResumePlace Place(PageNumber page, std::string name, std::vector<std::string> words = {}) {
  ResumePlace place;
  place.page = page;
  place.name = std::move(name);
  for (size_t i = 0; i < words.size() && i < 5; ++i) place.codeWords[i] = words[i];
  return place;
}

// The code words of the places a reader reaches in the story: at the start,
// after each activity done right, and with answers no page shows again.
const std::vector<std::vector<std::string>> WordsOfPlay = {
    {},
    {"SAFETY OF TRAVEL", "RUNAWAY CHILD", "FOOD AND DRINK", "SEND", "SAFE PLACE"},
    {"ROAD CONDITIONS", "SMALL SHIPMENT", "FUEL", "PLEASE FORWARD", "STATION"},
    {"CONDITIONS", "SHIPMENTS", "FUEL", "STATION", "SAFE PLACE"},
    {"__________", "_________", "____", "_______", "STATION"},
    {"CONDITIONS", "SAFETY OF TRAVEL", "CHANGE DIRECTIONS", "RUNAWAY SLAVES", "SAFE PLACE"},
    {"CONDITIONS", "ROAD CONDITIONS", "THROW A SWITCH", "SHIPMENTS", "STATION"},
};

// The name as a code carries it: its first nine characters in capitals,
// anything but a letter, digit or blank as a blank.
std::string CarriedName(const std::string& name) {
  std::string carried = name.substr(0, ResumeNameLength);
  for (char& c : carried) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    bool kept = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ';
    if (!kept) c = ' ';
  }
  return carried;
}

// Names of every length from 0 to 40, of capitals, small letters, digits,
// blanks and characters no name field gives.
std::vector<std::string> NamesUpTo40() {
  const std::string letters = "Mary Ann R2d2 ZZ9 plural z alpha-omega! Jo";
  std::vector<std::string> names;
  for (size_t length = 0; length <= 40; ++length) names.push_back(letters.substr(0, length));
  names.push_back("999999999");
  names.push_back("ZZZZZZZZZZ");
  names.push_back("  ");
  return names;
}

std::string Letters(const std::string& code) {
  std::string letters;
  for (char c : code) {
    if (c != '-') letters += c;
  }
  return letters;
}

TEST(ResumeCode, EveryPageOfTheStoryComesBackWithItsNameAndCodeWords) {
  const std::vector<PageNumber> pages = ShippedPages();
  ASSERT_GE(pages.size(), 100u);
  for (PageNumber page : pages) {
    for (const std::string& name : NamesUpTo40()) {
      for (const std::vector<std::string>& words : WordsOfPlay) {
        const ResumePlace place = Place(page, name, words);
        const std::string code = ResumeCodeOf(place);
        SCOPED_TRACE(code + " for page " + std::to_string(page) + " and '" + name + "'");
        // At most 16 characters of the alphabet, in groups of four.
        const std::string letters = Letters(code);
        ASSERT_GE(letters.size(), 4u);
        ASSERT_LE(letters.size(), 16u);
        ASSERT_EQ(letters.find_first_not_of(Alphabet), std::string::npos);
        for (size_t i = 0; i < code.size(); ++i) ASSERT_EQ(code[i] == '-', i % 5 == 4);
        ResumePlace read;
        std::string problem;
        ASSERT_TRUE(ReadResumeCode(code, read, problem)) << problem;
        // The very number the story file gives, so that exact comparisons
        // (page 43.5, page 3.1) hold after a resume.
        ASSERT_EQ(read.page, page);
        ASSERT_EQ(read.name, CarriedName(name));
        for (int slot = 0; slot < 5; ++slot) ASSERT_EQ(read.codeWords[slot], place.codeWords[slot]);
      }
    }
  }
}

TEST(ResumeCode, EveryPageADiskCanHoldComesBackAsTheNumberWritten) {
  char text[16];
  for (long key = 100; key < 22500; ++key) {
    std::snprintf(text, sizeof text, "%ld.%02ld", key / 100, key % 100);
    PageNumber page = 0;
    ASSERT_TRUE(ReadPageNumber(text, page));
    ResumePlace read;
    std::string problem;
    ASSERT_TRUE(ReadResumeCode(ResumeCodeOf(Place(page, "Mike")), read, problem)) << text;
    ASSERT_EQ(read.page, page) << text;
  }
  // Below the first page and beyond the ninth story file there is no place.
  for (PageNumber page : {0.0, 0.5, 0.99, 225.0, 1000.0, -1.0}) {
    EXPECT_EQ(ResumeCodeOf(Place(page, "Mike")), "") << page;
  }
}

// What a code carries of each slot's word: the word when it is one the story
// puts there, the code book's word for a right answer, nothing otherwise.
TEST(ResumeCode, CodeWordsComeBackAsTheStorysOwnWords) {
  struct Case {
    int slot;
    std::string typed, carried;
  };
  const Case cases[] = {
      {0, "", ""},
      {0, "ROAD CONDITIONS", "ROAD CONDITIONS"},
      {0, "SAFE", "SAFETY OF TRAVEL"},
      {0, "UNSAFE", "SAFETY OF TRAVEL"},
      {0, "CONDITION", "CONDITIONS"},
      {0, "__________", "__________"},
      {0, "___", ""},
      {1, "A CHILD", "RUNAWAY CHILD"},
      {1, "KID", ""},
      {1, "SAFE", "SAFETY OF TRAVEL"},
      {1, "LARGE SHIPMENT", "SHIPMENTS"},
      {2, "DRINK", ""},
      {2, "FOOD", "FOOD AND DRINK"},
      {2, "FUEL", "FUEL"},
      {2, "CHANGE", "CHANGE DIRECTIONS"},
      {3, "SEND ON", "SEND"},
      {3, "RUNAWAYS", "RUNAWAY SLAVES"},
      {3, "STATIONS", "STATION"},
      {4, "A SAFE PLACE", "SAFE PLACE"},
      {4, "STATION", "STATION"},
      // The field's ESC result and a word of another slot hold no answer.
      {4, "\x1b", ""},
      {4, "CHILD", ""},
  };
  for (const Case& c : cases) {
    ResumePlace place = Place(15, "Sam");
    place.codeWords[c.slot] = c.typed;
    ResumePlace read;
    std::string problem;
    ASSERT_TRUE(ReadResumeCode(ResumeCodeOf(place), read, problem)) << problem;
    EXPECT_EQ(read.codeWords[c.slot], c.carried) << "CW" << c.slot + 1 << " " << c.typed;
    // A right answer comes back right.
    for (std::string_view fragment :
         {FirstDecodeSet.answers[c.slot], SecondDecodeSet.answers[c.slot]}) {
      if (fragment != UnusedSlot && HoldsFragment(c.typed, fragment) && c.carried != c.typed) {
        EXPECT_TRUE(HoldsFragment(c.carried, fragment)) << c.typed;
      }
    }
  }
}

// The check over a prime-sized alphabet: every code of a sample with any one
// character changed, or any two neighbours swapped, is refused, and what was
// read before stays as it was.
TEST(ResumeCode, EveryWrongCharacterAndEverySwapIsRefused) {
  const std::vector<PageNumber> pages = ShippedPages();
  const std::string names[] = {"", "Sam", "Mike", "Mary Ann", "Christoph", "Z9 Z9 Z9Z"};
  for (PageNumber page : pages) {
    for (size_t n = 0; n < std::size(names); ++n) {
      const ResumePlace place = Place(page, names[n], WordsOfPlay[n % WordsOfPlay.size()]);
      const std::string code = Letters(ResumeCodeOf(place));
      SCOPED_TRACE(code);
      ResumePlace read = Place(7, "Kept");
      std::string problem;
      for (size_t i = 0; i < code.size(); ++i) {
        for (char other : Alphabet) {
          if (other == code[i]) continue;
          std::string changed = code;
          changed[i] = other;
          ASSERT_FALSE(ReadResumeCode(changed, read, problem)) << changed;
        }
        if (i + 1 < code.size() && code[i] != code[i + 1]) {
          std::string swapped = code;
          std::swap(swapped[i], swapped[i + 1]);
          ASSERT_FALSE(ReadResumeCode(swapped, read, problem)) << swapped;
        }
      }
      EXPECT_EQ(read.page, 7);
      EXPECT_EQ(read.name, "Kept");
    }
  }
}

TEST(ResumeCode, TypingIsForgivingOfCaseBlanksAndDashes) {
  const ResumePlace place = Place(29.5, "Mary Ann", WordsOfPlay[1]);
  const std::string code = ResumeCodeOf(place);
  std::string lower, spaced;
  for (char c : code) {
    lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (c != '-') spaced += std::string(" ") + c + "-";
  }
  for (const std::string& typed : {code, lower, Letters(code), spaced, "  " + code + "\t"}) {
    ResumePlace read;
    std::string problem;
    ASSERT_TRUE(ReadResumeCode(typed, read, problem)) << typed << ": " << problem;
    EXPECT_EQ(read.page, 29.5);
    EXPECT_EQ(read.name, "MARY ANN");
    EXPECT_EQ(read.codeWords[4], "SAFE PLACE");
  }
}

TEST(ResumeCode, ARefusedCodeSaysWhy) {
  const std::string code = Letters(ResumeCodeOf(Place(15, "Sam")));
  const std::string mistyped = code.substr(0, code.size() - 1) + (code.back() == 'Z' ? 'Y' : 'Z');
  struct Case {
    std::string typed, problem;
  };
  const Case cases[] = {
      {"", "it is empty"},
      {" - ", "it is empty"},
      {"K7QM-3XT0-WP", "it has 0, and no code has 0, O, 1, I or L"},
      {"k7qm-3xto-wp", "it has O, and no code has 0, O, 1, I or L"},
      {"K7QM-1XTR-WP", "it has 1, and no code has 0, O, 1, I or L"},
      {"KiQM", "it has I, and no code has 0, O, 1, I or L"},
      {"K7QM-3XTL", "it has L, and no code has 0, O, 1, I or L"},
      {"K7QM.3XTR", "it has ., and a code has only letters and digits"},
      {"K7QM\xc3\xa9", "it has a character that is no letter or digit"},
      {"K7QM-3XTR-WPK7-QM3XT", "it is longer than a code (16 letters and digits at most)"},
      {mistyped, "a letter or digit is wrong or missing, or two are swapped"},
      {code.substr(0, code.size() - 1),
       "a letter or digit is wrong or missing, or two are swapped"},
      {"2", "a letter or digit is wrong or missing, or two are swapped"},
  };
  for (const Case& c : cases) {
    ResumePlace read;
    std::string problem;
    EXPECT_FALSE(ReadResumeCode(c.typed, read, problem)) << c.typed;
    EXPECT_EQ(problem, c.problem) << c.typed;
  }
}

// Codes copied onto paper must still work with the next release: the
// format of these places is fixed.
TEST(ResumeCode, TheFormatOfACodeStaysAsItIs) {
  EXPECT_EQ(ResumeCodeOf(Place(15, "Sam")), "583Z-UQW9-2D");
  EXPECT_EQ(ResumeCodeOf(Place(37, "Mike", WordsOfPlay[1])), "4R6J-P4RU-E5W");
  // The longest code: the last page a disk can hold, a name of nine of the
  // last characters and the last word of every slot.
  const std::vector<std::string> lastWords = {"CONDITIONS", "SHIPMENTS", "CHANGE DIRECTIONS",
                                              "STATION", "SAFE PLACE"};
  EXPECT_EQ(ResumeCodeOf(Place(224.99, "999999999", lastWords)), "KHTK-KZ8E-YMT8-WXYU");
}

}  // namespace
