// The rest of the host for a headless run: graphics start, speaker, random
// seed, free space and the program's end.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "headless_internal.h"
#include "host_common.h"
#include "platform.h"

namespace {

std::optional<std::uint32_t> Seed;
std::optional<std::int32_t> FreeSpace;
int ToneHz = 0;
bool Sounding = false;

// The seed DOS's time of day gives the run time's Randomize: hours and
// minutes in the high word, seconds and hundredths in the low one.
std::uint32_t SeedFromRealClock() {
  auto now = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  std::uint32_t hundredths = static_cast<std::uint32_t>(ms / 10 % 100);
  return static_cast<std::uint32_t>(local.tm_hour) << 24 |
         static_cast<std::uint32_t>(local.tm_min) << 16 |
         static_cast<std::uint32_t>(local.tm_sec) << 8 | hundredths;
}

}  // namespace

namespace headless {

void ResetHostServices(std::optional<std::uint32_t> seed, std::optional<std::int32_t> freeSpace) {
  Seed = seed;
  FreeSpace = freeSpace;
  ToneHz = 0;
  Sounding = false;
  HostSetRandomSeed(0);
  std::memset(VideoMemory, 0, VideoBytes);
}

void StopRun(const char* reason) {
  LogEvent("stop", reason);
  throw HostStop{0};
}

}  // namespace headless

// Setting the graphics mode clears the video memory.
void HostStartGraphics(const char*) {
  std::memset(VideoMemory, 0, VideoBytes);
}

void HostSound(int hz) {
  if (!Sounding || hz != ToneHz) headless::LogEvent("tone", std::to_string(hz));
  ToneHz = hz;
  Sounding = true;
}

void HostNoSound() {
  if (Sounding) headless::LogEvent("silence");
  Sounding = false;
}

void HostRandomize() {
  HostSetRandomSeed(Seed ? *Seed : SeedFromRealClock());
}

std::int32_t HostFreeSpace() {
  return FreeSpace ? *FreeSpace : RealFreeSpace();
}

void HostExit(int code) {
  headless::LogEvent("exit", std::to_string(code));
  throw HostStop{code};
}

void HostRuntimeError(int code, const char* fileName) {
  std::fprintf(stderr, "Runtime error %d\n", code);
  if (fileName != nullptr && fileName[0] != '\0') std::fprintf(stderr, "File: %s\n", fileName);
  std::fflush(stderr);
  headless::LogEvent("exit", std::to_string(code));
  throw HostStop{code};
}

void HostHandOff(int launchChoice) {
  std::printf("%d\n", launchChoice);
  std::fflush(stdout);
  headless::LogEvent("handoff", std::to_string(launchChoice));
}
