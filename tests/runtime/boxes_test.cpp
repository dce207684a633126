// FillBox and InvertBox against a pixel-by-pixel model of the screen, and the
// whole-screen copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "graphics.h"
#include "screen.h"
#include "screen_reference.h"

namespace ref = screen_reference;

namespace {

struct BoxCase {
  int x1, y1, x2, y2;
};

// Narrow and wide boxes around the threshold (x2 - x1 of 11, 12, 13), boxes
// in one byte, corners given in either order, odd and even first rows, and
// the whole screen.
const std::vector<BoxCase>& Boxes() {
  static const std::vector<BoxCase> boxes = [] {
    std::vector<BoxCase> list = {{10, 10, 10, 10},   {50, 40, 20, 30},  {20, 30, 50, 40},
                                 {0, 0, 319, 199},   {4, 1, 7, 1},      {5, 3, 6, 8},
                                 {100, 0, 111, 199}, {100, 7, 112, 9},  {101, 7, 113, 9},
                                 {103, 5, 115, 6},   {3, 99, 16, 100},  {300, 190, 319, 199},
                                 {319, 0, 0, 199},   {160, 199, 148, 0}};
    // Every start position within a byte with widths across the threshold.
    for (int x1 = 40; x1 < 44; ++x1) {
      for (int width = 9; width <= 17; ++width) list.push_back({x1, 11, x1 + width, 14});
    }
    return list;
  }();
  return boxes;
}

ref::Screen FilledByModel(ref::Screen screen, const BoxCase& box, int colour, bool invert) {
  for (int y = std::min(box.y1, box.y2); y <= std::max(box.y1, box.y2); ++y) {
    for (int x = std::min(box.x1, box.x2); x <= std::max(box.x1, box.x2); ++x) {
      int old = ref::Get(screen.data(), x, y);
      ref::Set(screen.data(), x, y, invert ? 3 - old : colour);
    }
  }
  return screen;
}

std::string Describe(const BoxCase& b) {
  return "box (" + std::to_string(b.x1) + ", " + std::to_string(b.y1) + ")-(" +
         std::to_string(b.x2) + ", " + std::to_string(b.y2) + ")";
}

}  // namespace

TEST(FillBox, PaintsExactlyTheInclusiveBoxOnEitherPath) {
  for (const BoxCase& box : Boxes()) {
    for (int colour = 0; colour < 4; ++colour) {
      ref::Screen before = ref::Pattern(static_cast<unsigned>(box.x1 * 7 + colour));
      ref::Show(before);
      FillBox(box.x1, box.y1, box.x2, box.y2, colour);
      EXPECT_EQ(ref::FirstDifference(ref::Video(), FilledByModel(before, box, colour, false)), "")
          << Describe(box) << " colour " << colour;
    }
  }
}

TEST(FillBox, LeavesTheCurrentDrawingColourAlone) {
  SetColor(2);
  FillBox(0, 0, 100, 10, 1);
  EXPECT_EQ(GetColor(), 2);
}

TEST(InvertBox, FlipsExactlyTheInclusiveBoxAndASecondCallRestores) {
  for (const BoxCase& box : Boxes()) {
    ref::Screen before = ref::Pattern(static_cast<unsigned>(box.y1 * 13 + box.x2));
    ref::Show(before);
    InvertBox(box.x1, box.y1, box.x2, box.y2);
    EXPECT_EQ(ref::FirstDifference(ref::Video(), FilledByModel(before, box, 0, true)), "")
        << Describe(box);
    InvertBox(box.x1, box.y1, box.x2, box.y2);
    EXPECT_EQ(ref::FirstDifference(ref::Video(), before), "") << Describe(box) << " twice";
  }
}

TEST(InvertBox, TurnsEachColourIntoThreeMinusIt) {
  for (int colour = 0; colour < 4; ++colour) {
    FillBox(0, 0, 319, 199, colour);
    InvertBox(30, 20, 90, 21);  // byte path
    InvertBox(5, 50, 6, 51);    // pixel path
    EXPECT_EQ(PixelOf(VideoMemory, 60, 21), 3 - colour);
    EXPECT_EQ(PixelOf(VideoMemory, 5, 50), 3 - colour);
    EXPECT_EQ(PixelOf(VideoMemory, 29, 20), colour);
  }
}

TEST(ScreenCopies, ClearSaveAndRestoreCoverAllSixteenKilobytes) {
  ref::Show(ref::Pattern(1));
  ClearScreen();
  static ScreenImage saved;
  std::fill(std::begin(saved.bytes), std::end(saved.bytes), 0xEE);
  SaveScreen(saved);
  EXPECT_TRUE(std::all_of(std::begin(saved.bytes), std::end(saved.bytes),
                          [](std::uint8_t b) { return b == 0; }));

  ref::Screen earlier = ref::Pattern(2);  // the unshown tails hold data too
  ref::Show(earlier);
  SaveScreen(saved);
  FillBox(0, 0, 319, 199, 3);
  RestoreScreen(saved);
  EXPECT_EQ(ref::Video(), earlier);
}

TEST(ScreenModel, PixelOffsetsAndTheBankRule) {
  EXPECT_EQ(PixelOffset(0, 0), 0);
  EXPECT_EQ(PixelOffset(319, 0), 79);
  EXPECT_EQ(PixelOffset(0, 1), 0x2000);
  EXPECT_EQ(PixelOffset(5, 198), 99 * 80 + 1);
  EXPECT_EQ(PixelOffset(319, 199), 0x2000 + 99 * 80 + 79);
  // Walking down a column with the bank rule visits every row in order.
  int offset = PixelOffset(17, 0);
  for (int y = 1; y < 200; ++y) {
    offset = RowBelow(offset);
    ASSERT_EQ(offset, PixelOffset(17, y)) << "row " << y;
  }
}
