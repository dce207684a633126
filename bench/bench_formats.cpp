// The picture encoder's cost on whole screens, and its output beside a plain
// runs-and-literals encoder (the counters bytes_optimal and bytes_plain).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "cbf_codec.h"
#include "cga_png.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Runs of 3 or more equal bytes (long runs past 64), literals between.
Bytes PlainEncode(const Bytes& picture) {
  Bytes file;
  const std::size_t size = picture.size();
  std::size_t p = 0, literalStart = 0;
  auto flushLiteral = [&](std::size_t end) {
    while (literalStart < end) {
      const std::size_t n = std::min<std::size_t>(63, end - literalStart);
      file.push_back(static_cast<std::uint8_t>(0xC0 + n));
      file.insert(file.end(), picture.begin() + literalStart, picture.begin() + literalStart + n);
      literalStart += n;
    }
  };
  while (p < size) {
    std::size_t run = 1;
    while (p + run < size && picture[p + run] == picture[p]) ++run;
    if (run >= 3) {
      flushLiteral(p);
      if (run <= 64) {
        file.insert(file.end(), {static_cast<std::uint8_t>(run - 1), picture[p]});
      } else {
        file.insert(file.end(), {static_cast<std::uint8_t>(0x80 + ((run - 1) >> 8)),
                                 static_cast<std::uint8_t>((run - 1) & 0xFF), picture[p]});
      }
      p += run;
      literalStart = p;
    } else {
      p += run;
    }
  }
  flushLiteral(size);
  return file;
}

// A dithered screen: bands of two-byte patterns (pair runs) and noise.
Bytes DitheredScreen() {
  Bytes screen(cbf::PictureBytes);
  std::mt19937 random(7);
  for (int i = 0; i < cbf::PictureBytes; ++i) {
    const int band = (i / 400) % 4;
    screen[i] = band == 0   ? static_cast<std::uint8_t>(random())
                : band == 1 ? (i % 2 ? 0x55 : 0xAA)
                : band == 2 ? (i % 2 ? 0x11 : 0x44)
                            : (i % 80 < 40 ? 0x00 : 0xFF);
  }
  return screen;
}

// One of the disk's pictures once it is built, else the dithered screen.
Bytes Screen(const char* name) {
  if (!*name) return DitheredScreen();
  try {
    return cbf::Decode(cga::ReadFileBytes(std::string(QUILLORY_DISK_DIR) + "/" + name)).picture;
  } catch (const std::exception&) {
    return DitheredScreen();
  }
}

void BM_EncodePicture(benchmark::State& state, const char* name) {
  const Bytes screen = Screen(name);
  std::size_t bytes = 0;
  for (auto _ : state) {
    Bytes file = cbf::Encode(screen);
    bytes = file.size();
    benchmark::DoNotOptimize(file.data());
  }
  state.counters["bytes_optimal"] = static_cast<double>(bytes);
  state.counters["bytes_plain"] = static_cast<double>(PlainEncode(screen).size());
  state.SetBytesProcessed(state.iterations() * cbf::PictureBytes);
}
BENCHMARK_CAPTURE(BM_EncodePicture, title, "qltitle.cbf");
BENCHMARK_CAPTURE(BM_EncodePicture, menu, "qlguide.cbf");
BENCHMARK_CAPTURE(BM_EncodePicture, codebook, "G3.CBF");
BENCHMARK_CAPTURE(BM_EncodePicture, dithered, "");

void BM_DecodePicture(benchmark::State& state) {
  const Bytes file = cbf::Encode(Screen("qltitle.cbf"));
  for (auto _ : state) {
    cbf::Decoded decoded = cbf::Decode(file);
    benchmark::DoNotOptimize(decoded.picture.data());
  }
  state.SetBytesProcessed(state.iterations() * cbf::PictureBytes);
}
BENCHMARK(BM_DecodePicture);

}  // namespace

BENCHMARK_MAIN();
