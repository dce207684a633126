// Image blocks, pixel grids and sprite sheets.
#include "image_block.h"

#include <gtest/gtest.h>

#include "format_error.h"
#include "run_program.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using testing_support::TempDir;
using testing_support::WriteText;

TEST(ImageBlock, PacksRowsLeftmostPixelHighAndPadsEachRow) {
  // 5 x 2: the second byte of each row holds one pixel in bits 7-6.
  const cga::IndexedImage image = imageblock::ParsePixelGrid("123.1\n3...2\n", "t.txt");
  const Bytes block = imageblock::Encode(image);
  EXPECT_EQ(block, (Bytes{4, 0, 1, 0, 0b01101100, 0b01000000, 0b11000000, 0b10000000}));
  EXPECT_EQ(imageblock::BlockBytes(24, 12), 76u);

  const cga::IndexedImage back = imageblock::Decode(block, 0, "t.dat");
  EXPECT_EQ(back.width, 5);
  EXPECT_EQ(back.height, 2);
  EXPECT_EQ(back.pixels, image.pixels);
}

TEST(ImageBlock, WideBlockSizeWordsAreLittleEndian) {
  const cga::IndexedImage image(300, 2);
  const Bytes block = imageblock::Encode(image);
  EXPECT_EQ(block[0], 299 & 0xFF);
  EXPECT_EQ(block[1], 299 >> 8);
  EXPECT_EQ(block.size(), 4u + 75 * 2);
}

TEST(ImageBlock, RefusesSizeWordsBeyondTheData) {
  // 8 x 3 wants 2 bytes a row, 10 in all; the file has 9.
  const Bytes shortBlock = {7, 0, 2, 0, 1, 2, 3, 4, 5};
  try {
    imageblock::Decode(shortBlock, 0, "short.dat");
    FAIL() << "no error";
  } catch (const formats::FormatError& error) {
    EXPECT_NE(std::string(error.what()).find("short.dat"), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find("8 x 3"), std::string::npos) << error.what();
  }
  EXPECT_THROW(imageblock::Decode({1, 0, 0}, 0, "tiny.dat"), formats::FormatError);
  EXPECT_THROW(imageblock::Decode(Bytes(10, 0), 8, "sheet.dat"), formats::FormatError);
}

TEST(PixelGrid, CommentsAndBlankLinesAroundTheGrid) {
  const cga::IndexedImage image =
      imageblock::ParsePixelGrid("# a sprite\n\n# two rows\n.3\r\n21  \n\n\n", "s.txt");
  ASSERT_EQ(image.width, 2);
  ASSERT_EQ(image.height, 2);
  EXPECT_EQ(image.pixels, (Bytes{0, 3, 2, 1}));
  EXPECT_EQ(imageblock::FormatPixelGrid(image), ".3\n21\n");
}

TEST(PixelGrid, ErrorsNameFileAndLine) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"# c\n..\n.4\n", "s.txt:3: column 2: '4'"},
      {"...\n..\n", "s.txt:2: row is 2 pixels wide, the first row (line 1) is 3"},
      {"..\n\n..\n", "s.txt:3: text after the end of the pixel grid"},
      {"..\n# inside\n", "s.txt:2: column 1: '#'"},
      {"# only a comment\n\n", "s.txt: no pixel grid"},
  };
  for (const auto& c : cases) {
    try {
      imageblock::ParsePixelGrid(c.text, "s.txt");
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const formats::FormatError& error) {
      EXPECT_EQ(std::string(error.what()).rfind(c.expected, 0), 0u) << error.what();
    }
  }
}

TEST(Sheet, BlocksAtTheirSlotsAndZerosElsewhere) {
  TempDir dir;
  WriteText(dir / "a.txt", "33\n33\n");
  WriteText(dir / "b.txt", "1\n");
  const Bytes sheet = imageblock::BuildSheet(
      40, {{0, 10, (dir / "a.txt").string()}, {20, 8, (dir / "b.txt").string()}});
  Bytes expected(40, 0);
  const Bytes a = {1, 0, 1, 0, 0xF0, 0xF0}, b = {0, 0, 0, 0, 0x40};
  std::copy(a.begin(), a.end(), expected.begin());
  std::copy(b.begin(), b.end(), expected.begin() + 20);
  EXPECT_EQ(sheet, expected);
}

TEST(Sheet, RefusesWhatDoesNotFit) {
  TempDir dir;
  WriteText(dir / "big.txt", "3333333333\n3333333333\n");  // 3 bytes a row: 10 bytes
  WriteText(dir / "small.txt", "3\n");
  const std::string big = (dir / "big.txt").string(), small = (dir / "small.txt").string();
  const struct {
    std::vector<imageblock::Slot> slots;
    std::string expected;
  } cases[] = {
      {{{0, 9, big}},
       big + ": 10 x 2 pixels make a 10-byte block, which does not fit its 9-byte slot"},
      {{{0, 20, small}, {16, 8, small}}, "slot 16:8 for " + small + " reaches past the end"},
      {{{0, 10, small}, {8, 4, big}}, "slot 8 for " + big + " overlaps slot 0:10"},
  };
  for (const auto& c : cases) {
    try {
      imageblock::BuildSheet(20, c.slots);
      ADD_FAILURE() << "no error for " << c.expected;
    } catch (const formats::FormatError& error) {
      EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos) << error.what();
    }
  }
}

}  // namespace
