// The walkthroughs: key scripts that play the shipped story from page 1 to
// every ending and through each activity's outcomes. Each script names the
// pages it must show ("# pages:") and how the run ends ("# last:").
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"

namespace {

namespace fs = std::filesystem;
using testing_support::BinPath;
using testing_support::EventsNamed;
using testing_support::EventsOf;
using testing_support::ReadText;
using testing_support::RunHeadless;
using testing_support::RunProgram;

fs::path WalkthroughDir() {
  return fs::path(QUILLORY_SOURCE_DIR) / "tests" / "walkthroughs";
}

std::vector<std::string> Walkthroughs() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(WalkthroughDir())) {
    if (entry.path().extension() == ".keys") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string Header(const std::string& script, const std::string& key) {
  std::istringstream in(script);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("# " + key + ": ", 0) == 0) return line.substr(key.size() + 4);
  }
  return "";
}

class Walkthrough : public testing::TestWithParam<std::string> {};

TEST_P(Walkthrough, ShowsItsPagesInOrder) {
  std::string script = ReadText(WalkthroughDir() / (GetParam() + ".keys"));
  std::vector<std::string> expected;
  std::istringstream pages(Header(script, "pages"));
  for (std::string page; pages >> page;) expected.push_back("page " + page);
  ASSERT_FALSE(expected.empty()) << "the script names no pages";

  auto run = RunHeadless("story-headless", QUILLORY_DISK_DIR, script, {"--seed", "1850"});
  EXPECT_EQ(EventsNamed(run.log, {"page"}), expected);
  EXPECT_EQ(EventsNamed(run.log, {"error"}), std::vector<std::string>{});
  std::vector<std::string> events = EventsOf(run.log);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back(), Header(script, "last"));
}

// The shipped story's statistics, as storycheck gives them in JSON.
struct StoryFigures {
  std::vector<std::string> endings;  // the pages that ask to read again
  int realChoices = -1;
  int longestStretch = -1;       // pages in a row without a real choice
  double storyGrade = -100;      // of the story's pages, the "What really happened" ones aside
  double historyHighest = -100;  // the highest of a "What really happened" page
};

StoryFigures ShippedStoryFigures() {
  auto run = RunProgram(BinPath("storycheck"), {QUILLORY_DISK_DIR, "--stats", "--json"});
  StoryFigures figures;
  const std::string& json = run.out;
  std::smatch match;
  size_t endings = json.find("\"endings\":[");
  size_t decisions = json.find("\"near\":");
  if (endings != std::string::npos && decisions != std::string::npos) {
    std::string list = json.substr(endings, decisions - endings);
    std::regex page("\\{\"page\":([0-9.]+),\"path\"");
    for (std::sregex_iterator it(list.begin(), list.end(), page), end; it != end; ++it) {
      figures.endings.push_back((*it)[1]);
    }
  }
  auto number = [&](const char* pattern, auto& into) {
    if (std::regex_search(json, match, std::regex(pattern))) into = std::stod(match[1]);
  };
  number("\"realChoices\":([0-9]+)", figures.realChoices);
  number("\"longestStretch\":\\{\"length\":([0-9]+)", figures.longestStretch);
  number("\"story\":\\{\"grade\":(-?[0-9.]+)", figures.storyGrade);
  number("\"highest\":\\{\"page\":[0-9.]+,\"grade\":(-?[0-9.]+)", figures.historyHighest);
  return figures;
}

// What the story promises its readers and teachers: at least eight endings
// and twelve real choices, never more than twenty pages without one, the
// story's pages for a reader of 9 to 12 (grade 3.5 to 5), and history pages
// no harder than grade 5.5.
TEST(ShippedStory, KeepsItsEndingsChoicesAndReadingLevel) {
  StoryFigures figures = ShippedStoryFigures();
  EXPECT_GE(figures.endings.size(), 8u);
  EXPECT_GE(figures.realChoices, 12);
  EXPECT_GE(figures.longestStretch, 1) << "no stretch in storycheck's statistics";
  EXPECT_LE(figures.longestStretch, 20);
  EXPECT_GE(figures.storyGrade, 3.5);
  EXPECT_LE(figures.storyGrade, 5.0);
  EXPECT_GT(figures.historyHighest, -100) << "no \"What really happened\" page found";
  EXPECT_LE(figures.historyHighest, 5.5);
}

// Every ending is played to by one of the walkthroughs, so that make test
// reaches each of them.
TEST(ShippedStory, EveryEndingIsPlayedByAWalkthrough) {
  std::set<std::string> played;
  for (const std::string& name : Walkthroughs()) {
    std::istringstream pages(Header(ReadText(WalkthroughDir() / (name + ".keys")), "pages"));
    for (std::string page; pages >> page;) played.insert(page);
  }
  StoryFigures figures = ShippedStoryFigures();
  ASSERT_FALSE(figures.endings.empty());
  for (const std::string& ending : figures.endings) {
    EXPECT_TRUE(played.count(ending)) << "no walkthrough reaches the ending on page " << ending;
  }
}

// Every ending tells the reader what was real before it asks to read again:
// each page with the read-again prompt opens with "What really happened".
TEST(ShippedStory, EveryEndingAsksToReadAgainAfterWhatReallyHappened) {
  int endings = 0;
  for (const auto& entry : fs::directory_iterator(QUILLORY_DISK_DIR)) {
    std::string name = entry.path().filename().string();
    if (name.rfind("LNWY", 0) != 0) continue;
    std::istringstream lines(ReadText(entry.path()));
    std::string header, firstText;
    bool inText = false;
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.rfind("*", 0) == 0) {
        header = line;
        firstText.clear();
        inText = true;
      } else if (line.rfind("|", 0) == 0) {
        if (line == "|6") {
          ++endings;
          EXPECT_EQ(firstText.rfind("/What really happened/", 0), 0u)
              << name << ", page " << header.substr(1) << " opens with \"" << firstText << "\"";
        }
        inText = false;
      } else if (inText && firstText.empty()) {
        firstText = line;
      }
    }
  }
  EXPECT_GT(endings, 0);
}

INSTANTIATE_TEST_SUITE_P(Story, Walkthrough, testing::ValuesIn(Walkthroughs()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace
