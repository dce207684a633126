// The picture's geometry in the window and the video memory's conversion
// into pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <tuple>
#include <vector>

#include "platform.h"
#include "sdl_picture.h"

using namespace sdl_backend;

namespace {

struct LayoutCase {
  const char* name;
  int outWidth, outHeight;
  bool integer;
  int maxTexture;
  SDL_Rect dest;
  int upscaleX, upscaleY;
};

TEST(ScaleLayout, FitsTheFourByThreePictureIntoTheOutput) {
  const LayoutCase cases[] = {
      {"exact 4:3 window", 1280, 960, false, 16384, {0, 0, 1280, 960}, 4, 5},
      {"wide screen letterboxed left and right",
       1920,
       1080,
       false,
       16384,
       {240, 0, 1440, 1080},
       5,
       6},
      {"tall window letterboxed above and below",
       1000,
       1000,
       false,
       16384,
       {0, 125, 1000, 750},
       4,
       4},
      {"window smaller than the screen", 200, 150, false, 16384, {0, 0, 200, 150}, 1, 1},
      {"integer scaling takes the largest whole multiple",
       1920,
       1080,
       true,
       16384,
       {320, 60, 1280, 960},
       4,
       5},
      {"integer scaling at exactly three", 960, 720, true, 16384, {0, 0, 960, 720}, 3, 4},
      {"integer scaling when not even one fits", 300, 300, true, 16384, {0, 37, 300, 225}, 1, 2},
      {"enlargement kept within the largest texture",
       3840,
       2160,
       false,
       2048,
       {480, 0, 2880, 2160},
       6,
       10},
      {"no output at all", 0, 0, false, 16384, {0, 0, 0, 0}, 1, 1},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScaleLayout layout = ComputeScaleLayout(c.outWidth, c.outHeight, c.integer, c.maxTexture);
    EXPECT_EQ(layout.dest.x, c.dest.x);
    EXPECT_EQ(layout.dest.y, c.dest.y);
    EXPECT_EQ(layout.dest.w, c.dest.w);
    EXPECT_EQ(layout.dest.h, c.dest.h);
    EXPECT_EQ(layout.upscaleX, c.upscaleX);
    EXPECT_EQ(layout.upscaleY, c.upscaleY);
  }
}

TEST(ScaleLayout, AClickFindsThePicturePixelUnderIt) {
  // 1280 x 720: the 4:3 picture is 960 x 720 from x 160, three output
  // pixels a screen pixel across and 3.6 down.
  ScaleLayout layout = ComputeScaleLayout(1280, 720, false, 0);
  struct Case {
    int outX, outY;
    bool inside;
    int x, y;
  };
  const Case cases[] = {
      {160, 0, true, 0, 0},       {1119, 719, true, 319, 199}, {163, 4, true, 1, 1},
      {640, 360, true, 160, 100}, {159, 360, false, 0, 0},     {1120, 360, false, 0, 0},
      {640, 720, false, 0, 0},
  };
  for (const Case& c : cases) {
    int x = -1;
    int y = -1;
    EXPECT_EQ(PicturePointAt(layout, c.outX, c.outY, x, y), c.inside) << c.outX << "," << c.outY;
    if (c.inside) {
      EXPECT_EQ(x, c.x) << c.outX;
      EXPECT_EQ(y, c.y) << c.outY;
    }
  }
}

TEST(ScaleLayout, DefaultWindowIsTheLargestWholeScaleThatFits) {
  EXPECT_EQ(DefaultWindowScale(1920, 1050), 4);  // 1280 x 960
  EXPECT_EQ(DefaultWindowScale(2560, 1400), 5);  // 1600 x 1200
  EXPECT_EQ(DefaultWindowScale(1366, 728), 2);   // 720 rows leave no room for a frame
  EXPECT_EQ(DefaultWindowScale(3840, 2100), 8);
  EXPECT_EQ(DefaultWindowScale(320, 200), 1);  // never less than 1
}

TEST(ScreenConversion, EveryPixelGetsItsPaletteColour) {
  // Each pixel's colour set through the CGA layout worked out here, on a
  // pattern in which every colour meets every other one in each bank.
  std::vector<std::uint8_t> video(VideoBytes, 0);
  auto colourAt = [](int x, int y) { return (x + 3 * y + x / 7) % 4; };
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      int offset = (y % 2) * 0x2000 + (y / 2) * 80 + x / 4;
      video[offset] |= static_cast<std::uint8_t>(colourAt(x, y) << (6 - 2 * (x % 4)));
    }
  }
  // The unshown tails of both banks do not appear anywhere.
  std::memset(video.data() + 0x1F40, 0xFF, 192);
  std::memset(video.data() + 0x3F40, 0xFF, 192);
  std::vector<std::uint32_t> pixels(320 * 200, 0);
  ConvertScreen(video.data(), pixels.data());
  int wrong = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      std::uint32_t expected = 0xFF000000u | PaletteRgb[colourAt(x, y)];
      if (pixels[y * 320 + x] != expected && wrong++ < 5) {
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << pixels[y * 320 + x];
      }
    }
  }
  EXPECT_EQ(wrong, 0);

  // Converting some rows anew gives them their colours and leaves the others
  // as they were.
  std::vector<std::uint32_t> rows(320 * 200, 7);
  ConvertRows(video.data(), rows.data(), 1, 2);
  auto untouched = [](std::uint32_t p) { return p == 7; };
  EXPECT_TRUE(std::equal(rows.begin() + 320, rows.begin() + 3 * 320, pixels.begin() + 320));
  EXPECT_TRUE(std::all_of(rows.begin(), rows.begin() + 320, untouched));
  EXPECT_TRUE(std::all_of(rows.begin() + 3 * 320, rows.end(), untouched));
}

}  // namespace

