// The resume code in the story: the line a story closed with the bookmark on
// writes, going on at a code's place (--resume) exactly as far as playing
// got, and the codes refused before anything is shown.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "run_program.h"
#include "story/rules/resume_code.h"

namespace {

namespace fs = std::filesystem;
using testing_support::EventsNamed;
using testing_support::HeadlessRun;
using testing_support::ReadText;
using testing_support::RunHeadless;
using testing_support::TempDir;

// A walkthrough's keys up to the page: every line before the first one
// marked "# PAGE" (the keys pressed on that page).
std::string WalkTo(const std::string& walk, const std::string& page) {
  std::ifstream in(std::string(QUILLORY_SOURCE_DIR) + "/tests/walkthroughs/" + walk + ".keys");
  std::string keys;
  for (std::string line; std::getline(in, line);) {
    const size_t mark = line.find('#');
    if (mark != std::string::npos) {
      std::string comment = line.substr(mark + 1);
      comment.erase(0, comment.find_first_not_of(' '));
      comment.erase(comment.find_last_not_of(' ') + 1);
      if (comment == page) return keys;
    }
    keys += line + "\n";
  }
  ADD_FAILURE() << walk << " never reaches page " << page;
  return keys;
}

class ResumeCodeStory : public ::testing::Test {
 protected:
  void SetUp() override {
    before_ = std::getenv("XDG_STATE_HOME") ? std::getenv("XDG_STATE_HOME") : "";
    setenv("XDG_STATE_HOME", state_.Path().c_str(), 1);
  }
  void TearDown() override { setenv("XDG_STATE_HOME", before_.c_str(), 1); }

  HeadlessRun Story(const std::string& keys, std::vector<std::string> extra = {}) {
    extra.insert(extra.end(), {"--seed", "1850"});
    return RunHeadless("story-headless", QUILLORY_DISK_DIR, keys, extra);
  }
  fs::path Bookmark() { return state_ / "quillory" / "bookmark"; }
  // The code on the line the story writes when it keeps its place.
  static std::string CodeOnLine(const std::string& err) {
    const std::string prefix = "Resume code: ";
    size_t at = err.find(prefix);
    if (at == std::string::npos) return "";
    at += prefix.size();
    return err.substr(at, err.find('\n', at) - at);
  }

  TempDir state_;
  std::string before_;
};

// Played to a page, then quit with the bookmark on: the story writes the
// code of the page it keeps; --resume with that code shows the very screen
// playing showed there, and quitting again keeps the same bookmark: the
// page, the name and the code words.
TEST_F(ResumeCodeStory, GoesOnWhereThePlayingStoppedWithTheNameAndCodeWords) {
  struct Case {
    std::string walk, page;
  } cases[] = {
      // "Thee has done well, Ruth Ann": the name the reader typed.
      {"lake-goodbye", "18"},
      // "Pa reads your message aloud": the four code words typed in.
      {"canada", "44"},
  };
  const std::string quit = "ESC Y ENTER N ENTER\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.walk + " to page " + c.page);
    const std::string keys = WalkTo(c.walk, c.page);
    const HeadlessRun played = Story(keys);
    const std::vector<std::string> playedPages = EventsNamed(played.log, {"page", "prompt"});
    ASSERT_GE(playedPages.size(), 2u);
    ASSERT_EQ(playedPages[playedPages.size() - 2], "page " + c.page);

    fs::remove(Bookmark());
    const HeadlessRun kept = Story(keys + quit, {"--bookmark"});
    ASSERT_EQ(kept.result.status, 0) << kept.result.err;
    const std::string code = CodeOnLine(kept.result.err);
    ASSERT_FALSE(code.empty()) << kept.result.err;
    const std::string bookmark = ReadText(Bookmark());
    ASSERT_EQ(bookmark.rfind("page " + c.page + "\n", 0), 0u) << bookmark;

    const HeadlessRun resumed = Story("", {"--resume", code});
    EXPECT_EQ(resumed.result.status, 0) << resumed.result.err;
    EXPECT_EQ(EventsNamed(resumed.log, {"page", "prompt"}),
              std::vector<std::string>(playedPages.end() - 2, playedPages.end()));
    EXPECT_TRUE(resumed.screen == played.screen) << "the screens differ";

    fs::remove(Bookmark());
    const HeadlessRun keptAgain = Story(quit, {"--resume", code, "--bookmark"});
    EXPECT_EQ(ReadText(Bookmark()), bookmark);
    EXPECT_EQ(CodeOnLine(keptAgain.result.err), code);
  }
}

