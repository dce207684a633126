// Text drawing against a pixel-by-pixel rendering of the glyphs: placement,
// colours, the inverse switches, control codes and the opaque variant.
#include "text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics.h"
#include "screen.h"
#include "screen_reference.h"

namespace ref = screen_reference;

namespace {

// A character set in which every glyph differs from every other and uses
// both edge columns.
void LoadTestGlyphs() {
  for (int i = 0; i < CharacterSetBytes; ++i) {
    CharacterSet[i] = static_cast<std::uint8_t>(((i / 8 + 1) * 0x9D + (i % 8) * 0x3B) | 0x81);
  }
}

// Draws glyph `index` (or an empty cell for index >= 96) with its cell's
// top-left pixel at (x, y).
void ModelGlyph(ref::Screen& s, int x, int y, int index, int colour, bool inverse, bool opaque) {
  for (int row = 0; row < 8; ++row) {
    int bits = index < GlyphCount ? CharacterSet[index * 8 + row] : 0;
    for (int col = 0; col < 8; ++col) {
      bool set = ((bits >> (7 - col)) & 1) != inverse;
      if (set) {
        ref::Set(s.data(), x + col, y + row, colour);
      } else if (opaque) {
        ref::Set(s.data(), x + col, y + row, 0);
      }
    }
  }
}

class TextDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadTestGlyphs();
    ResetTextState();
    background_ = ref::Pattern(7);
    ref::Show(background_);
  }
  ref::Screen background_;
};

}  // namespace

TEST_F(TextDrawing, PrintPlacesGlyphsOnByteBoundariesOnAnyRow) {
  struct Case {
    int x, y;
    const char* text;
    int drawnX;
  } cases[] = {
      {4, 0, "Hi!", 4},      {5, 0, "Hi!", 4},      {7, 0, "Hi!", 4},         {8, 0, "Hi!", 8},
      {0, 13, "odd row", 0}, {150, 101, "{}", 148}, {280, 192, "ABCDE", 280},
  };
  for (const Case& c : cases) {
    for (int colour = 0; colour < 4; ++colour) {
      ref::Show(background_);
      SetColor(colour);
      Print(c.x, c.y, c.text);
      ref::Screen expected = background_;
      std::string text = c.text;
      for (size_t i = 0; i < text.size(); ++i) {
        ModelGlyph(expected, c.drawnX + 8 * static_cast<int>(i), c.y, text[i] - 32, colour, false,
                   false);
      }
      EXPECT_EQ(ref::FirstDifference(ref::Video(), expected), "")
          << "\"" << c.text << "\" at (" << c.x << ", " << c.y << ") colour " << colour;
    }
  }
}

TEST_F(TextDrawing, TransparentTextDrawnTwiceEqualsDrawnOnce) {
  SetColor(2);
  Print(40, 50, "Lantern");
  ref::Screen once = ref::Video();
  Print(40, 50, "Lantern");
  EXPECT_EQ(ref::Video(), once);
}

TEST_F(TextDrawing, InverseSwitchOutlastsTheCallAndIsSharedByPrintCentered) {
  SetColor(3);
  Print(0, 0,
        "A\x01"
        "B");
  Print(0, 8, "C");
  PrintCentered(16,
                "D\x01\x02\x02"
                "E");  // repeated switches change nothing more
  Print(0, 24, "F");
  ref::Screen expected = background_;
  ModelGlyph(expected, 0, 0, 'A' - 32, 3, false, false);
  ModelGlyph(expected, 8, 0, 'B' - 32, 3, true, false);
  ModelGlyph(expected, 0, 8, 'C' - 32, 3, true, false);
  int centred = 160 - 4 * 5;
  ModelGlyph(expected, centred, 16, 'D' - 32, 3, true, false);
  ModelGlyph(expected, centred + 8, 16, 'E' - 32, 3, false, false);
  ModelGlyph(expected, 0, 24, 'F' - 32, 3, false, false);
  EXPECT_EQ(ref::FirstDifference(ref::Video(), expected), "");
}

TEST_F(TextDrawing, EmptyTextDrawsNothingAndKeepsTheSwitch) {
  SetColor(1);
  Print(0, 0, "\x01");
  Print(20, 20, "");
  EXPECT_EQ(ref::Video(), background_);
  Print(0, 40, "Z");
  ref::Screen expected = background_;
  ModelGlyph(expected, 0, 40, 'Z' - 32, 1, true, false);
  EXPECT_EQ(ref::FirstDifference(ref::Video(), expected), "");
}

TEST_F(TextDrawing, CarriageReturnIsSkippedWithoutAGap) {
  SetColor(3);
  Print(16, 30, "A\rB\r");
  ref::Screen withCode = ref::Video();
  ref::Show(background_);
  Print(16, 30, "AB");
  EXPECT_EQ(withCode, ref::Video());
}

