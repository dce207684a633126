// The Guide's variant of the runtime: GetKey that empties the type-ahead
// buffer, the Hand and its pointer loop, the picture steps and the
// free-space level.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "../runtime/screen_reference.h"
#include "../runtime/scripted_keys.h"
#include "hand.h"
#include "headless_internal.h"
#include "pictures.h"
#include "run_program.h"
#include "screen.h"

namespace fs = std::filesystem;
namespace ref = screen_reference;

namespace {

// A 24 x 12 Hand of all four colours, 6 bytes a row.
void LoadTestHand() {
  std::memset(HandImage, 0xEE, HandImageBytes);  // bytes past the block
  HandImage[0] = 23;
  HandImage[1] = 0;
  HandImage[2] = 11;
  HandImage[3] = 0;
  for (int i = 0; i < 72; ++i) HandImage[4 + i] = static_cast<std::uint8_t>(i * 29 + 7);
}

int HandPixel(int c, int r) {
  return (HandImage[4 + r * 6 + c / 4] >> (6 - 2 * (c % 4))) & 3;
}

ref::Screen WithHandAt(ref::Screen s, int x, int y) {
  for (int r = 0; r < 12; ++r) {
    for (int c = 0; c < 24; ++c) {
      ref::Set(s.data(), x + c, y + r, ref::Get(s.data(), x + c, y + r) ^ HandPixel(c, r));
    }
  }
  return s;
}

}  // namespace

TEST(GuideGetKey, DropsKeysTypedBeforeItAsks) {
  ScriptKeys("[x y z] w");
  EXPECT_EQ(GetKey(), 'x');  // the burst arrives while it waits
  EXPECT_EQ(GetKey(), 'w');  // y and z were typed before it asked
  ScriptKeys("[k m]");
  EXPECT_EQ(GetKey(), KeyRight);
  EXPECT_THROW(GetKey(), HostStop);  // m dropped, nothing more to come
}

TEST(ShowHand, DrawsByExclusiveOrAndASecondCallErases) {
  LoadTestHand();
  for (auto [x, y] : {std::pair{0, 0}, std::pair{HandMaxX, HandMaxY}, std::pair{101, 37}}) {
    ref::Screen before = ref::Pattern(static_cast<unsigned>(x + y));
    ref::Show(before);
    ShowHand(x, y);
    EXPECT_EQ(ref::FirstDifference(ref::Video(), WithHandAt(before, x, y)), "") << x << ", " << y;
    ShowHand(x, y);
    EXPECT_EQ(ref::Video(), before);
  }
}

TEST(MoveHand, StepsFourPixelsAKeyWithinItsBoundsUntilAnEndingKey) {
  struct Case {
    int x, y;
    const char* keys;
    int endX, endY;
    KeyCode last;
  } cases[] = {
      {0, 0, "UP LEFT HOME ENTER", 0, 0, KeyEnter},
      {296, 188, "DOWN RIGHT PGDN ESC", 296, 188, KeyEsc},
      {0, 0, "HOME ENTER", 0, 0, KeyEnter},
      {296, 188, "PGDN ENTER", 296, 188, KeyEnter},
      {2, 50, "LEFT ENTER", 0, 50, KeyEnter},
      {294, 50, "RIGHT ENTER", 296, 50, KeyEnter},
      {50, 2, "UP ENTER", 50, 0, KeyEnter},
      {50, 186, "DOWN ENTER", 50, 188, KeyEnter},
      {100, 100, "PGUP ENTER", 104, 96, KeyEnter},
      {100, 100, "END ENTER", 96, 104, KeyEnter},
      {100, 100, "HOME ?", 96, 96, KeyHelp},
      {100, 100, "PGDN SPACE", 104, 104, KeySpace},
      {100, 100, "k k i j m m ENTER", 104, 104, KeyEnter},
      {100, 100, "RIGHT a F1 7 x ENTER", 104, 100, KeyEnter},  // other keys only blink it
      {100, 100, "KP9 KP1 KP1 ENTER", 96, 104, KeyEnter},
      {100, 100, "ENTER RIGHT", 100, 100, KeyEnter},
  };
  LoadTestHand();
  for (const Case& c : cases) {
    ref::Screen before = ref::Pattern(11);
    ref::Show(before);
    ScriptKeys(c.keys);
    std::int16_t x = static_cast<std::int16_t>(c.x);
    std::int16_t y = static_cast<std::int16_t>(c.y);
    MoveHand(x, y);
    EXPECT_EQ(x, c.endX) << c.keys;
    EXPECT_EQ(y, c.endY) << c.keys;
    EXPECT_EQ(LastKey, c.last) << c.keys;
    EXPECT_EQ(ref::Video(), before) << c.keys << ": the Hand is erased on return";
  }
}

