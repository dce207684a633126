// The page interpreter seen through story-headless: commands, layout, the
// flow of text, the hand-signal pictures and the inverted bands.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "story_test_support.h"

using story_test::Events;
using story_test::Pixel;
using story_test::PrepareDisk;
using story_test::RunStory;
using story_test::TextAt;
using testing_support::ReadBytes;
using testing_support::TempDir;

namespace {

using Strings = std::vector<std::string>;
using Screen = std::vector<std::uint8_t>;

// Runs the fixture with the keys, shots written to a folder of their own.
class PageScenario : public ::testing::Test {
 protected:
  void Run(const std::string& fixture, const std::string& keys) {
    PrepareDisk(disk_.Path(), fixture);
    run_ = RunStory(disk_.Path(), keys, {"--shots", shots_.Path().string()});
  }
  Screen Shot(const std::string& name) const { return ReadBytes(shots_ / (name + ".cga")); }
  // The colour of the first lit pixel in the glyph row 1 of the cell.
  static int ColourAt(const Screen& screen, int x, int y) { return Pixel(screen, x, y + 1); }

  TempDir disk_;
  TempDir shots_;
  testing_support::HeadlessRun run_;
};

TEST_F(PageScenario, CommandsWorkInAnyCaseAnywhereInTheCommandBlock) {
  Run("commands", "shot:one y ENTER shot:two y ENTER shot:three y ENTER shot:four");
  Screen two = Shot("two");
  // "..nocls" on an answer line keeps page 1; the later "..COLO" wins.
  EXPECT_EQ(TextAt(two, 0, 0), "First page. ");
  EXPECT_EQ(TextAt(two, 0, 20), "Second. ");
  EXPECT_EQ(ColourAt(two, 0, 20), 2);
  EXPECT_EQ(ColourAt(two, 0, 0), 3);
  Screen three = Shot("three");
  EXPECT_EQ(TextAt(three, 0, 20), "Second. ");
  EXPECT_EQ(TextAt(three, 0, 40), "Third. ");
  EXPECT_EQ(ColourAt(three, 0, 40), 3);
  // Without "..NOCLS" a page starts on a cleared screen. The reader is
  // "Mike" until a name prompt says otherwise.
  Screen four = Shot("four");
  EXPECT_EQ(TextAt(four, 0, 0), "Fourth, Mike. ");
  EXPECT_EQ(TextAt(four, 0, 20), "");
  EXPECT_EQ(TextAt(four, 0, 40), "");
}

TEST_F(PageScenario, WindowAndCaptionLayoutWithTextFlowingAcrossSourceLines) {
  Run("layout", "shot:window y ENTER shot:caption");
  Screen window = Shot("window");
  EXPECT_EQ(TextAt(window, 0, 0), "_____Words that run on past the ");
  EXPECT_EQ(TextAt(window, 0, 9), "_____right margin of the window ");
  EXPECT_EQ(TextAt(window, 0, 18), "_____wrap to its left side. ");
  // The caption starts its first line at x = 0, y = 162; wrapped lines keep
  // the window's left margin.
  Screen caption = Shot("caption");
  EXPECT_EQ(TextAt(caption, 0, 162), "Words that run on past the right ");
  EXPECT_EQ(TextAt(caption, 0, 171), "_____margin of the window wrap to ");
  EXPECT_EQ(TextAt(caption, 0, 180), "_____its left side. ");
  EXPECT_EQ(TextAt(caption, 0, 0), "");
}

TEST_F(PageScenario, HandSignalsAndInvertedBandsOnTheirPages) {
  Run("signals",
      "y ENTER shot:p26 y ENTER y ENTER y ENTER y ENTER y ENTER y ENTER shot:p94 y ENTER "
      "shot:p95");
  Strings opens;
  for (const std::string& event : Events(run_, {"page", "open"})) {
    if (event.starts_with("page") || event.ends_with(".Gpf")) opens.push_back(event);
  }
  EXPECT_EQ(opens, (Strings{"page 1",         "page 26",        "open Fist.Gpf", "open Hand.Gpf",
                            "open Peace.Gpf", "page 28",        "open Fist.Gpf", "page 29",
                            "page 29.5",      "open Fist.Gpf",  "page 31",       "open Fist.Gpf",
                            "open Hand.Gpf",  "open Peace.Gpf", "page 54",       "open Fist.Gpf",
                            "open Hand.Gpf",  "open Peace.Gpf", "page 94",       "page 95"}));
  Screen p26 = Shot("p26");
  EXPECT_EQ(Pixel(p26, 18, 62), 1);
  EXPECT_EQ(Pixel(p26, 110, 62), 2);
  EXPECT_EQ(Pixel(p26, 217, 65), 3);
  EXPECT_EQ(Pixel(p26, 17, 62), 0);
  // Page 94 inverts rows 34 to 126, page 95 rows 0 to 92, on cleared screens.
  struct Band {
    std::string shot;
    int top, bottom;
  };
  for (const Band& band : {Band{"p94", 34, 126}, Band{"p95", 0, 92}}) {
    Screen screen = Shot(band.shot);
    for (int y = 0; y < 180; ++y) {
      int expected = y >= band.top && y <= band.bottom ? 3 : 0;
      EXPECT_EQ(Pixel(screen, 0, y), expected) << band.shot << " row " << y;
      EXPECT_EQ(Pixel(screen, 319, y), expected) << band.shot << " row " << y;
    }
  }
}

TEST(StoryFileText, LinuxLineEndingsShowTheSamePages) {
  TempDir dos;
  TempDir unix;
  PrepareDisk(dos.Path(), "layout");
  PrepareDisk(unix.Path());
  std::string text = testing_support::ReadText(dos / "LNWY01.TXT");
  std::string lf;
  for (char c : text) {
    if (c != '\r') lf += c;
  }
  testing_support::WriteText(unix / "LNWY01.TXT", lf);
  const std::string keys = "y ENTER";
  auto fromDos = RunStory(dos.Path(), keys);
  auto fromUnix = RunStory(unix.Path(), keys);
  EXPECT_EQ(testing_support::EventsOf(fromUnix.log), testing_support::EventsOf(fromDos.log));
  EXPECT_EQ(fromUnix.screen, fromDos.screen);
  EXPECT_EQ(TextAt(fromUnix.screen, 0, 162), "Words that run on past the right ");
}

}  // namespace