TEST_F(TextDrawing, CodesBeyondTheGlyphSetDrawEmptyCellsAndHighCodesFoldDown) {
  // Codes 0, 3..12, 14..31 and 128..159 have glyph indices 96..127: an empty
  // cell that still takes its 8 pixels and obeys inverse and opaque drawing.
  // Codes 160..255 draw the glyph of code - 128.
  const std::string blanks = {'\0', '\x05', '\x1F', static_cast<char>(128), static_cast<char>(159)};
  SetColor(2);
  Print(0, 0, "A" + blanks + "B");
  Print(0, 10, "\x01" + blanks + "\x02");
  PrintOpaque(0, 20,
              "\x01"
              "A" +
                  blanks + "\x02");
  PrintOpaque(0, 30, blanks);
  Print(0, 40, std::string{static_cast<char>('A' + 128), static_cast<char>(255)});
  ref::Screen expected = background_;
  ModelGlyph(expected, 0, 0, 'A' - 32, 2, false, false);
  ModelGlyph(expected, 48, 0, 'B' - 32, 2, false, false);
  ModelGlyph(expected, 0, 20, 'A' - 32, 2, true, true);
  for (int i = 0; i < 5; ++i) {
    ModelGlyph(expected, 8 * i, 10, 96, 2, true, false);
    ModelGlyph(expected, 8 + 8 * i, 20, 96, 2, true, true);
    ModelGlyph(expected, 8 * i, 30, 96, 2, false, true);
  }
  ModelGlyph(expected, 0, 40, 'A' - 32, 2, false, false);
  ModelGlyph(expected, 8, 40, 127 - 32, 2, false, false);
  EXPECT_EQ(ref::FirstDifference(ref::Video(), expected), "");
}

TEST_F(TextDrawing, PrintOpaqueWritesWholeCellsAndKeepsItsOwnSwitch) {
  SetColor(1);
  Print(0, 100, "\x01");  // Print's switch on: PrintOpaque's stays off
  PrintOpaque(9, 3,
              "Go\x01"
              "n");
  PrintOpaque(0, 60, "w");  // still inverse
  Print(200, 100, "x");     // still inverse too, Print's own switch
  ref::Screen expected = background_;
  ModelGlyph(expected, 8, 3, 'G' - 32, 1, false, true);
  ModelGlyph(expected, 16, 3, 'o' - 32, 1, false, true);
  ModelGlyph(expected, 24, 3, 'n' - 32, 1, true, true);
  ModelGlyph(expected, 0, 60, 'w' - 32, 1, true, true);
  ModelGlyph(expected, 200, 100, 'x' - 32, 1, true, false);
  EXPECT_EQ(ref::FirstDifference(ref::Video(), expected), "");
  // The band: 8 rows high, as wide as the text, nothing but colours 0 and 1.
  for (int y = 3; y < 11; ++y) {
    for (int x = 8; x < 32; ++x) ASSERT_LE(PixelOf(VideoMemory, x, y), 1) << x << ", " << y;
  }
}

TEST_F(TextDrawing, PrintCenteredCountsEveryCharacter) {
  struct Case {
    std::string text;
    int x;
  } cases[] = {{"abc", 148},
               {std::string(40, 'W'), 0},
               {"\x01"
                "abc",
                144},
               {"\x01" + std::string(39, 'W'), 0}};
  for (const Case& c : cases) {
    ResetTextState();
    ref::Show(background_);
    SetColor(3);
    PrintCentered(90, c.text);
    ref::Screen centred = ref::Video();
    ResetTextState();
    ref::Show(background_);
    Print(c.x, 90, c.text);
    EXPECT_EQ(ref::FirstDifference(centred, ref::Video()), "") << c.text.size() << " characters";
  }
}

TEST_F(TextDrawing, TextsAreCutTo255Characters) {
  SetColor(3);
  ClearScreen();
  Print(0, 0, std::string(300, 'Q'));
  ref::Screen cut = ref::Video();
  ClearScreen();
  Print(0, 0, std::string(255, 'Q'));
  EXPECT_EQ(cut, ref::Video());
}

TEST_F(TextDrawing, TextRunningOffTheVideoMemoryWrapsInsideIt) {
  // (120, 205) is byte 16,382: "A" fills the last two bytes, "B" continues at
  // byte 0, the top-left cell of the screen, as the CGA's repeating memory did.
  SetColor(3);
  ClearScreen();
  Print(120, 205, "AB");
  ref::Screen expected{};
  ModelGlyph(expected, 0, 0, 'B' - 32, 3, false, false);
  ref::Screen drawn = ref::Video();
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      EXPECT_EQ(ref::Get(drawn.data(), x, y), ref::Get(expected.data(), x, y)) << x << ", " << y;
    }
  }
}
