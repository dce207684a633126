// The gamepad's row of letters as every backend shows it beside the picture:
// drawn in the programs' own character set into a strip of its own, so that
// the picture keeps its 320 x 200 pixels as the program drew them.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "host_common.h"
#include "platform.h"

namespace {

constexpr std::uint32_t Background = PaletteRgb[0] | 0xFF000000u;
constexpr std::uint32_t Letters = PaletteRgb[1] | 0xFF000000u;
constexpr std::uint32_t Chosen = PaletteRgb[3] | 0xFF000000u;
constexpr int Cell = 8;
constexpr int Top = 2;

// Draws one character of the set at (x, Top) in the colour; the chosen item
// is drawn as inverse, its cell lit and the glyph dark.
void DrawGlyph(const std::uint8_t* font, char c, int x, std::uint32_t colour, bool inverse,
               std::uint32_t* pixels) {
  int index = static_cast<unsigned char>(c) - 32;
  if (index < 0 || index >= 96) return;
  for (int row = 0; row < 8; ++row) {
    std::uint8_t bits = font[index * 8 + row];
    for (int column = 0; column < 8; ++column) {
      int px = x + column;
      if (px < 0 || px >= ScreenWidth) continue;
      bool lit = ((bits >> (7 - column)) & 1) != 0;
      if (inverse) lit = !lit;
      pixels[(Top + row) * ScreenWidth + px] = lit ? colour : Background;
    }
  }
}

std::uint8_t Font[96 * 8];
enum class FontState { Unread, Read, Missing };
FontState FontRead = FontState::Unread;

}  // namespace

void DrawLetterRow(const LetterRow& row, const std::uint8_t* font, std::uint32_t* pixels) {
  std::fill(pixels, pixels + ScreenWidth * LetterRowHeight, Background);
  auto width = [](int item) { return Cell * static_cast<int>(LetterRowLabel(item).size()); };
  auto draw = [&](int item, int x) {
    std::string_view label = LetterRowLabel(item);
    bool chosen = item == row.chosen;
    for (size_t c = 0; c < label.size(); ++c) {
      DrawGlyph(font, label[c], x + Cell * static_cast<int>(c), chosen ? Chosen : Letters, chosen,
                pixels);
    }
  };
  // The chosen item in the middle, the others on either side in the row's
  // order, one blank apart, wrapping round as the choice does.
  int start = ScreenWidth / 2 - width(row.chosen) / 2;
  draw(row.chosen, start);
  int right = start + width(row.chosen) + Cell;
  int left = start;
  for (int k = 1; k < LetterRowItems / 2; ++k) {
    int next = (row.chosen + k) % LetterRowItems;
    int before = (row.chosen - k + LetterRowItems) % LetterRowItems;
    if (right < ScreenWidth) draw(next, right);
    right += width(next) + Cell;
    left -= width(before) + Cell;
    if (left + width(before) > 0) draw(before, left);
  }
}

const std::uint8_t* LetterRowFont() {
  if (FontRead == FontState::Unread) {
    int file = HostOpenFile("qlchrset.fnt");
    bool whole =
        file >= 0 && HostReadFile(file, Font, sizeof Font) == static_cast<int>(sizeof Font);
    if (file >= 0) HostCloseFile(file);
    FontRead = whole ? FontState::Read : FontState::Missing;
  }
  return FontRead == FontState::Read ? Font : nullptr;
}
