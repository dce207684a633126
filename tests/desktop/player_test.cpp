// The real windowed programs as a player meets them: guide, story and the
// launcher on a virtual X display, driven by real key presses, their windows
// compared pixel for pixel with the headless runners' screens after the same
// keys. The moments compared are ones where the screen stands still (no
// twinkling star, no pulsing cursor).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "run_program.h"
#include "window_screen.h"
#include "x_session.h"

namespace {

namespace fs = std::filesystem;
using desktop::Milliseconds;
using desktop::Process;
using desktop::WindowId;
using testing_support::BinPath;
using testing_support::ReadText;
using testing_support::TempDir;

constexpr const char* GuideTitle = "^Quillory Guide$";
constexpr const char* StoryTitle = "^Lanternway$";
constexpr const char* NoticeTitle = "^Quillory$";
const std::vector<std::string> BlurscopeNotice = {"--kind", "not-on-this-disk", "--program",
                                                  "Blurscope"};

// How long a window may take to show what is expected of it.
constexpr Milliseconds ScreenTimeout(8000);
constexpr Milliseconds WindowTimeout(10000);
constexpr Milliseconds ExitTimeout(10000);

// Key tokens that walk the Guide's Hand 4 pixels a key from (x, y) to
// (toX, toY): across first, then up or down.
std::string HandWalk(int x, int y, int toX, int toY) {
  std::string keys;
  for (; x < toX; x += 4) keys += "RIGHT ";
  for (; x > toX; x -= 4) keys += "LEFT ";
  for (; y > toY; y -= 4) keys += "UP ";
  for (; y < toY; y += 4) keys += "DOWN ";
  return keys;
}

// The Hand starts at (0, 144); these open a section, or leave, from there.
const std::string ToPrograms = HandWalk(0, 144, 100, 40) + "ENTER ";
const std::string ToCredits = HandWalk(0, 144, 240, 60) + "ENTER ";
const std::string CreditsToQuit = HandWalk(240, 60, 240, 112) + "ENTER ";
const std::string ToQuit = HandWalk(0, 144, 240, 112) + "ENTER ";
// On the Programs list, Lanternway's description, then START THE PROGRAM.
const std::string StartLanternway = "DOWN DOWN ENTER LEFT ENTER ";
const std::string StartBlurscope = "ENTER LEFT ENTER ";

class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string missing = desktop::MissingDesktopTools();
    if (!missing.empty()) {
      GTEST_SKIP() << "needs " << missing << " (scripts/install-deps.sh test installs them)";
    }
    display_ = std::make_unique<desktop::VirtualDisplay>();
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The window's choices are kept here, a folder of this test's own.
    before_ = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
    setenv("XDG_CONFIG_HOME", config_.Path().c_str(), 1);
    testing_support::CopyDisk(disk_.Path());
  }
  void TearDown() override {
    display_.reset();
    setenv("XDG_CONFIG_HOME", before_.c_str(), 1);
  }
  std::string Settings() { return ReadText(config_ / "quillory" / "settings.conf"); }

  std::unique_ptr<Process> Start(const std::string& program,
                                 const std::vector<std::string>& args = {}) {
    std::vector<std::string> argv = {BinPath(program)};
    argv.insert(argv.end(), args.begin(), args.end());
    return std::make_unique<Process>(argv, disk_.Path(), output_ / (program + ".out"),
                                     output_ / (program + ".err"));
  }
  // The size of the window as the X server has it.
  std::pair<int, int> WindowSize(const char* title) {
    desktop::Capture capture = desktop::CaptureWindow(Window(title));
    return {capture.width, capture.height};
  }
  // Waits until the window has the size, as a window manager may take a moment.
  void ExpectSize(const char* title, std::pair<int, int> size, const std::string& moment) {
    auto deadline = std::chrono::steady_clock::now() + WindowTimeout;
    while (WindowSize(title) != size && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(Milliseconds(50));
    }
    EXPECT_EQ(WindowSize(title), size) << moment;
  }
  std::string Output(const std::string& program, const char* stream) {
    return ReadText(output_ / (program + stream));
  }

  // The window titled so; looked up again at every use, since a window can
  // be made anew (SDL does so when it changes renderers).
  WindowId Window(const char* title) {
    std::optional<WindowId> window = desktop::FindWindow(title, WindowTimeout);
    if (!window) throw std::runtime_error(std::string("no window titled ") + title);
    return *window;
  }
  void Keys(const char* title, const std::string& keys) { desktop::SendKeys(Window(title), keys); }

  // Waits until the window shows the screen that `runner` shows after the
  // key script (and extra arguments); a failure leaves both pictures in
  // desktop-failures/ to look at.
  void ExpectShows(const char* title, const std::string& runner, const std::string& keys,
                   const std::string& moment, const std::vector<std::string>& extra = {},
                   bool integerScaling = false) {
    SCOPED_TRACE(moment);
    testing_support::HeadlessRun run =
        testing_support::RunHeadless(runner, disk_.Path(), keys, extra);
    ASSERT_EQ(run.screen.size(), static_cast<size_t>(cga::ScreenBytes)) << run.result.err;
    const cga::IndexedImage expected = cga::ScreenToImage(run.screen.data());
    desktop::ScreenDifference difference;
    auto deadline = std::chrono::steady_clock::now() + ScreenTimeout;
    do {
      if (std::optional<WindowId> window = desktop::FindWindow(title, Milliseconds(500))) {
        difference = desktop::Compare(
            desktop::ScreenInWindow(desktop::CaptureWindow(*window), integerScaling), expected);
        if (difference.pixels == 0) return;
      }
      std::this_thread::sleep_for(Milliseconds(20));
    } while (std::chrono::steady_clock::now() < deadline);
    fs::path failures = fs::current_path() / "desktop-failures";
    fs::create_directories(failures);
    std::string name =
        ::testing::UnitTest::GetInstance()->current_test_info()->name() + std::string("-") + moment;
    std::replace(name.begin(), name.end(), ' ', '-');
    if (std::optional<WindowId> window = desktop::FindWindow(title, Milliseconds(500))) {
      desktop::SaveWindowPng(*window, failures / (name + "-window.png"));
    }
    cga::WritePngScaled((failures / (name + "-expected.png")).string(), expected, 2);
    ADD_FAILURE() << "the window differs from " << runner << " in " << difference.pixels
                  << " pixels, the first at (" << difference.firstX << ", " << difference.firstY
                  << "); pictures in " << failures.string();
  }

  TempDir disk_, output_, config_;
  std::string before_;
  std::unique_ptr<desktop::VirtualDisplay> display_;
};

