// storycheck's statistics: the reading level counted by hand on small texts,
// and the decision points whose branches come together again at once.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "run_program.h"
#include "story_checks.h"
#include "story_model.h"
#include "story_stats.h"

namespace storycheck {
namespace {

TEST(StorycheckStats, SyllablesByTheRulesOfThumb) {
  // Each word counted by hand from a dictionary's division.
  const std::map<std::string, int> words = {
      {"the", 1},     {"you", 1},          {"yes", 1},        {"make", 1},
      {"makes", 1},   {"walked", 1},       {"called", 1},     {"free", 1},
      {"thee", 1},    {"they", 1},         {"table", 2},      {"apples", 2},
      {"settled", 2}, {"wanted", 2},       {"places", 2},     {"horses", 2},
      {"river", 2},   {"freedom", 2},      {"railroad", 2},   {"people", 2},
      {"Quaker", 2},  {"Canada", 3},       {"conductors", 3}, {"travelers", 3},
      {"slavery", 3}, {"underground", 3},  {"Cincinnati", 4}, {"1850", 4},
      {"don't", 1},   {"commissioner", 4}, {"Catharines", 3}, {"jury", 2},
  };
  for (const auto& [word, syllables] : words) EXPECT_EQ(Syllables(word), syllables) << word;
}

struct CountCase {
  const char* name;
  std::vector<std::string> lines;
  int words, sentences, syllables;
  double grade;  // worked out by hand from the counts
};

class StorycheckReading : public testing::TestWithParam<CountCase> {};

TEST_P(StorycheckReading, CountsAndGradeAsWorkedOutByHand) {
  const CountCase& c = GetParam();
  TextCounts counts = CountText(c.lines);
  EXPECT_EQ(counts.words, c.words);
  EXPECT_EQ(counts.sentences, c.sentences);
  EXPECT_EQ(counts.syllables, c.syllables);
  EXPECT_NEAR(GradeLevel(counts), c.grade, 0.005);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StorycheckReading,
    testing::Values(
        // 0.39 * 6/2 + 11.8 * 6/6 - 15.59
        CountCase{"ShortWords", {"The cat sat. The dog ran."}, 6, 2, 6, -2.62},
        // One sentence across two source lines: 0.39 * 8 + 11.8 * 13/8 - 15.59
        CountCase{"LongerWords",
                  {"Conductors help travelers cross the", "river at night."},
                  8,
                  1,
                  13,
                  6.705},
        // "[NAME]" reads as Mike, a code word as two syllables, "/" and "<"
        // are left out; "Mr." ends no sentence, the empty screen line does:
        // 14 words, 3 sentences, 19 syllables.
        CountCase{"MarkersAsTheReaderSeesThem",
                  {"Conductors help [name] cross the /river/<", "at night.<", "<",
                   "Dear Mr. Coffin,<", "<", "/[CW1]/ is safe!"},
                  14,
                  3,
                  19,
                  0.39 * 14 / 3 + 11.8 * 19 / 14 - 15.59},
        // A run of stops ends one sentence; the page's end ends the last.
        CountCase{
            "StopsAndPageEnd", {"Wait... Go now?! North"}, 4, 3, 4, 0.39 * 4 / 3 + 11.8 - 15.59},
        CountCase{"NoWords", {"< <", "  --  "}, 0, 0, 0, 0}),
    [](const testing::TestParamInfo<CountCase>& info) { return info.param.name; });

// Reads a story's files and runs the checks, as storycheck does.
std::pair<Story, StoryGraph> Read(const std::map<std::string, std::string>& files) {
  std::vector<Diagnostic> diagnostics;
  Story story;
  story.dir = "disk";
  story.diskFiles = {"G3.CBF"};
  for (const auto& [name, text] : files) {
    story.files.push_back(ReadStoryFileText(name, text, diagnostics));
  }
  IndexPages(story, diagnostics);
  StoryGraph graph = CheckStory(story, diagnostics);
  return {std::move(story), std::move(graph)};
}

// One decision point's classification as a line: "PAGE: KIND", then the
// answers that come back, the page the ways on meet at, the earlier page
// asking the same.
std::string Line(const Story& story, const Decision& d) {
  std::string line = PageText(story.pages[d.page].number) + ": " + DecisionKindName(d.kind);
  for (double t : d.back) line += " back " + PageText(t);
  if (d.meet >= 0) {
    line +=
        " meet " + PageText(story.pages[d.meet].number) + " after " + std::to_string(d.meetAfter);
  }
  if (d.sameAs >= 0) line += " same " + PageText(story.pages[d.sameAs].number);
  return line;
}

// n pages of one screen each, FROM, FROM+0.01, ..., going on to `to`.
std::string Pages(double from, int n, double to) {
  std::string out;
  for (int k = 0; k < n; ++k) {
    out += "*" + PageText(from + k * 0.01) + "\nOn.\n|19\n@ENTER," +
           PageText(k + 1 < n ? from + (k + 1) * 0.01 : to) + "\n";
  }
  return out;
}

struct GraphCase {
  const char* name;
  std::string story;  // LNWY01.TXT; pages 35 to 37 are in LNWY02.TXT
  std::string second;
  std::vector<std::string> decisions;
};

void PrintTo(const GraphCase& c, std::ostream* os) {
  *os << c.name;
}

class StorycheckDecisions : public testing::TestWithParam<GraphCase> {};

TEST_P(StorycheckDecisions, ClassifiedByTheWayTheirBranchesGo) {
  const GraphCase& c = GetParam();
  std::map<std::string, std::string> files = {{"LNWY01.TXT", c.story}};
  if (!c.second.empty()) files["LNWY02.TXT"] = c.second;
  auto [story, graph] = Read(files);
  std::vector<std::string> got;
  for (const Decision& d : DecisionPoints(story, graph)) got.push_back(Line(story, d));
  EXPECT_EQ(got, c.decisions);
}

const char* const kEnds = "*20\nFree.\n|6\n*21\nCaught.\n|6\n";

INSTANTIATE_TEST_SUITE_P(
    Graphs, StorycheckDecisions,
    testing::Values(
        // A wrong answer's page that sends the reader back to the question.
        GraphCase{
            "WrongAnswerBackToTheQuestion",
            std::string("*1\nGo?\n|1\n\"Y\",20\n\"N\",1.5\n*1.5\nNo.\n|19\n@ENTER,1\n") + kEnds,
            "",
            {"1: retry back 1.5"}},
        // A typed answer without @ELSE asks again on the spot: one way on, no
        // decision point.
        GraphCase{
            "TypedAnswerAskedAgain", std::string("*1\nWord?\n|2\n\"NORTH\",20\n") + kEnds, "", {}},
        // Both answers meet at once, and the wrong way two pages later.
        GraphCase{"BranchesMeetAtOnce",
                  std::string("*1\nGo?\n|1\n\"Y\",20\n\"N\",2\n") + Pages(2, 2, 20) + kEnds,
                  "",
                  {"1: rejoin meet 20 after 2"}},
        // Two endings: a real choice; with a yes or no and a star menu.
        GraphCase{"TwoEndings",
                  std::string("*1\nGo?\n|1\n\"Y\",20\n\"N\",2\n*2\nStars.\n|24\n@ENTER,20\n"
                              "@ELSE,21\n") +
                      kEnds,
                  "",
                  {"1: real", "2: real"}},
        // Seven pages before they meet is near, eight is not.
        GraphCase{"SevenPagesBeforeMeetingIsNear",
                  std::string("*1\nGo?\n|1\n\"Y\",2\n\"N\",20\n") + Pages(2, 7, 20) + kEnds,
                  "",
                  {"1: rejoin meet 20 after 7"}},
        GraphCase{"EightPagesIsAWayOfItsOwn",
                  std::string("*1\nGo?\n|1\n\"Y\",2\n\"N\",20\n") + Pages(2, 8, 20) + kEnds,
                  "",
                  {"1: real"}},
        // A wrong way that comes back after eight pages is no retry.
        GraphCase{"FarWayBackIsNoRetry",
                  std::string("*1\nGo?\n|1\n\"Y\",20\n\"N\",2\n") + Pages(2, 8, 1) + kEnds,
                  "",
                  {"1: real"}},
        // Page 1's branches meet at 20 only through page 2, a real choice of
        // its own (it can end the story): page 1 is real too.
        GraphCase{"ARealChoiceBetweenKeepsItReal",
                  std::string("*1\nGo?\n|1\n\"Y\",2\n\"N\",3\n"
                              "*2\nRun?\n|1\n\"Y\",3\n\"N\",21\n*3\nOn.\n|19\n@ENTER,20\n") +
                      kEnds,
                  "",
                  {"1: real", "2: real"}},
        // A retry between is passed by its way on: page 1's ways meet at 3.
        GraphCase{"ARetryBetweenIsPassed",
                  std::string("*1\nGo?\n|1\n\"Y\",2\n\"N\",3\n"
                              "*2\nWord?\n|2\n\"OPEN\",3\n@ELSE,2.5\n*2.5\nNo.\n|19\n@ENTER,2\n"
                              "*3\nOn.\n|19\n@ENTER,20\n") +
                      kEnds,
                  "",
                  {"1: rejoin meet 3 after 1", "2: retry back 2.5"}},
        // An ending (or a restart) on the way is no meeting.
        GraphCase{"AnEndingOnTheWay",
                  std::string("*1\nGo?\n|1\n\"Y\",21\n\"N\",0.5\n") + kEnds,
                  "",
                  {"1: real"}},
        // Continue or quit: quitting and declining is no decision.
        GraphCase{"QuitIsNoDecision", std::string("*1\nOn.\n|3\n@ENTER,20\n") + kEnds, "", {}},
        // The decode's two outcomes: decoding again until right, or being
        // told: the decode can come back to the question, the ways on meet.
        GraphCase{"DecodeAgainOrBeTold",
                  std::string("*1\nGo?\n|1\n\"Y\",35\n\"N\",20\n") + kEnds,
                  "*36\nAgain?\n|1\n\"Y\",35\n\"N\",36.5\n*36.5\nTold.\n|19\n@ENTER,37\n"
                  "*37\nRight.\n|19\n@ENTER,21\n",
                  {"1: real", "36: retry back 35 meet 37 after 1"}},
        // The same question reached two ways counts once.
        GraphCase{
            "TheSameQuestionTwice",
            std::string("*1\nStars.\n|24\n@ENTER,2\n@ELSE,3\n"
                        "*2\nGo?\n|1\n\"Y\",20\n\"N\",21\n*3\nGo?\n|1\n\"Y\",20\n\"N\",21\n") +
                kEnds,
            "",
            {"1: real", "2: real", "3: real same 2"}}),
    [](const testing::TestParamInfo<GraphCase>& info) { return info.param.name; });

TEST(StorycheckStats, LongestStretchWithoutARealChoice) {
  // Page 1 is a real choice, page 3 a retry whose wrong answer reads three
  // pages: after the choice, 2 3 4 20 on the right answer, 2 3 3.5 3.6 3.7
  // on the wrong one (then page 3 again, which shows nothing new), 21 alone.
  auto [story, graph] = Read({{"LNWY01.TXT",
                               "*1\nGo?\n|1\n\"Y\",2\n\"N\",21\n*2\nOn.\n|19\n@ENTER,3\n"
                               "*3\nWord?\n|2\n\"OPEN\",4\n@ELSE,3.5\n" +
                                   Pages(3.5, 3, 3) + "*4\nOn.\n|19\n@ENTER,20\n" + kEnds}});
  std::vector<Decision> decisions = DecisionPoints(story, graph);
  std::string pages;
  for (int p : LongestStretch(story, graph, decisions).pages) {
    pages += " " + PageText(story.pages[p].number);
  }
  EXPECT_EQ(pages, " 2 3 3.5 3.51 3.52");
}

TEST(StorycheckStats, WhatReallyHappenedPagesByTheirHeading) {
  const std::vector<std::pair<std::string, bool>> pages = {
      {"*1\n/What really happened/<\n<\nIn 1850 ...\n|6\n", true},
      {"*1\n  WHAT REALLY HAPPENED:<\nThe law.\n|6\n", true},
      {"*1\n<\nWhat really happened<\n|6\n", true},
      {"*1\nWhat really happened next, nobody knew.\n|6\n", false},
      {"*1\nThe end.<\n/What really happened/<\n|6\n", false},
  };
  for (const auto& [text, history] : pages) {
    auto [story, graph] = Read({{"LNWY01.TXT", text}});
    ASSERT_EQ(story.pages.size(), 1u);
    EXPECT_EQ(IsHistoryPage(story.pages[0]), history) << text;
  }
}

TEST(StorycheckStats, ToolShowsTheFiguresForTheStoryAndEachPage) {
  testing_support::TempDir dir;
  testing_support::WriteText(dir / "LNWY01.TXT",
                             "*1\nThe cat sat. The dog ran.\n|1\n\"Y\",2\n\"N\",1.5\n"
                             "*1.5\nConductors help travelers cross the\nriver at night.\n"
                             "|19\n@ENTER,2\n"
                             "*2\n/What really happened/<\n<\nThe end.\n|6\n");
  auto run = testing_support::RunProgram(testing_support::BinPath("storycheck"),
                                         {dir.Path().string(), "--stats"});
  EXPECT_EQ(run.status, 0) << run.err;
  // Whole story: 19 words, 5 sentences, 26 syllables:
  // 0.39 * 19/5 + 11.8 * 26/19 - 15.59 = 2.04; the story's pages 1 and 1.5:
  // 14, 3 and 19, 2.24; page 2 (what 1, really 2, happened 2, the 1, end 1):
  // 0.39 * 5/2 + 11.8 * 7/5 - 15.59 = 1.905.
  EXPECT_NE(run.out.find("decision points: 1 (near: 7 pages or fewer)\n"
                         "real choices: 0\n"
                         "retry loops (an answer comes back to the question near, the others go "
                         "one way): 0\n"
                         "rejoins (the ways on meet again near): 1\n"
                         "  page 1 (LNWY01.TXT:1): to 2, 1.5; the ways on meet at page 2 after 1 "
                         "page\n"
                         "longest stretch without a real choice: 3 pages: 1 1.5 2\n"
                         "reading level (Flesch-Kincaid grade): 2.0 (19 words, 5 sentences, "
                         "26 syllables)\n"
                         "  the story's pages together: 2.2 (14 words, 3 sentences, 19 syllables)\n"
                         "  the \"What really happened\" pages together: 1.9 (5 words, 2 "
                         "sentences, 7 syllables), 1 page, their mean 1.9, the highest 1.9 on "
                         "page 2\n"
                         "    page 2 (LNWY01.TXT:11): 1.9\n"
                         "  each page (* What really happened):\n"
                         "    page 1 (LNWY01.TXT:1): -2.6 (6 words, 2 sentences, 6 syllables)\n"
                         "    page 1.5 (LNWY01.TXT:6): 6.7 (8 words, 1 sentence, 13 syllables)\n"
                         "  * page 2 (LNWY01.TXT:11): 1.9 (5 words, 2 sentences, 7 syllables)\n"),
            std::string::npos)
      << run.out;
  auto json = testing_support::RunProgram(testing_support::BinPath("storycheck"),
                                          {dir.Path().string(), "--json", "--stats"});
  EXPECT_NE(json.out.find("\"near\":7,\"decisions\":[{\"page\":1,\"kind\":\"rejoin\","
                          "\"targets\":[2,1.5],\"back\":[],\"sameAs\":null,\"meet\":2,"
                          "\"meetAfter\":1}],\"realChoices\":0,\"retryLoops\":0,\"rejoins\":1,"
                          "\"longestStretch\":{\"length\":3,\"complete\":true,\"pages\":[1,1.5,2]},"
                          "\"reading\":{\"grade\":2.0,\"words\":19,\"sentences\":5,"
                          "\"syllables\":26,\"story\":{\"grade\":2.2,\"words\":14,"
                          "\"sentences\":3,\"syllables\":19},\"history\":{\"grade\":1.9,"
                          "\"words\":5,\"sentences\":2,\"syllables\":7,\"mean\":1.9,"
                          "\"highest\":{\"page\":2,\"grade\":1.9},\"pages\":[2]},"
                          "\"pages\":[{\"page\":1,\"grade\":-2.6,\"words\":6,\"sentences\":2,"
                          "\"syllables\":6,\"history\":false},"),
            std::string::npos)
      << json.out;
}

}  // namespace
}  // namespace storycheck
