// Whole runs of a small test program on the SDL backend with SDL's offscreen
// video and dummy (or missing) audio: the window, keys through SDL's event
// queue, the close button, the speaker and the program's ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "host_common.h"
#include "platform.h"
#include "run_program.h"
#include "sdl_gamepad.h"
#include "sdl_picture.h"
#include "sdl_program.h"
#include "sdl_window.h"

using namespace sdl_backend;

namespace {

std::function<void()> Scenario;
bool CloseRequested = false;
constexpr int CloseStatus = 5;

void PushSdlKey(SDL_Keycode sym, SDL_Scancode scancode, const char* text) {
  SDL_Event down{};
  down.type = SDL_KEYDOWN;
  down.key.keysym.sym = sym;
  down.key.keysym.scancode = scancode;
  SDL_PushEvent(&down);
  if (text != nullptr) {
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    SDL_strlcpy(typed.text.text, text, sizeof(typed.text.text));
    SDL_PushEvent(&typed);
  }
}

void PushQuit() {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
}

struct RunResult {
  int status;
  std::string err;
  std::string out;
};

RunResult RunWith(const char* video, const char* audio, std::function<void()> scenario) {
  setenv("SDL_VIDEODRIVER", video, 1);
  setenv("SDL_AUDIODRIVER", audio, 1);
  Scenario = std::move(scenario);
  CloseRequested = false;
  // The window's choices (read aloud among them) from a folder of the run's
  // own, never the tester's settings.
  testing_support::TempDir config;
  setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  int status = RunSdlProgram(0, nullptr);
  std::string out = testing::internal::GetCapturedStdout();
  std::string err = testing::internal::GetCapturedStderr();
  unsetenv("XDG_CONFIG_HOME");
  return {status, err, out};
}

int LineCount(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

TEST(SdlRun, WindowKeysSpeakerAndCloseButton) {
  std::string title;
  bool clearedAtStart = false;
  std::string typed;
  bool closedOutsideAWait = true;
  RunResult run = RunWith("offscreen", "dummy", [&] {
    std::memset(VideoMemory, 0x55, VideoBytes);
    HostStartGraphics("");
    clearedAtStart = VideoMemory[0] == 0 && VideoMemory[VideoBytes - 1] == 0;
    ASSERT_NE(CurrentWindow(), nullptr);
    title = SDL_GetWindowTitle(CurrentWindow());
    std::memset(VideoMemory, 0xE4, 8000);
    HostDelay(5);

    // Empty tests come back (the repeated ones after a bounded sleep).
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(HostKeyPressed());

    PushSdlKey(SDLK_a, SDL_SCANCODE_A, "a");
    PushSdlKey(SDLK_UP, SDL_SCANCODE_UP, nullptr);
    EXPECT_TRUE(HostKeyPressed());
    typed += static_cast<char>(HostReadChar());
    EXPECT_TRUE(HostKeyPressed());
    EXPECT_EQ(HostReadChar(), 0);
    EXPECT_TRUE(HostKeyPressed()) << "the scan code of a key without a character still waits";
    EXPECT_EQ(HostReadChar(), 0x48);
    EXPECT_FALSE(HostKeyPressed());

    // Keys typed before the emptying are gone, even those still in SDL's queue.
    PushSdlKey(SDLK_b, SDL_SCANCODE_B, "b");
    HostClearKeys();
    EXPECT_FALSE(HostKeyPressed());

    HostSound(440);
    HostDelay(30);
    HostSound(880);
    HostDelay(10);
    HostNoSound();

    // The close button ends the program at its next wait, not while it
    // empties the keyboard (in the middle of loading a file).
    PushQuit();
    HostClearKeys();
    closedOutsideAWait = CloseRequested;
    HostReadChar();
    ADD_FAILURE() << "the close button did not end the program";
  });
  EXPECT_EQ(run.status, CloseStatus) << run.err;
  EXPECT_TRUE(CloseRequested);
  EXPECT_FALSE(closedOutsideAWait);
  EXPECT_EQ(title, ProgramTitle);
  EXPECT_TRUE(clearedAtStart) << "starting graphics clears the video memory";
  EXPECT_EQ(typed, "a");
  EXPECT_EQ(CurrentWindow(), nullptr) << "the window closes when the program ends";
  EXPECT_EQ(run.err, "");
}

TEST(SdlRun, NoAudioDeviceIsNoError) {
  RunResult run = RunWith("offscreen", "no-such-audio-driver", [] {
    HostStartGraphics("drivers");
    HostSound(1000);
    HostDelay(10);
    HostNoSound();
    HostExit(0);
  });
  EXPECT_EQ(run.status, 0);
  EXPECT_LE(LineCount(run.err), 1) << run.err;
  EXPECT_EQ(run.err.find("rror"), std::string::npos) << run.err;
}

TEST(SdlRun, NoDisplayEndsWithAClearMessage) {
  bool ranOn = false;
  RunResult run = RunWith("no-such-video-driver", "dummy", [&] {
    HostStartGraphics("");
    ranOn = true;
  });
  EXPECT_NE(run.status, 0);
  EXPECT_FALSE(ranOn);
  EXPECT_EQ(run.err.rfind("cannot open a window: ", 0), 0u) << run.err;
}

TEST(SdlRun, ProgramEnds) {
  struct End {
    const char* name;
    std::function<void()> scenario;
    int status;
    std::string out;
    std::string err;
  };
  const End ends[] = {
      {"exit with a code", [] { HostExit(3); }, 3, "", ""},
      {"returning from the program", [] {}, 0, "", ""},
      {"fatal input/output error", [] { HostRuntimeError(2, "G3.CBF"); }, 2, "",
       "Runtime error 2\nFile: G3.CBF\n(The programs run in the magazine's disk folder: start the "
       "magazine with quillory.)\n"},
      {"fatal error without a name", [] { HostRuntimeError(103, ""); }, 103, "",
       "Runtime error 103\n"},
      {"hand-off",
       [] {
         HostHandOff(4);
         HostExit(0);
       },
       0, "4\n", ""},
  };
  for (const End& end : ends) {
    SCOPED_TRACE(end.name);
    RunResult run = RunWith("offscreen", "dummy", [&] {
      HostStartGraphics("");
      end.scenario();
    });
    EXPECT_EQ(run.status, end.status);
    EXPECT_EQ(run.out, end.out);
    EXPECT_EQ(run.err, end.err);
    EXPECT_EQ(CurrentWindow(), nullptr);
  }
}

// A gamepad plugged in (SDL's virtual controller) before the window's first
// present, when the controllers are opened: its d-pad and A are the arrows
// and ENTER, and where text is typed they choose and type letters on the row
// under the picture, which leaves the picture as it was.
TEST(SdlRun, AGamepadTypesWithTheRowOfLettersUnderThePicture) {
  std::string keys;
  int rowLit = 0;
  int pictureLitWithRow = -1;
  int pictureLitBefore = -1;
  // The offscreen window never has the focus, without which SDL keeps a
  // pad's buttons from the program.
  setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
  // The row is drawn in the magazine's character set, read from the disk.
  std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(QUILLORY_DISK_DIR);
  RunResult run = RunWith("offscreen", "dummy", [&] {
    HostStartGraphics("");
    // The controllers' start waits for the first screen.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
    int pad = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                        SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(pad, 0) << SDL_GetError();
    HostDelay(0);
    EXPECT_NE(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
    SDL_Joystick* stick = SDL_JoystickOpen(pad);
    ASSERT_NE(stick, nullptr);
    auto press = [&](SDL_GameControllerButton button) {
      SDL_JoystickSetVirtualButton(stick, button, 1);
      SDL_JoystickUpdate();
      HostDelay(5);
      SDL_JoystickSetVirtualButton(stick, button, 0);
      SDL_JoystickUpdate();
      HostDelay(5);
    };
    // A picture's last row lit, to see that the row leaves it alone.
    std::memset(VideoMemory + 0x2000 + 99 * 80, 0xFF, 80);
    HostDelay(20);
    // The window's own surface: the offscreen display has no GPU, and the
    // picture goes there.
    SDL_Surface* surface = SDL_GetWindowSurface(CurrentWindow());
    ASSERT_NE(surface, nullptr);
    int height = surface->h;
    auto lit = [&](int top, int bottom) {
      int count = 0;
      for (int y = top; y < bottom; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w * surface->format->BytesPerPixel; ++x) count += row[x] != 0;
      }
      return count;
    };
    pictureLitBefore = lit(0, height);
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    press(SDL_CONTROLLER_BUTTON_A);
    HostTextEntry(true);
    press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    press(SDL_CONTROLLER_BUTTON_A);
    HostDelay(20);
    rowLit = lit(PictureHeightBesideLetterRow(height), height);
    pictureLitWithRow = lit(0, PictureHeightBesideLetterRow(height));
    HostTextEntry(false);
    while (HostKeyPressed()) keys += std::to_string(HostReadChar()) + " ";
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(pad);
  });
  unsetenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS");
  std::filesystem::current_path(previous);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(keys, "0 80 13 67 ") << run.out;  // down, ENTER, then C from the row
  EXPECT_GT(rowLit, 0);
  // The picture, smaller above the row, still shows its lit row.
  EXPECT_GT(pictureLitWithRow, 0);
  EXPECT_GT(pictureLitBefore, 0);
}

}  // namespace

void ProgramMain() {
  Scenario();
}

void ProgramClose() {
  CloseRequested = true;
  HostExit(CloseStatus);
}

const char* const ProgramTitle = "Quillory backend test";