namespace {

std::vector<std::uint32_t> ScreenPixels(const std::vector<std::uint8_t>& video) {
  std::vector<std::uint32_t> pixels(320 * 200);
  ConvertScreen(video.data(), pixels.data());
  return pixels;
}

void SetPixel(std::vector<std::uint8_t>& video, int x, int y, int colour) {
  int offset = (y % 2) * 0x2000 + (y / 2) * 80 + x / 4;
  int shift = 6 - 2 * (x % 4);
  video[offset] = static_cast<std::uint8_t>((video[offset] & ~(3 << shift)) | colour << shift);
}

TEST(ChangedBands, FindTheScreenRowsThatDiffer) {
  struct Case {
    const char* name;
    int offset;  // the byte changed, -1 for none
    int first, last;
    int left, right;  // the columns of the byte's four pixels
  };
  const Case cases[] = {
      {"first byte of the odd bank is row 1", 0x2000, 1, 1, 0, 3},
      {"last shown byte is row 199", 0x2000 + 99 * 80 + 79, 199, 199, 316, 319},
      {"row 0", 5, 0, 0, 20, 23},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> before(VideoBytes, 0x1B);
    std::vector<std::uint8_t> after = before;
    after[c.offset] ^= 0x40;
    ChangedBands bands = FindChangedBands(before.data(), after.data());
    ASSERT_EQ(bands.count, 1);
    EXPECT_EQ(bands.band[0].first, c.first);
    EXPECT_EQ(bands.band[0].last, c.last);
    EXPECT_EQ(bands.columns[0].left, c.left);
    EXPECT_EQ(bands.columns[0].right, c.right);
  }
  std::vector<std::uint8_t> before(VideoBytes, 0x1B);
  EXPECT_EQ(FindChangedBands(before.data(), before.data()).count, 0) << "nothing changed";
  std::vector<std::uint8_t> tail = before;
  tail[0x1F40 + 3] ^= 0x40;
  EXPECT_EQ(FindChangedBands(before.data(), tail.data()).count, 0) << "the unshown tail of a bank";
}

// Changes far apart (a star in a corner, a figure below) are separate bands;
// close ones are one; past the last band it reaches on to the last change.
TEST(ChangedBands, KeepFarChangesApartAndCloseOnesTogether) {
  auto bandsFor = [](const std::vector<int>& rows) {
    std::vector<std::uint8_t> before(VideoBytes, 0);
    std::vector<std::uint8_t> after = before;
    for (int y : rows) SetPixel(after, 100, y, 2);
    ChangedBands found = FindChangedBands(before.data(), after.data());
    std::vector<std::pair<int, int>> bands;
    for (int i = 0; i < found.count; ++i)
      bands.emplace_back(found.band[i].first, found.band[i].last);
    return bands;
  };
  using Bands = std::vector<std::pair<int, int>>;
  EXPECT_EQ(bandsFor({5, 140}), (Bands{{5, 5}, {140, 140}}));
  EXPECT_EQ(bandsFor({17, 17 + MergeGapRows, 40}), (Bands{{17, 17 + MergeGapRows}, {40, 40}}));
  std::vector<int> many;
  for (int y = 0; y < 200; y += 20) many.push_back(y);  // ten changes
  Bands capped = bandsFor(many);
  ASSERT_EQ(capped.size(), static_cast<size_t>(MaxChangedBands));
  EXPECT_EQ(capped.front(), std::make_pair(0, 0));
  EXPECT_EQ(capped.back(), std::make_pair(20 * (MaxChangedBands - 1), 180));
}

// A band's columns span the changes of all its rows, each to its whole byte.
TEST(ChangedBands, SpanTheColumnsOfEveryChangeInTheBand) {
  std::vector<std::uint8_t> before(VideoBytes, 0);
  std::vector<std::uint8_t> after = before;
  SetPixel(after, 309, 3, 1);                   // a twinkle's ray in the corner
  SetPixel(after, 101, 150, 2);                 // the walker, far below
  SetPixel(after, 130, 150 + MergeGapRows, 3);  // and close to it
  ChangedBands bands = FindChangedBands(before.data(), after.data());
  ASSERT_EQ(bands.count, 2);
  EXPECT_EQ(bands.columns[0].left, 308);
  EXPECT_EQ(bands.columns[0].right, 311);
  EXPECT_EQ(bands.columns[1].left, 100);
  EXPECT_EQ(bands.columns[1].right, 131);
}

TEST(SharpScaler, RedoingTheRectangleOfAChangeGivesTheWholePictureAnew) {
  std::vector<std::uint8_t> video(VideoBytes, 0);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) SetPixel(video, x, y, (x / 3 + y / 2 + x * y / 97) % 4);
  }
  for (int integer : {0, 1}) {
    SCOPED_TRACE(integer ? "integer scaling" : "fit");
    ScaleLayout layout = ComputeScaleLayout(1366, 1000, integer == 1, 16384);
    SharpScaler scaler;
    scaler.Resize(layout.dest.w, layout.dest.h, layout.upscaleX, layout.upscaleY);
    const int w = layout.dest.w;
    const int h = layout.dest.h;

    std::vector<std::uint32_t> old(static_cast<std::size_t>(w) * h);
    scaler.Scale(ScreenPixels(video).data(), 0, h - 1, old.data());

    // A cursor cell of 8 x 8 changes colour.
    std::vector<std::uint8_t> changed = video;
    for (int y = 96; y < 104; ++y) {
      for (int x = 40; x < 48; ++x) SetPixel(changed, x, y, 3);
    }
    std::vector<std::uint32_t> whole(old.size());
    scaler.Scale(ScreenPixels(changed).data(), 0, h - 1, whole.data());

    ChangedBands screenRows = FindChangedBands(video.data(), changed.data());
    ASSERT_EQ(screenRows.count, 1);
    RowBand rows = scaler.RowsShowing(screenRows.band[0].first, screenRows.band[0].last);
    ASSERT_LE(rows.first, rows.last);
    EXPECT_LT(rows.last - rows.first, h / 10) << "only the rows around the cell are redone";
    std::vector<std::uint32_t> patched = old;
    scaler.Scale(ScreenPixels(changed).data(), rows.first, rows.last, patched.data());
    EXPECT_TRUE(patched == whole);

    // Within those rows, only the columns around the cell.
    ColumnSpan columns = scaler.ColumnsShowing(screenRows.columns[0]);
    ASSERT_LE(columns.left, columns.right);
    EXPECT_LT(columns.right - columns.left, w / 10) << "only the columns around the cell";
    std::vector<std::uint32_t> boxed = old;
    scaler.Scale(ScreenPixels(changed).data(), rows.first, rows.last, columns, boxed.data());
    EXPECT_TRUE(boxed == whole);
  }
}

