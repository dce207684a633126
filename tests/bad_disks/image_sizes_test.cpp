// Pictures and sprites whose sizes cannot be: image blocks wider or taller
// than the screen or than their file, blocks of zero sizes, sprite files
// full of the largest and the smallest sizes, and picture streams that claim
// more than the 16,384 bytes of a screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "story_test_support.h"
#include "walks.h"

namespace bad_disks {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using story_test::PrepareDisk;
using story_test::RunStory;
using story_test::ScreenModel;
using testing_support::EventsOf;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteText;

void WriteBytes(const fs::path& file, const Bytes& bytes) {
  WriteText(file, std::string(bytes.begin(), bytes.end()));
}

// An image block's size words for width w and height h, then `rows` bytes.
Bytes Block(int w, int h, size_t rowBytes, std::uint8_t fill = 0xFF) {
  Bytes block = {
      static_cast<std::uint8_t>((w - 1) & 0xFF), static_cast<std::uint8_t>((w - 1) >> 8 & 0xFF),
      static_cast<std::uint8_t>((h - 1) & 0xFF), static_cast<std::uint8_t>((h - 1) >> 8 & 0xFF)};
  block.insert(block.end(), rowBytes, fill);
  return block;
}

struct SpriteCase {
  std::string name;
  Bytes fist;
  // What the fist adds to the page that shows no sprite: a white box, or
  // nothing when x1 > x2.
  int x1, y1, x2, y2;
};

const SpriteCase SpriteCases[] = {
    {"sizes of 65,536", Block(65536, 65536, 64), 1, 0, 0, 0},
    {"one pixel wider than the screen allows", Block(303, 1, 76), 1, 0, 0, 0},
    {"as wide as the screen allows", Block(302, 1, 76), 18, 62, 319, 62},
    // Rows below the screen are left out; only 16,384 bytes are read. The
    // question at the foot of the page then clears rows 191 to 199.
    {"65,536 rows", Block(8, 65536, 2 * 65536), 18, 62, 25, 190},
    // Rows past the file's end come from LoadBuffer, which nothing has
    // filled yet: colour 0.
    {"taller than its file", Block(8, 100, 20), 18, 62, 25, 71},
    {"sizes of zero: one pixel", Block(1, 1, 1, 0xC0), 18, 62, 18, 62},
    {"shorter than its size words", Bytes{5, 0, 0}, 1, 0, 0, 0},
    {"empty", Bytes{}, 1, 0, 0, 0},
};

class ImpossibleSprite : public testing::TestWithParam<SpriteCase> {};

// Page 28 shows "Fist.Gpf" at (18, 62) over the same text as page 29, which
// shows none.
TEST_P(ImpossibleSprite, IsPutAsFarAsTheScreenAndItsFileHoldIt) {
  const SpriteCase& c = GetParam();
  TempDir disk, shots;
  PrepareDisk(disk.Path());
  WriteText(disk / "LNWY01.TXT", "*1\r\n|1\r\n\"Y\",28\r\n");
  WriteText(disk / "LNWY02.TXT",
            "*28\r\nThe same text.\r\n|1\r\n\"Y\",29\r\n*29\r\nThe same text.\r\n|1\r\n");
  WriteBytes(disk / "Fist.Gpf", c.fist);
  HeadlessRun run = RunStory(disk.Path(), "y ENTER shot:fist y ENTER shot:none",
                             {"--shots", shots.Path().string()});
  ExpectCalmStory(run, c.name);
  EXPECT_EQ(story_test::Events(run, {"page", "open"}),
            (Strings{"open qlchrset.fnt", "open hand.dat", "page 1", "open LNWY01.TXT", "page 28",
                     "open LNWY02.TXT", "open Fist.Gpf", "page 29"}));
  ScreenModel expected(ReadBytes(shots / "none.cga"));
  ASSERT_EQ(expected.bytes.size(), 16384u);
  if (c.x1 <= c.x2) expected.Fill(c.x1, c.y1, c.x2, c.y2, 3);
  EXPECT_EQ(ReadBytes(shots / "fist.cga"), expected.bytes);
}

INSTANTIATE_TEST_SUITE_P(Story, ImpossibleSprite, testing::ValuesIn(SpriteCases),
                         [](const testing::TestParamInfo<SpriteCase>& info) {
                           return TestName(info.param.name);
                         });

// Every sprite file of the disk, its size kept, filled with 0xFF (blocks of
// 65,536 by 65,536 pixels, never drawn) or 0x00 (blocks of one black pixel):
// the programs that read it go their way as with the real file, and the
// imageblock tool refuses the block that does not fit its file.
TEST(ImpossibleSprites, EverySpriteFileOfTheDiskFullOfLargestOrSmallestSizes) {
  int files = 0;
  for (const std::string& file : DiskFileNames()) {
    if (!IsSpriteFile(file)) continue;
    ++files;
    for (std::uint8_t fill : {std::uint8_t{0xFF}, std::uint8_t{0x00}}) {
      SCOPED_TRACE(file + " filled with " + std::to_string(fill));
      std::set<std::string> tried;
      DiskCopy disk;
      WriteBytes(disk / file, Bytes(fs::file_size(disk / file), fill));
      for (const Walk& walk : Walks()) {
        const IntactRun& intact = Intact(walk);
        if (tried.count(walk.runner) ||
            FirstIndexOf(intact.events, "open " + file) == intact.events.size()) {
          continue;
        }
        tried.insert(walk.runner);
        HeadlessRun run = RunWalk(walk, disk.Path(), walk.keys);
        EXPECT_EQ(CrashReport(run.result), "") << walk.name;
        EXPECT_EQ(EventsOf(run.log), intact.events) << walk.name;
        EXPECT_EQ(run.result.status, intact.status) << walk.name;
        EXPECT_EQ(run.result.out, intact.out) << walk.name;
        EXPECT_EQ(run.result.err, "") << walk.name;
      }
      EXPECT_FALSE(tried.empty()) << "no walk reads " << file;
      TempDir out;
      testing_support::ProgramResult tool = testing_support::RunProgram(
          testing_support::BinPath("imageblock"),
          {"decode", (disk / file).string(), (out / "block.txt").string()});
      EXPECT_EQ(CrashReport(tool), "");
      EXPECT_EQ(tool.status, fill == 0xFF ? 1 : 0) << tool.err;
    }
  }
  EXPECT_GE(files, 5);  // the Hand, three hand signals and the forest's sheet
}

// Picture streams whose operations write past the screen: decoding stops at
// the screen's end, and what was written up to it is shown.
struct PictureCase {
  std::string name;
  Bytes stream;
  Bytes screen;  // the 16,384 bytes decoded
};

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// 16,369 bytes of 0xFF in one long run, then `tail` filling the last 15.
Bytes EndingIn(const Bytes& tail) {
  Bytes screen(16369 + tail.size(), 0xFF);
  std::copy(tail.begin(), tail.end(), screen.begin() + 16369);
  return screen;
}

std::vector<PictureCase> PictureCases() {
  const Bytes longRun = {0xBF, 0xF0, 0xFF};  // 63 * 256 + 240 + 1 = 16,369 bytes
  Bytes literal = {0xFF};
  literal.insert(literal.end(), 63, 0xAA);
  Bytes pairs;
  for (int i = 0; i < 15; ++i) pairs.push_back(i % 2 ? 0x22 : 0x11);
  Bytes halfRuns;  // one-byte runs: two bytes of file for each byte of screen
  for (int i = 0; i < 10000; ++i) halfRuns.insert(halfRuns.end(), {0x00, 0x55});
  Bytes halfScreen(8192, 0x55);
  halfScreen.resize(16384, 0);
  return {
      {"two screens of long runs", {0xBF, 0xFF, 0x55, 0xBF, 0xFF, 0xAA}, Bytes(16384, 0x55)},
      {"literal past the end", Concat({longRun, literal}), EndingIn(Bytes(15, 0xAA))},
      {"pair run past the end", Concat({longRun, {0x7F, 0x11, 0x22}}), EndingIn(pairs)},
      {"run past the end", Concat({longRun, {0x3F, 0x33}}), EndingIn(Bytes(15, 0x33))},
      // A file of 20,000 bytes is read as far as 16,384 of them.
      {"file longer than a screen", halfRuns, halfScreen},
  };
}

class OverlongPicture : public testing::TestWithParam<PictureCase> {};

TEST_P(OverlongPicture, DecodesUpToTheScreensEnd) {
  const PictureCase& c = GetParam();
  TempDir disk, shots;
  PrepareDisk(disk.Path());
  WriteText(disk / "LNWY01.TXT", "*1\r\n|1\r\n..LOAD \"big.cbf\"\r\n");
  WriteBytes(disk / "BIG.CBF", c.stream);
  HeadlessRun run = RunStory(disk.Path(), "", {"--shots", shots.Path().string()});
  ExpectCalmStory(run, c.name);
  EXPECT_EQ(story_test::Events(run, {"page", "open", "prompt"}),
            (Strings{"open qlchrset.fnt", "open hand.dat", "page 1", "open LNWY01.TXT",
                     "open BIG.CBF", "prompt 1"}));
  // The yes/no question covers the lower screen: the upper hundred rows of
  // both banks and the unshown tails are the picture's.
  ASSERT_EQ(run.screen.size(), 16384u);
  for (size_t bank : {size_t{0}, size_t{0x2000}}) {
    for (size_t i = bank; i < bank + 4000; ++i) {
      ASSERT_EQ(run.screen[i], c.screen[i]) << "byte " << i;
    }
    for (size_t i = bank + 0x1F40; i < bank + 0x2000; ++i) {
      ASSERT_EQ(run.screen[i], c.screen[i]) << "byte " << i;
    }
  }

  // The Guide shows it as its title and goes on as with its own.
  for (const Walk& walk : Walks()) {
    if (walk.runner != "guide-headless") continue;
    DiskCopy guideDisk;
    WriteBytes(guideDisk / "qltitle.cbf", c.stream);
    HeadlessRun guide = RunWalk(walk, guideDisk.Path(), walk.keys);
    EXPECT_EQ(CrashReport(guide.result), "");
    EXPECT_EQ(EventsOf(guide.log), Intact(walk).events);
    EXPECT_EQ(guide.result.out, Intact(walk).out);
  }

  // The cbf tool decodes it with a warning.
  TempDir out;
  testing_support::ProgramResult tool = testing_support::RunProgram(
      testing_support::BinPath("cbf"),
      {"decode", (disk / "BIG.CBF").string(), (out / "big.png").string()});
  EXPECT_EQ(CrashReport(tool), "");
  EXPECT_EQ(tool.status, 0) << tool.err;
}

INSTANTIATE_TEST_SUITE_P(Story, OverlongPicture, testing::ValuesIn(PictureCases()),
                         [](const testing::TestParamInfo<PictureCase>& info) {
                           return TestName(info.param.name);
                         });

}  // namespace
}  // namespace bad_disks
