// The runtime's drawing costs: wide boxes, a line of text, and the picture
// decoder beside a plain 16 KB copy in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "graphics.h"
#include "pictures.h"
#include "screen.h"
#include "text.h"

namespace {

void BM_FillBoxWholeScreen(benchmark::State& state) {
  int colour = 0;
  for (auto _ : state) {
    FillBox(0, 0, 319, 199, colour);
    colour = (colour + 1) & 3;
    benchmark::DoNotOptimize(VideoMemory);
  }
  state.SetBytesProcessed(state.iterations() * 16000);
}
BENCHMARK(BM_FillBoxWholeScreen);

void BM_FillBoxWide(benchmark::State& state) {
  for (auto _ : state) {
    FillBox(13, 40, 306, 120, 2);  // unaligned edges, 81 rows
    benchmark::DoNotOptimize(VideoMemory);
  }
}
BENCHMARK(BM_FillBoxWide);

void BM_InvertBoxWide(benchmark::State& state) {
  for (auto _ : state) {
    InvertBox(13, 40, 306, 120);
    benchmark::DoNotOptimize(VideoMemory);
  }
}
BENCHMARK(BM_InvertBoxWide);

void BM_Print40Characters(benchmark::State& state) {
  for (int i = 0; i < CharacterSetBytes; ++i) CharacterSet[i] = static_cast<std::uint8_t>(i * 37);
  SetColor(3);
  const std::string line = "The lantern in the window means safe to";
  const std::string text = line + "!";
  for (auto _ : state) {
    Print(0, 96, text);
    benchmark::DoNotOptimize(VideoMemory);
  }
}
BENCHMARK(BM_Print40Characters);

// A representative full-screen picture when the disk holds none: a sky of
// one colour, dithered hills, a textured band and a few figures, encoded with
// runs, pair runs and literals like the real ones.
std::vector<std::uint8_t> RepresentativeScreen() {
  std::vector<std::uint8_t> screen(ScreenImageBytes, 0);
  std::uint32_t noise = 12345;
  for (int y = 0; y < 200; ++y) {
    for (int b = 0; b < 80; ++b) {
      std::uint8_t value;
      if (y < 60) {
        value = 0x55;
      } else if (y < 120) {
        value = ((b + y) & 1) ? 0x66 : 0x99;
      } else if (y < 150) {
        noise = noise * 1103515245u + 12345u;
        value = static_cast<std::uint8_t>(noise >> 24);
      } else {
        value = (b % 20 < 6 && y % 10 < 7) ? 0xFF : 0xAA;
      }
      screen[PixelOffset(b * 4, y)] = value;
    }
  }
  return screen;
}

void Emit(std::vector<std::uint8_t>& out, std::initializer_list<int> bytes) {
  for (int b : bytes) out.push_back(static_cast<std::uint8_t>(b));
}

// A greedy encoder for the benchmark's own picture: runs of 3 or more, pair
// runs covering 5 or more alternating bytes, literals between.
std::vector<std::uint8_t> Encode(const std::vector<std::uint8_t>& screen) {
  std::vector<std::uint8_t> out;
  const int size = static_cast<int>(screen.size());
  auto runAt = [&](int p) {
    int r = 1;
    while (p + r < size && screen[p + r] == screen[p] && r < 16384) ++r;
    return r;
  };
  auto pairAt = [&](int p) {
    if (p + 1 >= size || screen[p] == screen[p + 1]) return 0;
    int l = 2;
    while (p + l < size && screen[p + l] == screen[p + (l & 1)] && l < 127) ++l;
    return l;
  };
  int p = 0;
  while (p < size) {
    int run = runAt(p);
    if (run >= 3) {
      if (run <= 64) {
        Emit(out, {run - 1, screen[p]});
      } else {
        int m = run - 1;
        Emit(out, {0x80 | (m >> 8), m & 0xFF, screen[p]});
      }
      p += run;
      continue;
    }
    int pair = pairAt(p);
    if (pair >= 5) {
      int n = (pair - 1) / 2;
      Emit(out, {0x40 | n, screen[p], screen[p + 1]});
      p += 2 * n + 1;
      continue;
    }
    int start = p;
    while (p < size && p - start < 63 && runAt(p) < 3 && pairAt(p) < 5) ++p;
    out.push_back(static_cast<std::uint8_t>(0xC0 | (p - start)));
    out.insert(out.end(), screen.begin() + start, screen.begin() + p);
  }
  return out;
}

// The representative picture, checked against the decoder once.
std::vector<std::uint8_t> RepresentativePicture() {
  std::vector<std::uint8_t> screen = RepresentativeScreen();
  std::vector<std::uint8_t> data = Encode(screen);
  std::memcpy(LoadBuffer.bytes, data.data(), data.size());
  LoadBufferBytes = static_cast<int>(data.size());
  DecodePicture();
  if (std::memcmp(PictureBuffer.bytes, screen.data(), ScreenImageBytes - 1) != 0) {
    std::fprintf(stderr, "the benchmark's picture encoder is wrong\n");
    std::abort();
  }
  return data;
}

// How many operations decoding the file takes.
int CountOperations(const std::vector<std::uint8_t>& data) {
  int in = 0;
  int out = 0;
  int operations = 0;
  const int size = static_cast<int>(data.size());
  while (in < size && out < ScreenImageBytes - 1) {
    int op = data[in];
    int n = op % 64;
    ++operations;
    if (op < 64) {
      in += 2;
      out += n + 1;
    } else if (op < 128) {
      in += 3;
      out += 2 * n + 1;
    } else if (op < 192) {
      out += n * 256 + (in + 1 < size ? data[in + 1] : 0) + 1;
      in += 3;
    } else {
      in += 1 + n;
      out += n;
    }
  }
  return operations;
}

void DecodeBenchmark(benchmark::State& state, std::vector<std::uint8_t> data) {
  std::memcpy(LoadBuffer.bytes, data.data(), data.size());
  LoadBufferBytes = static_cast<int>(data.size());
  for (auto _ : state) {
    DecodePicture();
    benchmark::DoNotOptimize(PictureBuffer);
  }
  state.SetLabel(std::to_string(data.size()) + " bytes, " + std::to_string(CountOperations(data)) +
                 " operations");
  state.SetBytesProcessed(state.iterations() * ScreenImageBytes);
}

// The floor under any decoder of the format: walking the operations of the
// file, one after the other, without writing anything.
void WalkBenchmark(benchmark::State& state, std::vector<std::uint8_t> data) {
  for (auto _ : state) benchmark::DoNotOptimize(CountOperations(data));
}

// Every .cbf on the built disk, and the representative picture.
void RegisterPictureBenchmarks() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(QUILLORY_DISK_DIR, error)) {
    std::string ext = entry.path().extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext != ".cbf") continue;
    std::FILE* file = std::fopen(entry.path().c_str(), "rb");
    if (file == nullptr) continue;
    std::vector<std::uint8_t> data(ScreenImageBytes);
    data.resize(std::fread(data.data(), 1, data.size(), file));
    std::fclose(file);
    std::string name = entry.path().filename().string();
    benchmark::RegisterBenchmark(("BM_DecodePicture/" + name).c_str(), DecodeBenchmark, data);
    benchmark::RegisterBenchmark(("BM_OperationWalk/" + name).c_str(), WalkBenchmark, data);
  }
  std::vector<std::uint8_t> representative = RepresentativePicture();
  benchmark::RegisterBenchmark("BM_DecodePicture/representative", DecodeBenchmark, representative);
  benchmark::RegisterBenchmark("BM_OperationWalk/representative", WalkBenchmark, representative);
}

void BM_Memcpy16K(benchmark::State& state) {
  static ScreenImage from;
  static ScreenImage to;
  std::memset(from.bytes, 0x5A, sizeof from.bytes);
  for (auto _ : state) {
    std::memcpy(to.bytes, from.bytes, ScreenImageBytes);
    benchmark::DoNotOptimize(to);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * ScreenImageBytes);
}
BENCHMARK(BM_Memcpy16K);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RegisterPictureBenchmarks();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
