// The picture's geometry in the window and the video memory's conversion
// into pixels.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform.h"
#include "sdl_video.h"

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
}

}  // namespace