TEST_F(PlayerTest, GuideWindowShowsTheHeadlessGuideAndHandsLanternwayOn) {
  auto guide = Start("guide");
  ExpectShows(GuideTitle, "guide-headless", "", "title", {"--max-ms", "1000"});
  ExpectShows(GuideTitle, "guide-headless", "", "menu");

  Keys(GuideTitle, ToPrograms);
  ExpectShows(GuideTitle, "guide-headless", ToPrograms, "programs");
  Keys(GuideTitle, "DOWN DOWN ENTER");
  ExpectShows(GuideTitle, "guide-headless", ToPrograms + "DOWN DOWN ENTER", "description");
  Keys(GuideTitle, "LEFT");
  ExpectShows(GuideTitle, "guide-headless", ToPrograms + "DOWN DOWN ENTER LEFT", "start");
  Keys(GuideTitle, "ENTER");

  EXPECT_EQ(guide->Wait(ExitTimeout), 0) << Output("guide", ".err");
  EXPECT_EQ(Output("guide", ".out"), "4\n");
}

TEST_F(PlayerTest, GuideWindowTutorialCreditsAndQuit) {
  auto guide = Start("guide");
  ExpectShows(GuideTitle, "guide-headless", "", "menu");
  Keys(GuideTitle, "?");
  ExpectShows(GuideTitle, "guide-headless", "?", "tutorial");
  Keys(GuideTitle, "ESC");
  ExpectShows(GuideTitle, "guide-headless", "? ESC", "menu again");
  Keys(GuideTitle, ToCredits);
  ExpectShows(GuideTitle, "guide-headless", "? ESC " + ToCredits, "credits");
  Keys(GuideTitle, "ESC");
  ExpectShows(GuideTitle, "guide-headless", "? ESC " + ToCredits + "ESC", "menu restored");
  Keys(GuideTitle, CreditsToQuit);

  EXPECT_EQ(guide->Wait(ExitTimeout), 0) << Output("guide", ".err");
  EXPECT_EQ(Output("guide", ".out"), "255\n");
}

