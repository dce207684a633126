// The storycheck program: its reports, exit status, statistics and map, and
// its verdict on the shipped story.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>

#include "run_program.h"

namespace {

namespace fs = std::filesystem;
using testing_support::BinPath;
using testing_support::RunProgram;
using testing_support::TempDir;
using testing_support::WriteText;

const char* kStory =
    "*1\nWhich way?\n|2\n\"NORTH\",3\n\"SOUTH\",9\n@ELSE,1\n"
    "*3\nFree!\n|6\n"
    "*4\nNobody comes here.\n|6\n";

TEST(StorycheckTool, ReportsEachProblemWithFileLineAndCheck) {
  TempDir dir;
  WriteText(dir / "LNWY01.TXT", kStory);
  WriteText(dir / "lnwy02.txt", "*30\n" + std::string(44, 'x') + "\n|6\n");
  auto run = RunProgram(BinPath("storycheck"), {dir.Path().string()});
  EXPECT_EQ(run.status, 1);
  // Each file as the author names it: in the folder that was checked.
  const std::string at = dir.Path().string() + "/";
  EXPECT_NE(run.err.find(at + "LNWY01.TXT:5: error: jump to a page that does not exist: page 9 "
                              "does not exist (it would be in LNWY01.TXT) [missing-page]\n"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find(at + "LNWY01.TXT:10: warning: page 4 cannot be reached from page 1 "
                              "[unreachable]\n"),
            std::string::npos);
  EXPECT_NE(run.err.find(at + "lnwy02.txt:2: error: line is 44 characters long"),
            std::string::npos);
}

TEST(StorycheckTool, ExitStatusTellsErrorsFromWarnings) {
  TempDir dir;
  WriteText(dir / "LNWY01.TXT", "*1\nA\n|6\n*2\nB\n|6\n");  // page 2 unreachable: a warning
  auto warned = RunProgram(BinPath("storycheck"), {dir.Path().string()});
  EXPECT_EQ(warned.status, 0);
  EXPECT_NE(warned.err.find("warning"), std::string::npos);
  EXPECT_EQ(RunProgram(BinPath("storycheck"), {}).status, 2);
  EXPECT_EQ(RunProgram(BinPath("storycheck"), {dir.Path().string(), "--bogus"}).status, 2);
  auto empty = RunProgram(BinPath("storycheck"), {(dir / "nothing-here").string()});
  EXPECT_EQ(empty.status, 1);
}

TEST(StorycheckTool, JsonCarriesTheSameDiagnostics) {
  TempDir dir;
  WriteText(dir / "LNWY01.TXT", kStory);
  auto run = RunProgram(BinPath("storycheck"), {dir.Path().string(), "--json", "--stats"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("{\"file\":\"" + dir.Path().string() +
                         "/LNWY01.TXT\",\"line\":5,\"severity\":\"error\","
                         "\"check\":\"missing-page\",\"message\":\"jump to a page"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("\"errors\":1,\"warnings\":1"), std::string::npos);
  EXPECT_NE(run.out.find("\"endings\":[{\"page\":3,\"path\":[1,3]},{\"page\":4,\"path\":[]}]"),
            std::string::npos);
}

TEST(StorycheckTool, StatsGiveTheShortestWayToEachEnding) {
  TempDir dir;
  WriteText(dir / "LNWY01.TXT",
            "*1\nStart here now.\n|1\n\"Y\",2\n\"N\",5\n*2\nOn.\n|19\n@ENTER,5\n"
            "*5\nThe end.\n|6\n");
  auto run = RunProgram(BinPath("storycheck"), {dir.Path().string(), "--stats"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("pages: 3\nwords: 6\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("endings: 1\n  page 5 (LNWY01.TXT:10): 2 pages: 1 5\n"), std::string::npos)
      << run.out;
}

TEST(StorycheckTool, MapMarksStartEndingsAndTroubleInRed) {
  TempDir dir;
  WriteText(dir / "LNWY01.TXT", std::string(kStory) + "*5\nDecode.\n|19\n@ENTER,35\n");
  auto run = RunProgram(BinPath("storycheck"),
                        {dir.Path().string(), "--map=" + (dir / "map.dot").string()});
  std::string map = testing_support::ReadText(dir / "map.dot");
  EXPECT_NE(map.find("p100 [label=\"1\\nWhich way?\", shape=house"), std::string::npos) << map;
  EXPECT_NE(map.find("p300 [label=\"3\\nFree!\", peripheries=2"), std::string::npos);
  EXPECT_NE(map.find("p400 [label=\"4\\nNobody comes here.\", peripheries=2, style=filled, "
                     "fillcolor=lightblue, color=red"),
            std::string::npos);
  EXPECT_NE(map.find("p900 [label=\"9 (missing)\", color=red"), std::string::npos);
  EXPECT_NE(map.find("p100 -> p300 [label=\"\\\"NORTH\\\"\"]"), std::string::npos);
  EXPECT_NE(map.find("p100 -> p100 [label=\"else\"]"), std::string::npos);
  // The decode is a box of its own with its two fixed outcomes.
  EXPECT_NE(map.find("a3500 [label=\"35: decode\", shape=box, style=\"rounded,filled\""),
            std::string::npos);
  EXPECT_NE(map.find("a3500 -> p3700 [label=\"decoded right\""), std::string::npos);
  if (system("command -v dot >/dev/null 2>&1") == 0) {
    auto dot = RunProgram("/usr/bin/dot", {"-Tsvg", (dir / "map.dot").string()});
    EXPECT_EQ(dot.status, 0) << dot.err;
  }
}

TEST(StorycheckTool, MapNamesPagesByTheirFirstSentenceAndTheirQuestion) {
  TempDir dir;
  WriteText(
      dir / "LNWY01.TXT",
      "*1\nIt is /1850/. Your farm is a\nstation.<\n<\nIs this your first night?\n"
      "|1\n\"Y\",2\n\"N\",3\n"
      "*2\nPa looks up. \"Where are you\nbound?\" he asks.\n|2\n\"CITY\",3\n\"APPLE\",3\n@ELSE,4\n"
      "*3\n\"Welcome,\" Pa says. \"Come in.\"\n|19\n@ENTER,4\n"
      "*4\n/What really happened/<\n<\nSt. Catharines, in Canada West, took\nin many who fled "
      "there.\n|6\n");
  auto run = RunProgram(BinPath("storycheck"), {dir.Path().string(), "--map"});
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string& map = run.out;
  // A choice gives its question (the last sentence that asks) under the
  // first sentence; a sentence begun or ended inside a quotation keeps both
  // its quotes; "St." ends none; a long one is cut at a blank.
  EXPECT_NE(map.find("p100 [label=\"1\\nIt is 1850.\\nIs this your first\\nnight?\""),
            std::string::npos)
      << map;
  EXPECT_NE(map.find("p200 [label=\"2\\nPa looks up.\\n\\\"Where are you bound?\\\"\""),
            std::string::npos);
  EXPECT_NE(map.find("p300 [label=\"3\\n\\\"Welcome,\\\" Pa says.\""), std::string::npos);
  EXPECT_NE(map.find("p400 [label=\"4\\nWhat really happened:\\nSt. Catharines, in\\n"
                     "Canada West, took in...\""),
            std::string::npos);
  // Two answers to the same page are one edge carrying both.
  EXPECT_NE(map.find("p200 -> p300 [label=\"\\\"CITY\\\", \\\"APPLE\\\"\"]"), std::string::npos);
  EXPECT_EQ(map.find("p200 -> p300", map.find("p200 -> p300") + 1), std::string::npos);
}

TEST(StorycheckTool, MapPartsCutALongStoryWhereFewEdgesCross) {
  // Forty pages one after another, with a way back from page 30 to 25.
  std::string story;
  for (int page = 1; page < 40; ++page) {
    story += "*" + std::to_string(page) + "\nPage " + std::to_string(page) +
             " goes on.\n|1\n\"Y\"," + std::to_string(page + 1) + "\n\"N\"," +
             std::to_string(page == 30 ? 25 : page + 1) + "\n";
  }
  story += "*40\nThe end.\n|6\n";
  TempDir dir;
  for (int file = 0; file < 2; ++file) {
    std::string part;
    size_t from = story.find("*" + std::to_string(file * 25 == 0 ? 1 : 25) + "\n");
    size_t to = file == 0 ? story.find("*25\n") : story.size();
    part = story.substr(from, to - from);
    WriteText(dir / ("LNWY0" + std::to_string(file + 1) + ".TXT"), part);
  }
  auto run = RunProgram(BinPath("storycheck"),
                        {dir.Path().string(), "--map-parts=" + (dir / "parts.dot").string()});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string parts = testing_support::ReadText(dir / "parts.dot");
  std::vector<std::string> graphs;
  for (size_t at = parts.find("digraph "); at != std::string::npos;) {
    size_t next = parts.find("digraph ", at + 1);
    graphs.push_back(parts.substr(at, next == std::string::npos ? next : next - at));
    at = next;
  }
  ASSERT_GE(graphs.size(), 3u) << parts;
  const std::string count = std::to_string(graphs.size());
  EXPECT_EQ(graphs[0].rfind("digraph \"Part 1 of " + count + ", from page 1\" {", 0), 0u)
      << graphs[0];
  // Every page is in one part; where an edge leaves a part, a note names
  // the page it goes on to and that page's part, and the page's part
  // names where it came from.
  for (int page = 1; page <= 40; ++page) {
    std::string node = "  p" + std::to_string(page * 100) + " [label=";
    int in = 0;
    for (const std::string& graph : graphs) in += graph.find(node) != std::string::npos;
    EXPECT_EQ(in, 1) << page;
  }
  for (size_t i = 0; i + 1 < graphs.size(); ++i) {
    std::smatch cut;
    ASSERT_TRUE(std::regex_search(graphs[i], cut, std::regex("(p[0-9]+) -> to_(p[0-9]+) ")))
        << graphs[i];
    EXPECT_NE(graphs[i].find("to_" + cut[2].str() + " [label=\"on to page " +
                             std::to_string(std::stoi(cut[2].str().substr(1)) / 100) + "\\n(part " +
                             std::to_string(i + 2) + ")\""),
              std::string::npos)
        << graphs[i];
    EXPECT_NE(graphs[i + 1].find("from_" + cut[1].str() + " -> " + cut[2].str()), std::string::npos)
        << graphs[i + 1];
    // Not through the loop from 30 back to 25.
    EXPECT_FALSE(graphs[i].find("p2500 [") != std::string::npos &&
                 graphs[i].find("to_p2600") != std::string::npos);
  }
  if (system("command -v dot >/dev/null 2>&1") == 0) {
    auto dot = RunProgram("/usr/bin/dot", {"-Tsvg", (dir / "parts.dot").string()});
    EXPECT_EQ(dot.status, 0) << dot.err;
    size_t drawings = 0;
    for (size_t at = dot.out.find("<svg"); at != std::string::npos;
         at = dot.out.find("<svg", at + 1)) {
      ++drawings;
    }
    EXPECT_EQ(drawings, graphs.size());
  }
}

TEST(StorycheckTool, ShowLaysAPageOutThenItsOwnDiagnostics) {
  TempDir dir;
  // Page 1 only ever comes back to itself; page 2 is cut off: only page 1's
  // problem is told, under the page.
  WriteText(dir / "LNWY01.TXT",
            "*1\nThe moon is /bright/ tonight over\nthe Ohio, [NAME].<\n<\nGo?\n|1\n@ELSE,1\n"
            "*2\nNobody.\n|6\n");
  auto run = RunProgram(BinPath("storycheck"), {dir.Path().string(), "--show", "1"});
  EXPECT_EQ(run.out,
            "page 1 (LNWY01.TXT:1), prompt |1, text must end above row 191\n"
            "  0 |The moon is bright tonight over the \n"
            "  9 |Ohio, NNNNNNNNNN. \n"
            " 18 | \n"
            " 27 |Go? \n" +
                dir.Path().string() +
                "/LNWY01.TXT:1: error: no ending can be reached from page 1: the reader "
                "can only quit [no-ending]\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 1);

  // What is no page of the story is a bad argument: a text that is no page
  // number is refused before the story is read.
  auto notANumber = RunProgram(BinPath("storycheck"), {dir.Path().string(), "--show", "12abc"});
  EXPECT_EQ(notANumber.status, 2);
  EXPECT_EQ(notANumber.out, "");
  EXPECT_EQ(notANumber.err.rfind("storycheck: --show takes a page number, not '12abc'\n", 0), 0u)
      << notANumber.err;
  auto absent = RunProgram(BinPath("storycheck"), {dir.Path().string(), "--show", "7"});
  EXPECT_EQ(absent.status, 2);
  EXPECT_EQ(absent.err, "storycheck: no page 7\n");
}

TEST(ShippedStory, StorycheckFindsNothingToReport) {
  fs::path disk = QUILLORY_DISK_DIR;
  auto run = RunProgram(BinPath("storycheck"), {disk.string()});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
}

TEST(ShippedStory, TheSourcesHaveOnlyTheUncheckedPicturesToTell) {
  // data/story holds no pictures: one warning says so, and exit status 0;
  // with the built disk for the pictures, nothing at all.
  const std::string sources = std::string(QUILLORY_SOURCE_DIR) + "/data/story";
  auto alone = RunProgram(BinPath("storycheck"), {sources});
  EXPECT_EQ(alone.status, 0);
  EXPECT_EQ(alone.err.rfind(sources + ":0: warning: not a disk (no qlchrset.fnt), so the ", 0), 0u)
      << alone.err;
  EXPECT_EQ(std::count(alone.err.begin(), alone.err.end(), '\n'), 1) << alone.err;
  auto withDisk = RunProgram(BinPath("storycheck"), {sources, "--pictures", QUILLORY_DISK_DIR});
  EXPECT_EQ(withDisk.status, 0);
  EXPECT_EQ(withDisk.err, "");
}

}  // namespace