// Rows that repeat the row above are copied from it: each row computed on its
// own (never a copy) is the same as in the whole picture.
TEST(SharpScaler, EveryRowComputedAloneIsTheSameAsInTheWholePicture) {
  std::vector<std::uint8_t> video(VideoBytes, 0);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) SetPixel(video, x, y, (x * 7 + y * 3 + x * y / 13) % 4);
  }
  const std::vector<std::uint32_t> screen = ScreenPixels(video);
  for (auto [width, height, integer] :
       {std::tuple{960, 720, false}, std::tuple{1366, 1000, false}, std::tuple{1366, 1000, true}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + (integer ? " sharp" : ""));
    ScaleLayout layout = ComputeScaleLayout(width, height, integer, 16384);
    const int w = layout.dest.w;
    const int h = layout.dest.h;
    SharpScaler scaler;
    scaler.Resize(w, h, layout.upscaleX, layout.upscaleY);
    std::vector<std::uint32_t> whole(static_cast<std::size_t>(w) * h);
    scaler.Scale(screen.data(), 0, h - 1, whole.data());
    std::vector<std::uint32_t> alone(whole.size(), 0);
    for (int y = 0; y < h; ++y) scaler.Scale(screen.data(), y, y, alone.data());
    EXPECT_TRUE(alone == whole);
  }
}