// The bookmark off (the default), closing the story writes nothing more;
// with a code given, the bookmark on is not offered, the code goes first.
TEST_F(ResumeCodeStory, TheLineComesOnlyWithTheBookmarkAndTheCodeGoesBeforeTheOffer) {
  const std::string quitOnPage35 = "ENTER Y ENTER \"SAM\" ENTER Y ENTER DOWN ENTER Y ENTER N ENTER";
  const HeadlessRun off = Story(quitOnPage35);
  EXPECT_EQ(off.result.err, "");
  const HeadlessRun on = Story(quitOnPage35, {"--bookmark"});
  const std::string code = CodeOnLine(on.result.err);
  EXPECT_EQ(on.result.err, "Resume code: " + code + "\n");

  ResumePlace place;
  place.page = 18;
  place.name = "ADA";
  const HeadlessRun resumed = Story("", {"--bookmark", "--resume", ResumeCodeOf(place)});
  EXPECT_EQ(EventsNamed(resumed.log, {"page", "prompt"}),
            (std::vector<std::string>{"page 18", "prompt 19"}));
}

// A wrong code ends the story with status 64 and one line naming it before
// the story has started: no page, no picture, nothing on the screen. A code
// whose story file the disk lacks is refused before the start-up too; one
// whose page is missing from a file the disk has, once the file is read.
TEST_F(ResumeCodeStory, AWrongCodeEndsWith64AndALineBeforeAnythingIsShown) {
  ResumePlace place;
  place.name = "Sam";
  place.page = 15;
  const std::string good = ResumeCodeOf(place);
  std::string mistyped = good;
  mistyped[1] = mistyped[1] == 'Z' ? 'Y' : 'Z';
  place.page = 180;
  const std::string noFile = ResumeCodeOf(place);
  place.page = 20;
  const std::string noPage = ResumeCodeOf(place);
  struct Case {
    std::string code, line;
    bool storyFileRead;
  } cases[] = {
      {mistyped, "a letter or digit is wrong or missing, or two are swapped", false},
      {"K7QM-3XTO-WP", "it has O, and no code has 0, O, 1, I or L", false},
      {"", "it is empty", false},
      {noFile, "it is for page 180, which this disk does not have", false},
      {noPage, "it is for page 20, which this disk does not have", true},
  };
  // What is typed is named, but no control byte reaches the terminal and a
  // long paste is cut.
  const HeadlessRun control = Story("", {"--resume", "K7\x1b[2J" + std::string(60, 'Q')});
  EXPECT_EQ(control.result.status, 64);
  EXPECT_EQ(control.result.err, "The resume code \"K7?[2J" + std::string(34, 'Q') +
                                    "...\" is wrong: it has a character that is no letter or "
                                    "digit.\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const HeadlessRun run = Story("ENTER", {"--resume", c.code});
    EXPECT_EQ(run.result.status, 64);
    EXPECT_EQ(run.result.err, "The resume code \"" + c.code + "\" is wrong: " + c.line + ".\n");
    EXPECT_EQ(EventsNamed(run.log, {"page", "prompt", "exit"}),
              std::vector<std::string>{"exit 64"});
    EXPECT_EQ(EventsNamed(run.log, {"open"}).size(), c.storyFileRead ? 3u : 2u);
    EXPECT_TRUE(run.screen == std::vector<std::uint8_t>(run.screen.size(), 0)) << "drawn on";
  }
}

// A code for a page of a damaged story file is no wrong code: the story
// starts and shows the damaged file's message, as it would on reaching it.
TEST_F(ResumeCodeStory, APageOfADamagedStoryFileShowsTheFilesMessage) {
  TempDir disk;
  testing_support::CopyDisk(disk.Path());
  testing_support::WriteText(disk / "LNWY01.TXT", "|19\r\n*15\r\nOne.\r\n|19\r\n@ENTER,2\r\n");
  ResumePlace place;
  place.page = 15;
  place.name = "Sam";
  const HeadlessRun run =
      RunHeadless("story-headless", disk.Path(), "ESC", {"--resume", ResumeCodeOf(place)});
  EXPECT_EQ(run.result.status, 0);
  EXPECT_EQ(run.result.err,
            "Damaged file: LNWY01.TXT, line 1: a prompt line before the first page\n");
  EXPECT_EQ(EventsNamed(run.log, {"page", "error", "exit"}),
            (std::vector<std::string>{"error 9", "exit 0"}));
}

}  // namespace
