// The clock and the program's waits on it: delays that sleep to a running
// deadline, key tests and key reads (their rule is key_waits.cpp's), each of
// which presents the screen if it changed, takes in the events that arrived
// (sdl_events.cpp translates them) and sleeps on SDL's event queue rather
// than spinning; the program's milliseconds, the time of day and the random
// seed taken from it.
//
// The present comes before the events are taken in, so that what the program
// drew is not kept waiting by SDL's handling of them: at the window's start
// its mapping and focus cost SDL a dozen round trips to the X server.
//
// The close button ends the program here, at a wait, with ProgramClose.
#include "sdl_clock.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <initializer_list>
#include <thread>

#include "host_common.h"
#include "platform.h"
#include "sdl_events.h"
#include "sdl_gamepad.h"
#include "sdl_speaker.h"
#include "sdl_window.h"

namespace sdl_backend {
namespace {

Uint64 Start = 0;
// Where the last delay ended, in performance-counter ticks. Consecutive delays
// run from it rather than from the moment of the call, so that the time spent
// between them does not add up (64 delays of 1 ms take 64 ms).
Uint64 Deadline = 0;
// A deadline further behind than this is not caught up with: the program did
// something else (waited for a key) between two delays.
constexpr int CatchUpLimitMs = 50;
// Below this much time left the delay sleeps the rest precisely instead of
// waiting on the event queue, whose timeout counts in whole milliseconds.
constexpr int PreciseTailMs = 2;
// Delays end on this grid of the program's clock (see HostDelay).
constexpr int WakeGridMs = 2;

// Asking the window system for new events costs system calls; a program that
// tests the keyboard thousands of times a second asks at most this often
// (keys arrive no later for it).
constexpr Uint64 PumpIntervalMs = 4;
// Where the video driver cannot sleep until an event arrives (SDL then polls
// every millisecond), the backend polls itself at this pace.
constexpr int PollingDriverSleepMs = 10;
Uint64 LastPump = 0;

Uint64 Ticks(Uint64 ms) {
  return ms * SDL_GetPerformanceFrequency() / 1000;
}

bool VideoDriverCanBlock() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return false;
  for (const char* blocking : {"x11", "wayland", "windows", "cocoa"}) {
    if (std::strcmp(driver, blocking) == 0) return true;
  }
  return false;
}

// Presents the screen if it changed. The speaker and the game controllers
// are opened after the first present with a window open, so that their
// start (SDL audio, the device, the wave's tables; the controller database
// and the device scan) does not keep the first screen from the reader; a
// sound asked for before opens the speaker at once (HostSound), and a pad
// plugged in before is found when the controllers open.
void Present() {
  PresentIfChanged();
  if (CurrentWindow() == nullptr) return;
  OpenSpeaker();
  OpenGamepads();
}

void Pump() {
  SDL_PumpEvents();
  LastPump = SDL_GetTicks64();
}

// Takes in the keys typed so far: asks the window system for new events (at
// most every PumpIntervalMs) and translates what is queued.
void TakeInPendingEvents() {
  if (SDL_GetTicks64() - LastPump >= PumpIntervalMs) Pump();
  TranslateQueuedEvents();
}

void CloseIfAsked() {
  if (TakeCloseRequest()) ProgramClose();
}

// The same for the waits, which end the program if its window was closed.
void HandlePendingEvents() {
  TakeInPendingEvents();
  CloseIfAsked();
}

// Presents the screen if it changed, then sleeps until an event arrives or
// timeoutMs pass (-1: until an event), and translates it and all that follow.
// True when an event arrived.
bool WaitForEvents(int timeoutMs) {
  Present();
  if (VideoDriverCanBlock()) {
    SDL_Event event;
    bool arrived = SDL_WaitEventTimeout(&event, timeoutMs) != 0;
    LastPump = SDL_GetTicks64();
    if (!arrived) return false;
    TranslateEvent(event);
    TranslateQueuedEvents();
    CloseIfAsked();
    return true;
  }
  Uint64 start = SDL_GetTicks64();
  for (;;) {
    Pump();
    if (TranslateQueuedEvents()) {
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

// The key test's sleep on the event queue, where a key, Num Lock, the close
// button or the window shown again ends it at once.
void WaitForKeyTest(int timeoutMs) {
  WaitForEvents(timeoutMs);
}

// The key read's: a sign in the window's border goes after its time, key or
// no key.
void WaitForKeyRead(int timeoutMs) {
  WaitForEvents(SignShown() ? RepeatedKeyTestWaitMs : timeoutMs);
}

}  // namespace

void ResetClock() {
  Start = SDL_GetPerformanceCounter();
  Deadline = 0;
}

}  // namespace sdl_backend

using namespace sdl_backend;

void HostDelay(int ms) {
  ResetKeyTests();
  Uint64 now = SDL_GetPerformanceCounter();
  if (Deadline == 0 || now > Deadline + Ticks(CatchUpLimitMs)) Deadline = now;
  if (ms > 0) Deadline += Ticks(static_cast<Uint64>(ms));
  Present();
  HandlePendingEvents();
  now = SDL_GetPerformanceCounter();
  if (now >= Deadline) return;
  // The wake-up is put on a grid of WakeGridMs: a program that asks for 1 ms
  // a thousand times a second (the entry field's cursor) then wakes half as
  // often, and the delay after a late wake finds its deadline passed and
  // returns at once, so the pace over a run of delays stays exact.
  Uint64 grid = Ticks(WakeGridMs);
  Uint64 wake = Start + (Deadline - Start + grid - 1) / grid * grid;
  for (; now < wake; now = SDL_GetPerformanceCounter()) {
    Uint64 left = wake - now;
    if (left >= Ticks(PreciseTailMs)) {
      int waitMs = static_cast<int>(left * 1000 / SDL_GetPerformanceFrequency()) - 1;
      WaitForEvents(waitMs);
    } else {
      std::this_thread::sleep_for(
          std::chrono::nanoseconds(left * 1000000000 / SDL_GetPerformanceFrequency()));
      HandlePendingEvents();
    }
  }
}

bool HostKeyPressed() {
  Present();
  HandlePendingEvents();
  return TestForKey(WaitForKeyTest);
}

std::uint8_t HostReadChar() {
  Present();
  HandlePendingEvents();
  return ReadKeyWhenReady(WaitForKeyRead);
}

void HostClearKeys() {
  // Keys already typed are in SDL's queue: take them in first, so that they
  // are emptied with the rest as the BIOS buffer's were.
  TakeInPendingEvents();
  ClearTypeAhead();
}

std::int64_t HostMilliseconds() {
  if (Start == 0) ResetClock();
  return static_cast<std::int64_t>((SDL_GetPerformanceCounter() - Start) * 1000 /
                                   SDL_GetPerformanceFrequency());
}

void HostTimeOfDay(int& hours, int& minutes, int& seconds, int& hundredths) {
  RealTimeOfDay(hours, minutes, seconds, hundredths);
}

void HostRandomize() {
  HostSetRandomSeed(SeedFromRealClock());
}
