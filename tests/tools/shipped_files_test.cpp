// The character set and the Hand as built onto the disk.
#include <gtest/gtest.h>

#include "font_file.h"
#include "image_block.h"
#include "run_program.h"

namespace {

using testing_support::ReadBytes;

const std::string Disk = QUILLORY_DISK_DIR;

// The glyph of code as rows of booleans.
bool Pixel(const fnt::Font& font, int code, int x, int y) {
  return font[(code - 32) * 8 + y] & (0x80 >> x);
}

fnt::Font ShippedFont() {
  const std::vector<std::uint8_t> bytes = ReadBytes(Disk + "/qlchrset.fnt");
  EXPECT_EQ(bytes.size(), 768u);
  return fnt::FontFromBytes(bytes, "qlchrset.fnt");
}

TEST(ShippedFont, EveryPrintableGlyphIsDrawnAndSpaceIsBlank) {
  const fnt::Font font = ShippedFont();
  for (int code = 33; code < 127; ++code) {
    int set = 0;
    for (int row = 0; row < 8; ++row) set += __builtin_popcount(font[(code - 32) * 8 + row]);
    EXPECT_GT(set, 0) << "glyph " << code << " is empty";
  }
  for (int row = 0; row < 8; ++row) EXPECT_EQ(font[row], 0) << "space, row " << row;
  // Letters leave the rightmost column clear, so that words do not run together.
  for (int code : {'A', 'H', 'Z', 'a', 'n', 'z', '0', '8'}) {
    for (int row = 0; row < 8; ++row) EXPECT_FALSE(Pixel(font, code, 7, row)) << char(code);
  }
}

TEST(ShippedFont, StarAndDotMarkers) {
  const fnt::Font font = ShippedFont();
  // '{', the star: one point at the top, widest across its middle, mirror
  // symmetric about column 3, filling most of the cell.
  int starPixels = 0, widest = 0, widestRow = 0, topWidth = 0;
  for (int y = 0; y < 8; ++y) {
    int width = 0;
    for (int x = 0; x < 7; ++x) {
      EXPECT_EQ(Pixel(font, '{', x, y), Pixel(font, '{', 6 - x, y)) << "star row " << y;
      width += Pixel(font, '{', x, y);
    }
    if (y == 0) topWidth = width;
    if (width > widest) widest = width, widestRow = y;
    starPixels += width;
  }
  EXPECT_EQ(topWidth, 1);
  EXPECT_GE(widest, 6);
  EXPECT_GT(widestRow, 1);
  EXPECT_LT(widestRow, 6);
  EXPECT_GE(starPixels, 16);

  // '}', the dot: a filled disc, symmetric both ways, with no hole and its
  // corners clear.
  int top = 8, bottom = -1;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 7; ++x) {
      if (!Pixel(font, '}', x, y)) continue;
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  ASSERT_GE(bottom - top, 4) << "the dot is too small";
  for (int y = top; y <= bottom; ++y) {
    int first = -1, last = -1;
    for (int x = 0; x < 8; ++x) {
      if (Pixel(font, '}', x, y)) {
        if (first < 0) first = x;
        last = x;
      }
    }
    for (int x = first; x <= last; ++x) EXPECT_TRUE(Pixel(font, '}', x, y)) << "hole in the dot";
    EXPECT_EQ(first, 6 - last) << "dot row " << y;
    for (int x = 0; x < 7; ++x) {
      EXPECT_EQ(Pixel(font, '}', x, y), Pixel(font, '}', x, top + bottom - y)) << "dot row " << y;
    }
  }
  EXPECT_FALSE(Pixel(font, '}', 0, top));
  EXPECT_TRUE(Pixel(font, '}', 3, top));
}

TEST(ShippedHand, FitsItsRecordAndTheRightHandBound) {
  const std::vector<std::uint8_t> bytes = ReadBytes(Disk + "/hand.dat");
  EXPECT_EQ(bytes.size(), 128u);  // the programs read one whole record
  const cga::IndexedImage hand = imageblock::Decode(bytes, 0, "hand.dat");
  EXPECT_LE(hand.width, 24);
  EXPECT_LE(imageblock::BlockBytes(hand.width, hand.height), 128u);
  // The tip is at the top-left corner: the top row has pixels only at the left.
  bool tipNearCorner = false;
  for (int x = 0; x < hand.width; ++x) {
    if (hand.At(x, 0) != 0) {
      EXPECT_LT(x, 4) << "top row pixel far from the corner";
      tipNearCorner = true;
    }
  }
  EXPECT_TRUE(tipNearCorner);
  // A white body and an outline of another colour, so that it shows by XOR
  // on every background.
  int white = 0, outline = 0;
  for (std::uint8_t c : hand.pixels) white += c == 3, outline += c == 1 || c == 2;
  EXPECT_GT(white, 30);
  EXPECT_GT(outline, 20);
}

}  // namespace
