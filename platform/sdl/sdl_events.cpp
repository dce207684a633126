// The event loop: keys to the keyboard, window events to the video, the close
// button to the program.
#include "sdl_events.h"

#include <algorithm>
#include <cstring>

#include "host_common.h"
#include "platform.h"
#include "sdl_keyboard.h"
#include "sdl_video.h"

namespace {

// Asking the window system for new events costs system calls; a program that
// tests the keyboard thousands of times a second asks at most this often
// (keys arrive no later for it).
constexpr Uint64 PumpIntervalMs = 4;
// Where the video driver cannot sleep until an event arrives (SDL then polls
// every millisecond), the backend polls itself at this pace.
constexpr int PollingDriverSleepMs = 10;

Uint64 LastPump = 0;
// The window's close button was pressed; the program ends at its next wait.
bool CloseAsked = false;

bool VideoDriverCanBlock() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return false;
  for (const char* blocking : {"x11", "wayland", "windows", "cocoa"}) {
    if (std::strcmp(driver, blocking) == 0) return true;
  }
  return false;
}

void Pump() {
  SDL_PumpEvents();
  LastPump = SDL_GetTicks64();
}

// Handles what is already in SDL's queue, without asking the window system.
bool HandleQueuedEvents() {
  bool any = false;
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    HandleEvent(event);
    any = true;
  }
  return any;
}

}  // namespace

void HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_TEXTINPUT:
      HandleKeyboardEvent(event);
      break;
    case SDL_WINDOWEVENT:
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      HandleWindowEvent(event);
      break;
    case SDL_QUIT:
      CloseAsked = true;
      break;
    default:
      break;
  }
}

void TakeInPendingEvents() {
  if (SDL_GetTicks64() - LastPump >= PumpIntervalMs) Pump();
  HandleQueuedEvents();
}

void CloseIfAsked() {
  if (!CloseAsked) return;
  CloseAsked = false;
  ProgramClose();
}

void HandlePendingEvents() {
  TakeInPendingEvents();
  CloseIfAsked();
}

bool WaitForEvents(int timeoutMs) {
  PresentIfChanged();
  if (VideoDriverCanBlock()) {
    SDL_Event event;
    bool arrived = SDL_WaitEventTimeout(&event, timeoutMs) != 0;
    LastPump = SDL_GetTicks64();
    if (!arrived) return false;
    HandleEvent(event);
    HandleQueuedEvents();
    CloseIfAsked();
    return true;
  }
  Uint64 start = SDL_GetTicks64();
  for (;;) {
    Pump();
    if (HandleQueuedEvents()) {
      CloseIfAsked();
      return true;
    }
    Uint64 waited = SDL_GetTicks64() - start;
    if (timeoutMs >= 0 && waited >= static_cast<Uint64>(timeoutMs)) return false;
    Uint64 sleep = PollingDriverSleepMs;
    if (timeoutMs >= 0) sleep = std::min<Uint64>(sleep, static_cast<Uint64>(timeoutMs) - waited);
    SDL_Delay(static_cast<Uint32>(sleep));
  }
}
