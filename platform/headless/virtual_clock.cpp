// The virtual clock: delays and looks at the keyboard move it on, nothing
// sleeps, and no real time ever enters a run.
#include "headless.h"
#include "headless_internal.h"
#include "platform.h"

namespace {

std::int64_t VirtualMs = 0;
std::int64_t MaxMs = headless::DefaultMaxMs;
// True after a look at an empty keyboard, until the next delay: the next such
// look then costs 1 ms, so that a key-test loop without delays still moves
// time on.
bool LookedSinceDelay = false;

}  // namespace

namespace headless {

void ResetClock(std::int64_t maxMs) {
  VirtualMs = 0;
  MaxMs = maxMs;
  LookedSinceDelay = false;
}

std::int64_t Now() {
  return VirtualMs;
}

void AdvanceClockTo(std::int64_t ms) {
  if (ms <= VirtualMs) return;
  if (ms > MaxMs) {
    VirtualMs = MaxMs;
    StopRun("time");
  }
  VirtualMs = ms;
}

void AdvanceClock(std::int64_t ms) {
  if (ms > 0) AdvanceClockTo(VirtualMs + ms);
}

void PassLookTime() {
  if (LookedSinceDelay) AdvanceClock(1);
  LookedSinceDelay = true;
}

}  // namespace headless

void HostDelay(int ms) {
  headless::AdvanceClock(ms);
  LookedSinceDelay = false;
}

std::int64_t HostMilliseconds() {
  return VirtualMs;
}

void HostTimeOfDay(int& hours, int& minutes, int& seconds, int& hundredths) {
  constexpr std::int64_t Day = 24LL * 3600 * 1000;
  std::int64_t ms = (headless::StartTimeOfDayMs + VirtualMs) % Day;
  hours = static_cast<int>(ms / 3600000);
  minutes = static_cast<int>(ms / 60000 % 60);
  seconds = static_cast<int>(ms / 1000 % 60);
  hundredths = static_cast<int>(ms / 10 % 100);
}
