// What a present costs the SDL backend on the program's side: the check that
// the screen changed and its conversion into 320 x 200 pixels for the texture
// (the upload and the scaling are the GPU's).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform.h"
#include "sdl_video.h"

namespace {

// A screen with every byte value in both banks, as a busy picture has.
std::vector<std::uint8_t> BusyScreen() {
  std::vector<std::uint8_t> video(VideoBytes);
  for (int i = 0; i < VideoBytes; ++i) video[i] = static_cast<std::uint8_t>(i * 37 + i / 80);
  return video;
}

void BM_ConvertScreen(benchmark::State& state) {
  std::vector<std::uint8_t> video = BusyScreen();
  std::vector<std::uint32_t> pixels(ScreenWidth * ScreenHeight);
  for (auto _ : state) {
    ConvertScreen(video.data(), pixels.data());
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * VideoBytes);
}
BENCHMARK(BM_ConvertScreen)->Unit(benchmark::kMicrosecond);

// The look at every wait when nothing changed: one compare of 16 KB.
void BM_UnchangedScreenCheck(benchmark::State& state) {
  std::vector<std::uint8_t> video = BusyScreen();
  std::vector<std::uint8_t> presented = video;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::memcmp(presented.data(), video.data(), VideoBytes));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_UnchangedScreenCheck)->Unit(benchmark::kMicrosecond);

// A present of a changed screen up to the texture upload: compare, copy,
// convert.
void BM_ChangedScreenToPixels(benchmark::State& state) {
  std::vector<std::uint8_t> video = BusyScreen();
  std::vector<std::uint8_t> presented(VideoBytes, 0);
  std::vector<std::uint32_t> pixels(ScreenWidth * ScreenHeight);
  for (auto _ : state) {
    video[state.iterations() % 8000] ^= 0xFF;
    if (std::memcmp(presented.data(), video.data(), VideoBytes) != 0) {
      std::memcpy(presented.data(), video.data(), VideoBytes);
      ConvertScreen(presented.data(), pixels.data());
    }
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ChangedScreenToPixels)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
