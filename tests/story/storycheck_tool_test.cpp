// The storycheck program: its reports, exit status, statistics and map, and
// its verdict on the shipped story.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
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
  EXPECT_NE(map.find("p100 [label=\"1\", shape=house"), std::string::npos) << map;
  EXPECT_NE(map.find("p300 [label=\"3\", shape=doubleoctagon"), std::string::npos);
  EXPECT_NE(map.find("p400 [label=\"4\", shape=doubleoctagon, style=filled, "
                     "fillcolor=lightblue, color=red"),
            std::string::npos);
  EXPECT_NE(map.find("p900 [label=\"9 (missing)\", color=red"), std::string::npos);
  EXPECT_NE(map.find("p100 -> p300 [label=\"\\\"NORTH\\\"\"]"), std::string::npos);
  EXPECT_NE(map.find("p100 -> p100 [label=\"else\"]"), std::string::npos);
  // The decode is a box of its own with its two fixed outcomes.
  EXPECT_NE(map.find("a3500 [shape=box, style=rounded, label=\"35: decode\"]"), std::string::npos);
  EXPECT_NE(map.find("a3500 -> p3700 [label=\"decoded right\""), std::string::npos);
  if (system("command -v dot >/dev/null 2>&1") == 0) {
    auto dot = RunProgram("/usr/bin/dot", {"-Tsvg", (dir / "map.dot").string()});
    EXPECT_EQ(dot.status, 0) << dot.err;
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
