// Every data file of the built disk missing (or a folder in its place), cut
// to 0 bytes, 1 byte and half its size, or full of 0xFF bytes, in turn: each
// program that reads it is walked to the read and reacts as documented. Files the programs read at
// start-up stop them with the run time's fatal error (2 missing, 100 short); the Guide's pictures
// missing stop it with error 2, short they decode what is there; the story asks for a missing file
// with its disk message, and a short story file is a page that cannot be found or a damaged story
// file. The cases come from the disk's file list: a new data file is covered as it is added.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "walks.h"

namespace bad_disks {
namespace {

namespace fs = std::filesystem;
using testing_support::EventsOf;
using testing_support::ProgramResult;
using testing_support::RunProgram;

// Gone, a folder of its name in its place (no file to the programs), cut
// short, or its bytes all 0xFF at its full size.
enum class Damage { Missing, Folder, Empty, OneByte, Half, Garbage };

bool NoFile(Damage damage) {
  return damage == Damage::Missing || damage == Damage::Folder;
}
bool Short(Damage damage) {
  return damage == Damage::Empty || damage == Damage::OneByte || damage == Damage::Half;
}

struct Case {
  std::string file;
  Damage damage;
};

std::string DamageName(Damage damage) {
  switch (damage) {
    case Damage::Missing:
      return "missing";
    case Damage::Folder:
      return "folder";
    case Damage::Garbage:
      return "garbage";
    case Damage::Empty:
      return "empty";
    case Damage::OneByte:
      return "one_byte";
    case Damage::Half:
      return "half";
  }
  return "";
}

std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (const std::string& file : DiskFileNames()) {
    for (Damage damage : {Damage::Missing, Damage::Folder, Damage::Empty, Damage::OneByte,
                          Damage::Half, Damage::Garbage}) {
      cases.push_back({file, damage});
    }
  }
  return cases;
}

void Apply(Damage damage, const fs::path& file) {
  std::uintmax_t size = fs::file_size(file);
  switch (damage) {
    case Damage::Missing:
      fs::remove(file);
      break;
    case Damage::Folder:
      fs::remove(file);
      fs::create_directory(file);
      break;
    case Damage::Garbage:
      testing_support::WriteText(file, std::string(size, '\xff'));
      break;
    case Damage::Empty:
      fs::resize_file(file, 0);
      break;
    case Damage::OneByte:
      fs::resize_file(file, 1);
      break;
    case Damage::Half:
      fs::resize_file(file, size / 2);
      break;
  }
}

bool IsStoryFile(const std::string& name) {
  return name.size() == 10 && name.rfind("LNWY0", 0) == 0 && name.substr(6) == ".TXT";
}

// The files InitRuntime reads in both programs: what the story opens before
// its first page.
std::set<std::string> StartUpFiles() {
  std::set<std::string> files;
  for (const Walk& walk : Walks()) {
    if (walk.runner != "story-headless") continue;
    for (const std::string& event : Intact(walk).events) {
      if (event.rfind("page ", 0) == 0) break;
      if (event.rfind("open ", 0) == 0) files.insert(event.substr(5));
    }
    break;
  }
  return files;
}

// What the story's loader makes of a story file, by its rules: lines end
// with CR LF, LF or CR, Ctrl-Z ends the file, at most 400 lines and 32
// pages, every page with a prompt line and none before the first header.
// "error 9" for a damaged file, else "error 4" when `page` has no header,
// else "".
std::string LoaderVerdict(const std::string& text, double page) {
  Strings lines;
  std::string line;
  bool inLine = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == 26) break;
    if (c == '\n' && i > 0 && text[i - 1] == '\r') continue;
    if (c == '\r' || c == '\n') {
      lines.push_back(line.substr(0, 40));
      line.clear();
      inLine = false;
    } else {
      line += c;
      inLine = true;
    }
  }
  if (inLine) lines.push_back(line.substr(0, 40));
  if (lines.size() > 400) return "error 9";
  int headers = 0;
  bool prompted = true;
  bool found = false;
  for (const std::string& l : lines) {
    if (l.empty()) continue;
    if (l[0] == '*') {
      if (!prompted || ++headers > 32) return "error 9";
      prompted = false;
      std::string number = "0" + l.substr(1);
      bool plain = number.find_first_not_of("0123456789.") == std::string::npos &&
                   number.find('.') == number.rfind('.');
      double value = plain ? std::stod(number) : 0;
      if (std::trunc(100 * value) == std::trunc(100 * page)) found = true;
    } else if (l[0] == '|') {
      if (headers == 0) return "error 9";
      prompted = true;
    }
  }
  if (!prompted) return "error 9";
  return found ? "" : "error 4";
}