// The picture keeps its 4:3 shape, letterboxed, in a window of any shape,
// and F9 switches to whole multiples of the screen and back.
TEST_F(PlayerTest, GuideWindowKeepsThePictureWhenResizedAndScaledWhole) {
  auto guide = Start("guide");
  ExpectShows(GuideTitle, "guide-headless", "", "menu");
  desktop::ResizeWindow(Window(GuideTitle), 1100, 700);
  ExpectShows(GuideTitle, "guide-headless", "", "wide window");
  Keys(GuideTitle, "F9");
  ExpectShows(GuideTitle, "guide-headless", "", "whole multiples", {}, true);
  Keys(GuideTitle, "F9");
  desktop::ResizeWindow(Window(GuideTitle), 600, 800);
  ExpectShows(GuideTitle, "guide-headless", "", "tall window");
  // The window's own keys never reach the Guide: it still waits on its menu.
  Keys(GuideTitle, ToQuit);
  EXPECT_EQ(guide->Wait(ExitTimeout), 0) << Output("guide", ".err");
  EXPECT_EQ(Output("guide", ".out"), "255\n");
}

// Full screen covers the whole display and shows the whole picture, laid out
// for the window's real size, after every switch: on a bare X server (a kiosk)
// as under a window manager, by F11 and by Alt+Enter, and from the start with
// --fullscreen.
TEST_F(PlayerTest, FullScreenShowsTheWholePictureWithAndWithoutAWindowManager) {
  const std::pair<int, int> display = {1280, 1024};
  for (bool manager : {false, true}) {
    SCOPED_TRACE(manager ? "under openbox" : "without a window manager");
    std::unique_ptr<desktop::WindowManager> openbox;
    if (manager) {
      if (!desktop::WindowManager::Available()) {
        GTEST_SKIP() << "needs openbox and xprop (scripts/install-deps.sh test installs them)";
      }
      openbox = std::make_unique<desktop::WindowManager>(output_.Path());
    }
    auto guide = Start("guide");
    ExpectShows(GuideTitle, "guide-headless", "", "menu");
    const std::pair<int, int> windowed = WindowSize(GuideTitle);
    ASSERT_NE(windowed, display);
    for (const char* key : {"F11", "ALT+ENTER"}) {
      SCOPED_TRACE(key);
      Keys(GuideTitle, key);
      ExpectSize(GuideTitle, display, "full screen");
      ExpectShows(GuideTitle, "guide-headless", "", "full screen");
      Keys(GuideTitle, key);
      ExpectSize(GuideTitle, windowed, "windowed again");
      ExpectShows(GuideTitle, "guide-headless", "", "windowed again");
    }
    Keys(GuideTitle, ToQuit);
    EXPECT_EQ(guide->Wait(ExitTimeout), 0) << Output("guide", ".err");

    auto story = Start("story", {"--fullscreen"});
    ExpectSize(StoryTitle, display, "started full screen");
    ExpectShows(StoryTitle, "story-headless", "", "story in full screen");
    Keys(StoryTitle, "F11");
    ExpectShows(StoryTitle, "story-headless", "", "story windowed");
    EXPECT_NE(WindowSize(StoryTitle), display);
    Keys(StoryTitle, "ESC Y ENTER N ENTER");
    EXPECT_EQ(story->Wait(ExitTimeout), 0) << Output("story", ".err");
  }
}

