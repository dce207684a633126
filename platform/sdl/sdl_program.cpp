// The program's start and end on SDL, and the host services that need no
// device: free space, the hand-off, the fatal error.
#include "sdl_program.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "host_common.h"
#include "platform.h"
#include "sdl_clock.h"
#include "sdl_gamepad.h"
#include "sdl_options.h"
#include "sdl_speaker.h"
#include "sdl_speech.h"
#include "sdl_window.h"

namespace sdl_backend {
namespace {

// The exit status when no window can be opened.
constexpr int NoWindowStatus = 1;

void Shutdown() {
  CloseSpeech();
  CloseGamepads();
  CloseWindow();
  CloseSpeaker();
}

// SDL's start connects to the desktop's session bus (for the screen saver
// and input methods). Where no session bus can be found (no address set, no
// $XDG_RUNTIME_DIR/bus) the bus library would start dbus-launch to look for
// one on the X display, a process started and waited for; where
// dbus-launch is not installed that cannot find anything, and the program
// says so at once instead of trying. Wherever a bus can be found, or
// dbus-launch could find one, nothing changes.
void SkipHopelessBusSearch() {
  if (std::getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr) return;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
    if (access((std::string(runtime) + "/bus").c_str(), F_OK) == 0) return;
  }
  const char* path = std::getenv("PATH");
  std::string_view folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  while (!folders.empty()) {
    size_t colon = folders.find(':');
    std::string folder(folders.substr(0, colon));
    if (access((folder + "/dbus-launch").c_str(), X_OK) == 0) return;
    folders = colon == std::string_view::npos ? "" : folders.substr(colon + 1);
  }
  // An address of a kind the bus library does not know: it fails at once.
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

}  // namespace

int RunSdlProgram(int argc, char** argv) {
  WindowChoices choices;
  if (std::optional<int> status = ReadWindowOptions(argc, argv, choices)) return *status;
  SkipHopelessBusSearch();
  // No timer subsystem: the backend's clock and waits need none, and its
  // thread, started at once, would make the process many-threaded before
  // SDL's X start, which then pays for locking throughout (its input method
  // reads the locale's compose table, some 600 KB, a character at a time
  // through stdio): 4 to 7 ms more before the window on a virtual display.
  if (SDL_Init(SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "cannot start SDL: %s\n", SDL_GetError());
    return NoWindowStatus;
  }
  ResetKeyboardState();
  ResetClock();
  SetMute(choices.mute);
  SetWindowChoices(choices.fullScreen, choices.integerScaling);
  int status = 0;
  try {
    ProgramMain();
  } catch (const HostStop& stop) {
    status = stop.code;
  }
  Shutdown();
  SDL_Quit();
  return status;
}

}  // namespace sdl_backend

using namespace sdl_backend;

// Setting the graphics mode clears the video memory.
void HostStartGraphics(const char*) {
  std::memset(VideoMemory, 0, VideoBytes);
  if (!OpenWindow()) throw HostStop{NoWindowStatus};
}

std::int32_t HostFreeSpace() {
  return RealFreeSpace();
}

void HostExit(int code) {
  Shutdown();
  throw HostStop{code};
}

void HostRuntimeError(int code, const char* fileName) {
  Shutdown();
  WriteRuntimeError(code, fileName);
  throw HostStop{code};
}

void HostHandOff(int launchChoice) {
  WriteHandOff(launchChoice);
}

void HostLogEvent(const char*, const char*) {}
