// Time: delays that sleep to a running deadline, the program's milliseconds,
// the time of day, and the random seed taken from it.
#include "sdl_clock.h"

#include <SDL.h>

#include <chrono>
#include <thread>

#include "host_common.h"
#include "platform.h"
#include "sdl_events.h"
#include "sdl_keyboard.h"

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

Uint64 Ticks(Uint64 ms) {
  return ms * SDL_GetPerformanceFrequency() / 1000;
}

}  // namespace

void ResetClock() {
  Start = SDL_GetPerformanceCounter();
  Deadline = 0;
}

void HostDelay(int ms) {
  ResetKeyTests();
  Uint64 now = SDL_GetPerformanceCounter();
  if (Deadline == 0 || now > Deadline + Ticks(CatchUpLimitMs)) Deadline = now;
  if (ms > 0) Deadline += Ticks(static_cast<Uint64>(ms));
  HandlePendingEvents();
  PresentIfChanged();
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