// The page the story asked for when it opened a file: the last "page P"
// before that open.
double PageBefore(const Strings& events, size_t open) {
  for (size_t i = open; i-- > 0;) {
    if (events[i].rfind("page ", 0) == 0) return std::stod(events[i].substr(5));
  }
  return 1;
}

class DamagedFile : public testing::TestWithParam<Case> {};

TEST_P(DamagedFile, EveryProgramThatReadsItReactsAsDocumented) {
  const Case& c = GetParam();
  const std::set<std::string> startUp = StartUpFiles();
  const bool atStartUp = startUp.count(c.file) > 0;
  std::set<std::string> tried;
  for (const Walk& walk : Walks()) {
    if (tried.count(walk.runner)) continue;
    const IntactRun& intact = Intact(walk);
    const size_t open = FirstIndexOf(intact.events, "open " + c.file);
    if (open == intact.events.size()) continue;
    tried.insert(walk.runner);
    SCOPED_TRACE(walk.runner + " on walk " + walk.name);

    DiskCopy disk;
    Apply(c.damage, disk / c.file);
    std::string left = NoFile(c.damage) ? "" : testing_support::ReadText(disk / c.file);
    HeadlessRun run = RunWalk(walk, disk.Path(), walk.keys);
    Strings events = EventsOf(run.log);
    ASSERT_EQ(CrashReport(run.result), "");
    const bool story = walk.runner == "story-headless";

    if ((atStartUp && (NoFile(c.damage) || Short(c.damage))) || (!story && NoFile(c.damage))) {
      // Read without a test of the outcome: the run stops at that read,
      // with error 2 for a missing file and 100 for one shorter than the
      // part the program needs.
      int code = NoFile(c.damage) ? 2 : 100;
      ExpectRuntimeError(run, code, c.file);
      Strings expected = Head(intact.events, open + 1);
      expected.push_back("exit " + std::to_string(code));
      EXPECT_EQ(events, expected);
      continue;
    }
    if (NoFile(c.damage)) {
      // The disk check finds no file and asks for the disk, at the read and
      // after every ENTER, until the walk runs out or an ESC ends the story.
      ExpectCalmStory(run, c.file);
      size_t error = FirstIndexOf(events, "error 1");
      ASSERT_LT(error, events.size());
      EXPECT_EQ(Head(events, error), Head(intact.events, open));
      EXPECT_EQ(FirstIndexOf(events, "open " + c.file), events.size());
      for (size_t i = error; i < events.size(); ++i) {
        if (events[i].rfind("error", 0) == 0) {
          EXPECT_EQ(events[i], "error 1");
        }
      }
      continue;
    }
    if (story && IsStoryFile(c.file)) {
      // The story goes as before up to the read; then the loader's verdict
      // on what is left of the file.
      ExpectCalmStory(run, c.file);
      EXPECT_EQ(Head(events, open + 1), Head(intact.events, open + 1));
      std::string verdict = LoaderVerdict(left, PageBefore(intact.events, open));
      ASSERT_GT(events.size(), open + 1);
      if (verdict.empty()) {
        EXPECT_NE(events[open + 1].rfind("error", 0), 0u) << events[open + 1];
      } else {
        EXPECT_EQ(events[open + 1], verdict);
      }
      continue;
    }
    // A short picture decodes what there is; a short sprite file takes the
    // rest of its images from what LoadBuffer held; glyphs, pictures and
    // sprites of any bytes are drawn as they are. None of it is detected,
    // and none of it changes the way through the story or the Guide.
    EXPECT_EQ(events, intact.events);
    EXPECT_EQ(run.result.status, intact.status);
    EXPECT_EQ(run.result.out, intact.out);
    EXPECT_EQ(run.result.err, "");
  }
  EXPECT_FALSE(tried.empty()) << "no walk reads " << c.file
                              << ": give tests/walkthroughs a script that does";
}

std::vector<std::string> PictureFiles() {
  std::vector<std::string> files;
  for (const std::string& file : DiskFileNames()) {
    if (IsPictureFile(file)) files.push_back(file);
  }
  return files;
}

// How far `cbf decode` writes the picture: the byte its warning names, or
// the whole screen.
size_t DecodedBytes(const fs::path& picture) {
  testing_support::TempDir out;
  ProgramResult result = RunProgram(testing_support::BinPath("cbf"),
                                    {"decode", picture.string(), (out / "p.png").string()});
  EXPECT_EQ(result.status, 0) << result.err;
  const std::string mark = "written only up to byte ";
  size_t at = result.err.find(mark);
  return at == std::string::npos ? 16384 : std::stoul(result.err.substr(at + mark.size()));
}