// Lit pixels in the rows above and below a 4:3 picture of the capture's width.
int LitBorderPixels(const desktop::Capture& capture) {
  const int pictureHeight = capture.width * 3 / 4;
  const int top = (capture.height - pictureHeight) / 2;
  int lit = 0;
  for (int y = 0; y < capture.height; ++y) {
    if (y >= top && y < top + pictureHeight) continue;
    for (int x = 0; x < capture.width; ++x) {
      const std::uint8_t* rgb = &capture.rgb[3 * (static_cast<size_t>(y) * capture.width + x)];
      if (rgb[0] != 0 || rgb[1] != 0 || rgb[2] != 0) ++lit;
    }
  }
  return lit;
}

// A switch shows a short sign in the black border for a moment, never over
// the picture, which stays the program's own pixel for pixel.
TEST_F(PlayerTest, SwitchesShowASignInTheBorderOnly) {
  auto guide = Start("guide", {"--fullscreen"});
  ExpectSize(GuideTitle, {1280, 1024}, "full screen");
  ExpectShows(GuideTitle, "guide-headless", "", "menu");
  EXPECT_EQ(LitBorderPixels(desktop::CaptureWindow(Window(GuideTitle))), 0);
  Keys(GuideTitle, "F10");
  EXPECT_GT(LitBorderPixels(desktop::CaptureWindow(Window(GuideTitle))), 0) << "no sign";
  ExpectShows(GuideTitle, "guide-headless", "", "menu under the sign");
  auto deadline = std::chrono::steady_clock::now() + Milliseconds(5000);
  while (LitBorderPixels(desktop::CaptureWindow(Window(GuideTitle))) > 0 &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(Milliseconds(100));
  }
  EXPECT_EQ(LitBorderPixels(desktop::CaptureWindow(Window(GuideTitle))), 0) << "the sign stays";
  Keys(GuideTitle, ToQuit);
  EXPECT_EQ(guide->Wait(ExitTimeout), 0) << Output("guide", ".err");
}

// F9, F10 and F11 are kept in $XDG_CONFIG_HOME/quillory/settings.conf, and
// the next start opens as the reader left it; without a switch nothing is
// written.
TEST_F(PlayerTest, WindowChoicesAreKeptForTheNextStart) {
  const fs::path file = config_ / "quillory" / "settings.conf";
  {
    auto guide = Start("guide");
    ExpectShows(GuideTitle, "guide-headless", "", "menu");
    Keys(GuideTitle, ToQuit);
    EXPECT_EQ(guide->Wait(ExitTimeout), 0) << Output("guide", ".err");
    EXPECT_FALSE(fs::exists(config_ / "quillory")) << "written without a switch";
  }
  {
    auto guide = Start("guide");
    ExpectShows(GuideTitle, "guide-headless", "", "menu");
    Keys(GuideTitle, "F9 F10");
    ExpectShows(GuideTitle, "guide-headless", "", "whole multiples", {}, true);
    EXPECT_NE(Settings().find("integer-scale = yes\n"), std::string::npos) << Settings();
    Keys(GuideTitle, "F11");
    ExpectSize(GuideTitle, {1280, 1024}, "full screen");
    // F10 came before F11: by now both are kept.
    EXPECT_NE(Settings().find("mute = yes\n"), std::string::npos) << Settings();
    EXPECT_NE(Settings().find("fullscreen = yes\n"), std::string::npos) << Settings();
    Keys(GuideTitle, ToQuit);
    EXPECT_EQ(guide->Wait(ExitTimeout), 0) << Output("guide", ".err");
  }
  // Only the file itself is left: its new version replaced it whole.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(file.parent_path())) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{"settings.conf"});
  {
    auto story = Start("story");
    ExpectSize(StoryTitle, {1280, 1024}, "started as left: full screen");
    ExpectShows(StoryTitle, "story-headless", "", "whole multiples kept", {}, true);
    Keys(StoryTitle, "F11 F9");
    ExpectShows(StoryTitle, "story-headless", "", "windowed, smooth");
    EXPECT_NE(Settings().find("fullscreen = no\n"), std::string::npos) << Settings();
    EXPECT_NE(Settings().find("integer-scale = no\n"), std::string::npos) << Settings();
    EXPECT_NE(Settings().find("mute = yes\n"), std::string::npos) << Settings();
    Keys(StoryTitle, "ESC Y ENTER N ENTER");
    EXPECT_EQ(story->Wait(ExitTimeout), 0) << Output("story", ".err");
  }
}

