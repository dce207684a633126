// The walkthroughs: key scripts that play the shipped story from page 1 to
// every ending and through each activity's outcomes. Each script names the
// pages it must show ("# pages:") and how the run ends ("# last:").
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"

namespace {

namespace fs = std::filesystem;
using testing_support::EventsNamed;
using testing_support::EventsOf;
using testing_support::ReadText;
using testing_support::RunHeadless;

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

INSTANTIATE_TEST_SUITE_P(Story, Walkthrough, testing::ValuesIn(Walkthroughs()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace
