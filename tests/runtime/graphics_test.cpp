// The graphics library: put-image with its clipping and damaged blocks, and
// lines, rectangles and bars clipped pixel by pixel.
#include "graphics.h"

#include <gtest/gtest.h>

#include <vector>

#include "screen.h"
#include "screen_reference.h"

namespace ref = screen_reference;

namespace {

using Bytes = std::vector<std::uint8_t>;

// An image block of width x height whose pixel (c, r) has colour
// ColourAt(c, r); the padding bits of each row are set, to show they are
// never drawn.
int ColourAt(int c, int r) {
  return (c * 3 + r + 1) % 4;
}

Bytes MakeBlock(int width, int height) {
  int rowBytes = (width + 3) / 4;
  Bytes block = {
      static_cast<std::uint8_t>((width - 1) & 0xFF), static_cast<std::uint8_t>((width - 1) >> 8),
      static_cast<std::uint8_t>((height - 1) & 0xFF), static_cast<std::uint8_t>((height - 1) >> 8)};
  for (int r = 0; r < height; ++r) {
    for (int b = 0; b < rowBytes; ++b) {
      int byte = 0;
      for (int p = 0; p < 4; ++p) {
        int c = b * 4 + p;
        byte = byte << 2 | (c < width ? ColourAt(c, r) : 3);
      }
      block.push_back(static_cast<std::uint8_t>(byte));
    }
  }
  return block;
}

// The screen after putting the block's first `rows` rows at (x, y).
ref::Screen Model(ref::Screen s, int x, int y, int width, int rows, PutMode mode) {
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < width; ++c) {
      int old = ref::Get(s.data(), x + c, y + r);
      ref::Set(s.data(), x + c, y + r, mode == XorPut ? old ^ ColourAt(c, r) : ColourAt(c, r));
    }
  }
  return s;
}

}  // namespace

TEST(PutImage, ClipsWholeBlocksAtTheLeftTopAndRightAndRowsAtTheBottom) {
  struct Case {
    int x, y, width, height;
    int rowsDrawn;  // 0: not drawn at all
  } cases[] = {
      {296, 188, 24, 12, 12},  // fills the bottom-right corner exactly
      {0, 0, 24, 12, 12},     {3, 7, 5, 3, 3},
      {1, 1, 1, 1, 1},        {301, 50, 19, 4, 4},  // reaches x = 319
      {300, 0, 24, 12, 0},                          // past the right edge: nothing
      {297, 0, 24, 12, 0},    {-1, 0, 4, 4, 0},
      {0, -1, 4, 4, 0},       {10, 190, 8, 12, 10},  // only the top 10 rows
      {10, 199, 8, 12, 1},    {10, 200, 8, 12, 0},
  };
  for (const Case& c : cases) {
    for (PutMode mode : {CopyPut, XorPut}) {
      ref::Screen before = ref::Pattern(static_cast<unsigned>(c.x + c.y));
      ref::Show(before);
      Bytes block = MakeBlock(c.width, c.height);
      PutImage(c.x, c.y, block.data(), static_cast<int>(block.size()), mode);
      EXPECT_EQ(
          ref::FirstDifference(ref::Video(), Model(before, c.x, c.y, c.width, c.rowsDrawn, mode)),
          "")
          << c.width << "x" << c.height << " at (" << c.x << ", " << c.y << ") mode " << mode;
    }
  }
}

TEST(PutImage, XorTwiceRestoresAndCopyTwiceChangesNothingFurther) {
  ref::Screen before = ref::Pattern(9);
  ref::Show(before);
  Bytes block = MakeBlock(13, 9);
  PutImage(61, 33, block.data(), static_cast<int>(block.size()), XorPut);
  EXPECT_NE(ref::Video(), before);
  PutImage(61, 33, block.data(), static_cast<int>(block.size()), XorPut);
  EXPECT_EQ(ref::Video(), before);
  PutImage(61, 33, block.data(), static_cast<int>(block.size()), CopyPut);
  ref::Screen once = ref::Video();
  PutImage(61, 33, block.data(), static_cast<int>(block.size()), CopyPut);
  EXPECT_EQ(ref::Video(), once);
}

TEST(PutImage, NeverReadsPastTheBytesItIsGiven) {
  // A size word larger than the data: only the rows held whole are drawn.
  Bytes block = MakeBlock(8, 10);  // 2 bytes a row
  struct Case {
    int available;
    int rows;
  } cases[] = {
      {static_cast<int>(block.size()), 10}, {4 + 7, 3}, {4 + 2, 1}, {5, 0}, {3, 0}, {0, 0}};
  for (const Case& c : cases) {
    ref::Screen before = ref::Pattern(3);
    ref::Show(before);
    Bytes held(block.begin(), block.begin() + std::min<size_t>(block.size(), c.available));
    PutImage(100, 100, held.data(), c.available, CopyPut);
    EXPECT_EQ(ref::FirstDifference(ref::Video(), Model(before, 100, 100, 8, c.rows, CopyPut)), "")
        << c.available << " bytes";
  }
  // A block claiming 65,536 x 65,536 pixels is not drawn at all.
  Bytes huge = {0xFF, 0xFF, 0xFF, 0xFF, 0x12};
  ref::Screen before = ref::Video();
  PutImage(0, 0, huge.data(), static_cast<int>(huge.size()), CopyPut);
  EXPECT_EQ(ref::Video(), before);
}

TEST(Lines, ClipPixelByPixelAtTheScreenEdges) {
  ClearScreen();
  SetColor(2);
  Rectangle(-1, 10, 320, 20);
  Line(-5, 100, 5, 100);
  Line(315, 150, 330, 165);
  ref::Screen expected{};
  for (int x = 0; x < 320; ++x) {
    ref::Set(expected.data(), x, 10, 2);
    ref::Set(expected.data(), x, 20, 2);
  }
  for (int x = 0; x <= 5; ++x) ref::Set(expected.data(), x, 100, 2);
  for (int i = 0; i <= 4; ++i) ref::Set(expected.data(), 315 + i, 150 + i, 2);
  EXPECT_EQ(ref::FirstDifference(ref::Video(), expected), "");
}

TEST(Lines, IncludeBothEndsInTheCurrentColour) {
  ClearScreen();
  SetColor(1);
  Line(10, 10, 13, 13);
  Line(50, 60, 50, 57);
  Rectangle(100, 100, 103, 102);
  ref::Screen expected{};
  for (int i = 0; i < 4; ++i) {
    ref::Set(expected.data(), 10 + i, 10 + i, 1);
    ref::Set(expected.data(), 50, 57 + i, 1);
    ref::Set(expected.data(), 100 + i, 100, 1);
    ref::Set(expected.data(), 100 + i, 102, 1);
  }
  ref::Set(expected.data(), 100, 101, 1);
  ref::Set(expected.data(), 103, 101, 1);
  EXPECT_EQ(ref::FirstDifference(ref::Video(), expected), "");
}

TEST(Bar, FillsTheInclusiveBoxInTheFillColourClipped) {
  ref::Screen before = ref::Pattern(4);
  ref::Show(before);
  SetColor(1);
  SetFillStyleSolid(3);
  Bar(310, 195, 325, 205);
  Bar(12, 8, 9, 6);
  ref::Screen expected = before;
  for (int y = 195; y < 200; ++y) {
    for (int x = 310; x < 320; ++x) ref::Set(expected.data(), x, y, 3);
  }
  for (int y = 6; y <= 8; ++y) {
    for (int x = 9; x <= 12; ++x) ref::Set(expected.data(), x, y, 3);
  }
  EXPECT_EQ(ref::FirstDifference(ref::Video(), expected), "");
  EXPECT_EQ(GetColor(), 1);
}
