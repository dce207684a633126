// The Guide's own texts: the program descriptions, the letters and the
// credits. Each screen line is a pixel row and a text of at most 40
// characters; guide_texts.cpp checks the lengths when it is compiled.
#pragma once

#include <cstdint>
#include <string_view>

struct TextLine {
  std::int16_t row;
  std::string_view text;
};

template <int N>
constexpr int CountOf(const TextLine (&)[N]) {
  return N;
}

// A screen of text under a title: the lines of the body in order.
struct TextPage {
  std::string_view title;
  const TextLine* lines;
  int lineCount;
};

// The Programs list's order: Blurscope, Signsmith, Lanternway, Gizmoworks.
constexpr int ProgramCount = 4;
extern const TextPage ProgramDescriptions[ProgramCount];

// The Letters list: the editor's letter, then the four reader letters. The
// editor's letter has three pages, a reader letter one.
constexpr int LetterCount = 5;
constexpr int EditorPageCount = 3;
extern const TextPage EditorLetterPages[EditorPageCount];
extern const TextPage ReaderLetters[LetterCount - 1];
// "{ Letter from ..." in list order, the editor's first.
extern const std::string_view LetterListItems[LetterCount];

// The four credits pages; every line is centred on its row.
constexpr int CreditsPageCount = 4;
extern const TextPage CreditsPages[CreditsPageCount];