TEST(MoveHand, TheHandIsOnTheScreenWhileItWaits) {
  LoadTestHand();
  ref::Screen before = ref::Pattern(12);
  ref::Show(before);
  ScriptKeys("RIGHT DOWN");
  std::int16_t x = 40;
  std::int16_t y = 60;
  EXPECT_THROW(MoveHand(x, y), HostStop);  // the run ends in the third wait
  EXPECT_EQ(ref::FirstDifference(ref::Video(), WithHandAt(before, 44, 64)), "");
}

TEST(StartGraphics, TheGuideTakesItsFreeSpaceLevelAndLeavesTheSeed) {
  struct Case {
    std::int32_t freeBytes;
    int level;
  } cases[] = {{2000000, 2}, {1999999, 1}, {400000, 1}, {399999, 0}, {0, 0}, {-1, 0}};
  for (const Case& c : cases) {
    headless::ResetHostServices(777u, c.freeBytes);
    HostSetRandomSeed(31);
    StartGraphics();
    EXPECT_EQ(DiskSpaceLevel, c.level) << c.freeBytes;
    int drawn = HostRandom(1 << 30);
    HostSetRandomSeed(31);
    EXPECT_EQ(drawn, HostRandom(1 << 30)) << "the Guide does not seed";
  }
}

TEST(GuidePictures, ReadDecodeAndShow) {
  testing_support::TempDir disk;
  {
    std::ofstream out(disk / "QLTEST.CBF", std::ios::binary);
    out.write("\x03\xAA\xBF\xFF\x55", 5);
  }
  fs::path start = fs::current_path();
  fs::current_path(disk.Path());
  ReadPictureFile("qltest.cbf");
  DecodePicture();
  ShowPicture();
  EXPECT_EQ(LoadBufferBytes, 5);
  EXPECT_EQ(VideoMemory[0], 0xAA);
  EXPECT_EQ(VideoMemory[3], 0xAA);
  EXPECT_EQ(VideoMemory[4], 0x55);
  EXPECT_EQ(VideoMemory[16383], 0x55);

  testing::internal::CaptureStderr();
  int code = -1;
  try {
    ReadPictureFile("missing.cbf");
  } catch (const HostStop& stop) {
    code = stop.code;
  }
  std::string errors = testing::internal::GetCapturedStderr();
  fs::current_path(start);
  EXPECT_EQ(code, 2);
  EXPECT_NE(errors.find("Runtime error 2"), std::string::npos);
}

TEST(GuideStartUp, StopsWithoutTheHand) {
  testing_support::TempDir disk;
  testing_support::CopyDisk(disk.Path());
  fs::remove(disk / "hand.dat");
  testing_support::HeadlessRun run =
      testing_support::RunHeadless("guide-headless", disk.Path(), "");
  EXPECT_EQ(run.result.status, 2);
  EXPECT_EQ(run.result.err.rfind("Runtime error 2\n", 0), 0u) << run.result.err;
  EXPECT_EQ(testing_support::EventsOf(run.log),
            (std::vector<std::string>{"open qlchrset.fnt", "open hand.dat", "exit 2"}));
}