TEST_F(PlayerTest, StoryWindowShowsTheHeadlessStoryFromItsFirstPageToQuitting) {
  auto story = Start("story");
  ExpectShows(StoryTitle, "story-headless", "", "first page");
  Keys(StoryTitle, "ENTER");
  ExpectShows(StoryTitle, "story-headless", "ENTER", "question");
  Keys(StoryTitle, "Y");
  ExpectShows(StoryTitle, "story-headless", "ENTER Y", "answer");
  // The name is typed where a cursor pulses: compared once it is confirmed.
  Keys(StoryTitle, "ENTER \"ANNA\" ENTER");
  ExpectShows(StoryTitle, "story-headless", "ENTER Y ENTER \"ANNA\" ENTER", "name");
  Keys(StoryTitle, "ESC");
  ExpectShows(StoryTitle, "story-headless", "ENTER Y ENTER \"ANNA\" ENTER ESC", "quit");
  Keys(StoryTitle, "Y ENTER");
  ExpectShows(StoryTitle, "story-headless", "ENTER Y ENTER \"ANNA\" ENTER ESC Y ENTER",
              "read again");
  Keys(StoryTitle, "N ENTER");

  EXPECT_EQ(story->Wait(ExitTimeout), 0) << Output("story", ".err");
  EXPECT_FALSE(desktop::WindowShown(StoryTitle));
}

// Through the Guide into the story and back, a program that is not on this
// disk, and out with 255.
TEST_F(PlayerTest, LauncherTakesTheReaderThroughTheGuideAndTheStory) {
  setenv("QUILLORY_DISK", disk_.Path().c_str(), 1);
  auto launcher = Start("quillory");
  unsetenv("QUILLORY_DISK");

  ExpectShows(GuideTitle, "guide-headless", "", "menu");
  Keys(GuideTitle, ToPrograms + StartLanternway);

  ExpectShows(StoryTitle, "story-headless", "", "story");
  Keys(StoryTitle, "ESC Y ENTER N ENTER");

  ExpectShows(GuideTitle, "guide-headless", "", "menu after the story");
  Keys(GuideTitle, ToPrograms + StartBlurscope);
  ExpectShows(NoticeTitle, "notice-headless", "", "not on this disk", BlurscopeNotice);
  Keys(NoticeTitle, "ENTER");

  ExpectShows(GuideTitle, "guide-headless", "", "menu after the message");
  Keys(GuideTitle, ToQuit);

  EXPECT_EQ(launcher->Wait(ExitTimeout), 0) << Output("quillory", ".err");
  EXPECT_NE(Output("quillory", ".err").find("Blurscope is not on this disk"), std::string::npos)
      << Output("quillory", ".err");
  EXPECT_FALSE(desktop::WindowShown(GuideTitle));
}

