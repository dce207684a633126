// Damaged and hostile story files: whatever a file holds, story-headless
// ends normally or waits for a key; it never crashes.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "story_test_support.h"

using story_test::PrepareDisk;
using story_test::RunStory;
using testing_support::TempDir;

namespace {

// Pieces that the engine reads with care, mixed with arbitrary bytes.
const std::vector<std::string> Pieces = {
    "*",         "*1",
    "*1.5",      "|",
    "|1",        "|6",
    "|19",       "\"",
    "\"Y\",",    ",",
    "2",         "-1",
    "1",         "99999999999",
    "-32768",    "32767",
    "0.5",       "(",
    ")",         "..WINDOW(",
    "..STARTY(", "..LOAD \"",
    "..COLO(",   "..CAPT",
    "..NOCLS",   "@ENTER,",
    "@ELSE,",    "[NAME]",
    "[CW3]",     "/",
    "<",         " ",
    "word",      "\r\n",
    "\n",        "\r",
    "\x1a",      std::string(1, '\0'),
    "\x01",      "\x02",
    "\xff",      std::string(60, 'w'),
};

std::string RandomStory(std::mt19937& random) {
  std::string text;
  int pieces = std::uniform_int_distribution<int>(0, 600)(random);
  std::uniform_int_distribution<size_t> pick(0, Pieces.size() - 1);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int i = 0; i < pieces; ++i) {
    if (random() % 10 == 0) {
      text += static_cast<char>(byte(random));
    } else {
      text += Pieces[pick(random)];
    }
  }
  return text;
}

void ExpectCalmEnd(const testing_support::HeadlessRun& run, const std::string& what) {
  EXPECT_EQ(run.result.status, 0) << what << "\n" << run.result.err;
  ASSERT_FALSE(run.log.empty()) << what;
  std::string last = testing_support::EventsOf(run.log).back();
  EXPECT_TRUE(last == "exit 0" || last == "stop keys") << what << ": " << last;
}

TEST(HostileStoryFiles, RandomFilesNeverCrashTheStory) {
  std::mt19937 random(20261222);
  for (int i = 0; i < 60; ++i) {
    TempDir disk;
    PrepareDisk(disk.Path());
    std::string story = RandomStory(random);
    testing_support::WriteText(disk / "LNWY01.TXT", story);
    auto run = RunStory(disk.Path(), "y ENTER ENTER n ENTER y ENTER ENTER y ENTER n ENTER");
    ExpectCalmEnd(run, "random story " + std::to_string(i));
  }
}

TEST(HostileStoryFiles, FarCoordinatesAndLongWordsStayOnTheirTables) {
  const std::vector<std::string> commands = {
      "..WINDOW(-32768,32767)\r\n..STARTY(32767)", "..WINDOW(300,10)\r\n..STARTY(-32768)",
      "..WINDOW(-500,-400)", "..STARTY(195)", "..CAPT\r\n..WINDOW(0,8)"};
  std::string words;
  for (int i = 0; i < 40; ++i) words += std::string(40, 'a' + i % 26) + "\r\n";
  words += "[NAME][NAME][NAME][NAME][NAME][NAME]x<\r\n";
  words += "/[CW1]/[CW2]/[CW3]/[CW4]/[CW5]/<<<<<<<<\r\n";
  for (const std::string& command : commands) {
    TempDir disk;
    PrepareDisk(disk.Path());
    testing_support::WriteText(disk / "LNWY01.TXT",
                               "*1\r\n" + words + "|1\r\n\"Y\",1\r\n" + command + "\r\n");
    auto run = RunStory(disk.Path(), "y ENTER y ENTER");
    ExpectCalmEnd(run, command);
    EXPECT_EQ(story_test::Events(run, {"page"}),
              (std::vector<std::string>{"page 1", "page 1", "page 1"}))
        << command;
  }
}

TEST(HostileStoryFiles, EmptyFileAndAFileWithoutALineEnd) {
  struct Case {
    std::string story;
    std::string last;
  };
  const Case cases[] = {
      {"", "error 4"}, {"*1\r\n|1\r\n\"Y\",2", "prompt 1"}, {"\x1a*1\r\n|1", "error 4"}};
  for (const Case& c : cases) {
    TempDir disk;
    PrepareDisk(disk.Path());
    testing_support::WriteText(disk / "LNWY01.TXT", c.story);
    auto run = RunStory(disk.Path(), "");
    std::vector<std::string> events = testing_support::EventsOf(run.log);
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[events.size() - 2], c.last) << c.story;
  }
}

}  // namespace
