// The story map the build draws (target story-map): the links of the story
// on the built disk as they are now, whole and in parts, and every page of
// them drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "run_program.h"

namespace {

namespace fs = std::filesystem;
using testing_support::BinPath;
using testing_support::ReadText;
using testing_support::RunProgram;

TEST(StoryMap, IsDrawnFromTheStoryOnTheDisk) {
  const fs::path svg = QUILLORY_STORY_MAP_SVG;
  const fs::path dot = fs::path(svg).replace_extension(".dot");
  ASSERT_TRUE(fs::exists(dot)) << dot << " was not made (cmake --build build --target story-map)";
  ASSERT_TRUE(fs::exists(svg)) << svg
                               << " was not drawn: Graphviz's dot (Debian: graphviz) draws it";
  // The map's links are those storycheck reads from the disk now: the build
  // made it again after the story last changed.
  auto map = RunProgram(BinPath("storycheck"), {QUILLORY_DISK_DIR, "--map"});
  ASSERT_EQ(map.status, 0) << map.err;
  const std::string links = ReadText(dot);
  EXPECT_EQ(links, map.out);
  // So are the parts the web site's teachers' page draws.
  auto parts = RunProgram(BinPath("storycheck"), {QUILLORY_DISK_DIR, "--map-parts"});
  ASSERT_EQ(parts.status, 0) << parts.err;
  EXPECT_EQ(ReadText(fs::path(svg).replace_filename("story-map-parts.dot")), parts.out);
  // Every page of the links is a node of the drawing.
  const std::string drawing = ReadText(svg);
  std::set<std::string> pages;
  std::regex node("\n  (p[0-9m]+) \\[label=");
  for (std::sregex_iterator it(links.begin(), links.end(), node), end; it != end; ++it) {
    pages.insert((*it)[1]);
  }
  EXPECT_GE(pages.size(), 100u);
  for (const std::string& page : pages) {
    EXPECT_NE(drawing.find("<title>" + page + "</title>"), std::string::npos) << page;
  }
}

}  // namespace