// Computed straight into a window's surface: the picture's place in a wider
// surface, its own pixels only, with the surface's top byte (none for XRGB).
TEST(SharpScaler, IntoASurfaceGivesThePicturesPixelsAtItsPlace) {
  std::vector<std::uint8_t> video(VideoBytes, 0);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) SetPixel(video, x, y, (x + 2 * y) % 4);
  }
  ScaleLayout layout = ComputeScaleLayout(1000, 600, false, 16384);
  const int w = layout.dest.w;
  const int h = layout.dest.h;
  SharpScaler scaler;
  scaler.Resize(w, h, layout.upscaleX, layout.upscaleY);
  std::vector<std::uint32_t> picture(static_cast<std::size_t>(w) * h);
  scaler.Scale(ScreenPixels(video).data(), 0, h - 1, picture.data());

  constexpr std::uint32_t Untouched = 0x12345678;
  const int pitch = 1000 + 3;  // a surface's rows may be wider than its pixels
  for (std::uint32_t alpha : {0xFF000000u, 0u}) {
    SCOPED_TRACE(alpha != 0 ? "ARGB" : "XRGB");
    std::vector<std::uint32_t> surface(static_cast<std::size_t>(pitch) * 600, Untouched);
    std::uint32_t* place = surface.data() + layout.dest.y * pitch + layout.dest.x;
    scaler.Scale(ScreenPixels(video).data(), 0, h - 1, {0, w - 1},
                 PictureTarget{place, pitch, alpha});
    int wrong = 0;
    int outside = 0;
    for (int y = 0; y < 600; ++y) {
      for (int x = 0; x < pitch; ++x) {
        std::uint32_t got = surface[static_cast<std::size_t>(y) * pitch + x];
        int px = x - layout.dest.x;
        int py = y - layout.dest.y;
        if (px >= 0 && px < w && py >= 0 && py < h) {
          wrong += got != (alpha | (picture[static_cast<std::size_t>(py) * w + px] & 0xFFFFFF));
        } else {
          outside += got != Untouched;
        }
      }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(outside, 0);
  }
}

TEST(SharpScaler, EdgesBlurAtMostOneOutputPixel) {
  // Stripes of one screen row (and one column) each: enlarged to whole
  // multiples first, every boundary between two screen rows is at most one
  // blended output row, where smoothing the 200 rows straight to 720 would
  // blend two or three; a whole horizontal multiple blends no column.
  std::vector<std::uint8_t> rowStripes(VideoBytes, 0);
  std::vector<std::uint8_t> columnStripes(VideoBytes, 0);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      SetPixel(rowStripes, x, y, 1 + y % 3);
      SetPixel(columnStripes, x, y, 1 + x % 3);
    }
  }
  ScaleLayout layout = ComputeScaleLayout(960, 720, true, 16384);
  ASSERT_EQ(layout.dest.w, 960);
  ASSERT_EQ(layout.dest.h, 720);
  SharpScaler scaler;
  scaler.Resize(960, 720, layout.upscaleX, layout.upscaleY);
  std::vector<std::uint32_t> picture(960 * 720);

  scaler.Scale(ScreenPixels(rowStripes).data(), 0, 719, picture.data());
  auto isPalette = [](std::uint32_t c) {
    for (std::uint32_t p : PaletteRgb) {
      if ((c & 0xFFFFFF) == p) return true;
    }
    return false;
  };
  int blended = 0;
  bool blendedTwiceInARow = false;
  for (int y = 0; y < 720; ++y) {
    bool mixed = !isPalette(picture[y * 960]);
    if (mixed && y > 0 && !isPalette(picture[(y - 1) * 960])) blendedTwiceInARow = true;
    blended += mixed;
  }
  EXPECT_LE(blended, 199);
  EXPECT_FALSE(blendedTwiceInARow);

  scaler.Scale(ScreenPixels(columnStripes).data(), 0, 719, picture.data());
  int wrong = 0;
  for (int y = 0; y < 720; y += 7) {
    for (int x = 0; x < 960; ++x) {
      wrong += picture[y * 960 + x] != (0xFF000000u | PaletteRgb[1 + (x / 3) % 3]);
    }
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
