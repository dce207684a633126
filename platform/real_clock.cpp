// The host's own clock, as the DOS time of day and the run time's Randomize
// read it.
#include <chrono>
#include <ctime>

#include "host_common.h"

void RealTimeOfDay(int& hours, int& minutes, int& seconds, int& hundredths) {
  auto now = std::chrono::system_clock::now();
  std::time_t whole = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&whole, &local);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  hours = local.tm_hour;
  minutes = local.tm_min;
  seconds = local.tm_sec;
  hundredths = static_cast<int>(ms / 10 % 100);
}

std::uint32_t SeedFromRealClock() {
  int hours, minutes, seconds, hundredths;
  RealTimeOfDay(hours, minutes, seconds, hundredths);
  return static_cast<std::uint32_t>(hours) << 24 | static_cast<std::uint32_t>(minutes) << 16 |
         static_cast<std::uint32_t>(seconds) << 8 | static_cast<std::uint32_t>(hundredths);
}