// quillory --resume: the story's window opens at the code's page (page 18,
// with Ruth Ann's name and the code words of the message she wrote), as the
// headless runner shows it at that code, and the Guide follows the story.
// A wrong code ends with 64 and its line before any window opens.
TEST_F(PlayerTest, LauncherGoesOnAtAResumeCode) {
  const std::string code = "9KJ2-5HVX-ZX7V-C44";
  setenv("QUILLORY_DISK", disk_.Path().c_str(), 1);
  auto launcher = Start("quillory", {"--resume", code});
  ExpectShows(StoryTitle, "story-headless", "", "page of the code", {"--resume", code});
  Keys(StoryTitle, "ESC Y ENTER N ENTER");
  ExpectShows(GuideTitle, "guide-headless", "", "menu after the story");
  Keys(GuideTitle, ToQuit);
  EXPECT_EQ(launcher->Wait(ExitTimeout), 0) << Output("quillory", ".err");

  auto wrong = Start("quillory", {"--resume", "9KJ2-5HVX-ZX7V-C45"});
  unsetenv("QUILLORY_DISK");
  EXPECT_EQ(wrong->Wait(ExitTimeout), 64);
  EXPECT_EQ(Output("quillory", ".err"),
            "The resume code \"9KJ2-5HVX-ZX7V-C45\" is wrong: a letter or digit is wrong or "
            "missing, or two are swapped.\n");
  EXPECT_FALSE(desktop::WindowShown(StoryTitle));
  EXPECT_FALSE(desktop::WindowShown(GuideTitle));
}

// The notice program on its own, in a window as the launcher starts it: the
// headless runner's screen for each kind, closed by ENTER or ESC.
TEST_F(PlayerTest, NoticeWindowShowsTheHeadlessNoticeUntilEnterOrEsc) {
  struct {
    std::vector<std::string> notice;
    const char* key;
  } cases[] = {
      {BlurscopeNotice, "ENTER"},
      {{"--kind", "stopped", "--program", "Lanternway", "--runtime-error", "2", "--file",
        "LNWY03.TXT", "--folder", disk_.Path().string()},
       "ESC"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.notice[1]);
    std::vector<std::string> argv = {BinPath("notice")};
    argv.insert(argv.end(), c.notice.begin(), c.notice.end());
    Process notice(argv, disk_.Path(), output_ / "notice.out", output_ / "notice.err");
    ExpectShows(NoticeTitle, "notice-headless", "", c.notice[1], c.notice);
    Keys(NoticeTitle, c.key);
    EXPECT_EQ(notice.Wait(ExitTimeout), 0) << Output("notice", ".err");
    EXPECT_FALSE(desktop::WindowShown(NoticeTitle));
  }
}

}  // namespace

// Started where there is no display at all (a text console, a session
// without X or Wayland), each program says so and ends instead of running
// unseen.
TEST(NoDisplay, EveryProgramSaysSoAndEnds) {
  TempDir disk, output;
  testing_support::CopyDisk(disk.Path());
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(name);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("QUILLORY_DISK", disk.Path().c_str(), 1);
  const std::vector<std::vector<std::string>> runs = {
      {"guide"}, {"story"}, {"quillory"}, {"notice", "--kind", "stopped", "--program", "X"}};
  for (std::vector<std::string> argv : runs) {
    SCOPED_TRACE(argv[0]);
    const fs::path err = output / (argv[0] + ".err");
    argv[0] = BinPath(argv[0]);
    Process run(argv, disk.Path(), output / "out", err);
    std::optional<int> status = run.Wait(ExitTimeout);
    ASSERT_TRUE(status.has_value()) << "still running without a display";
    EXPECT_NE(*status, 0);
    EXPECT_NE(ReadText(err).find("cannot open a window: no display"), std::string::npos)
        << ReadText(err);
  }
  // The launcher tells the Guide's end in words, and that its notice could
  // not be shown either.
  const std::string launcher = ReadText(output / "quillory.err");
  EXPECT_NE(launcher.find("quillory: The Guide stopped. It ended with status 1."),
            std::string::npos)
      << launcher;
  EXPECT_NE(launcher.find("quillory: the notice could not be shown"), std::string::npos)
      << launcher;
  unsetenv("QUILLORY_DISK");
}