// A picture cut to half its size shows the part of the screen its data
// holds: at the first key look after it is shown (or 1 ms after it was read,
// for one that a wait shows), the screen up to where the decoding stopped is
// the one the whole picture gives, and the rest is not.
class ShortPicture : public testing::TestWithParam<std::string> {};

TEST_P(ShortPicture, ShowsThePartItsDataHolds) {
  const std::string& file = GetParam();
  std::set<std::string> tried;
  for (const Walk& walk : Walks()) {
    if (tried.count(walk.runner)) continue;
    const Strings& intact = Intact(walk).events;
    const size_t open = FirstIndexOf(intact, "open " + file);
    if (open == intact.size()) continue;
    tried.insert(walk.runner);
    const Strings tokens = Tokens(walk.keys);
    const size_t count = TokensToReach(walk, tokens, open);
    std::string keys = Joined(tokens, 0, count);
    // A picture followed by another before any key look (the Guide's title,
    // shown through a wait) is seen when the run stops 1 ms after its read.
    HeadlessRun reached = RunWalk(walk, IntactDisk(), keys);
    Strings extra;
    for (size_t i = open + 1; i < reached.log.size(); ++i) {
      std::string event = reached.log[i].substr(reached.log[i].find(' ') + 1);
      if (event.rfind("open ", 0) == 0 && IsPictureFile(event)) {
        long time = std::stol(reached.log[open]);
        extra = {"--max-ms", std::to_string(time + 1)};
        break;
      }
    }
    SCOPED_TRACE(walk.runner + " on walk " + walk.name);
    DiskCopy disk;
    fs::resize_file(disk / file, fs::file_size(disk / file) / 2);
    const size_t decoded = DecodedBytes(disk / file);
    ASSERT_LT(decoded, 16384u) << "half of " << file << " still makes the whole picture";
    HeadlessRun whole = RunWalk(walk, IntactDisk(), keys, extra);
    HeadlessRun cut = RunWalk(walk, disk.Path(), keys, extra);
    ASSERT_EQ(whole.screen.size(), 16384u);
    ASSERT_EQ(cut.screen.size(), 16384u);
    // The byte before the stop may hold a pair run's stray byte, which the
    // whole picture's next operation overwrites.
    for (size_t i = 0; i + 1 < decoded; ++i) {
      ASSERT_EQ(cut.screen[i], whole.screen[i]) << "byte " << i << " of " << decoded;
    }
    EXPECT_NE(cut.screen, whole.screen);
  }
  EXPECT_FALSE(tried.empty()) << "no walk reads " << file;
}

INSTANTIATE_TEST_SUITE_P(Disk, ShortPicture, testing::ValuesIn(PictureFiles()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           return TestName(info.param);
                         });

// The authoring tools read the same damaged files calmly: a warning or an
// error that names the file, never a crash.
TEST_P(DamagedFile, TheToolsReportItCalmly) {
  const Case& c = GetParam();
  DiskCopy disk;
  Apply(c.damage, disk / c.file);
  fs::path file = disk / c.file;
  testing_support::TempDir out;
  ProgramResult result;
  if (IsStoryFile(c.file)) {
    result = RunProgram(testing_support::BinPath("storycheck"), {disk.Path().string()});
    EXPECT_LE(result.status, 1) << result.err;
  } else if (NoFile(c.damage)) {
    return;
  } else if (IsPictureFile(c.file)) {
    result = RunProgram(testing_support::BinPath("cbf"),
                        {"decode", file.string(), (out / "picture.png").string()});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(result.err.empty() || result.err.rfind("cbf: warning: " + file.string(), 0) == 0)
        << result.err;
    EXPECT_TRUE(fs::exists(out / "picture.png"));
  } else if (IsSpriteFile(c.file)) {
    result = RunProgram(testing_support::BinPath("imageblock"),
                        {"decode", file.string(), (out / "block.txt").string()});
    EXPECT_LE(result.status, 1) << result.err;
    if (result.status == 1) {
      EXPECT_EQ(result.err.rfind("imageblock: " + file.string() + ": ", 0), 0u) << result.err;
      EXPECT_FALSE(fs::exists(out / "block.txt"));
    }
  } else {
    return;
  }
  EXPECT_EQ(CrashReport(result), "");
}

INSTANTIATE_TEST_SUITE_P(Disk, DamagedFile, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) {
                           return TestName(info.param.file + "_" + DamageName(info.param.damage));
                         });

}  // namespace
}  // namespace bad_disks
