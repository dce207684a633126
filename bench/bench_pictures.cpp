// Rendering the magazine's drawing descriptions: each full-screen picture's
// source into its image (the counter bytes is the size of its .cbf).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "cbf_codec.h"
#include "cga_png.h"
#include "picture_language.h"

namespace {

namespace fs = std::filesystem;

const std::string Font = std::string(QUILLORY_DISK_DIR) + "/qlchrset.fnt";

void RenderPicture(benchmark::State& state, const std::string& source) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    cga::IndexedImage image = picture::RenderPictureFile(source, Font).image;
    std::vector<std::uint8_t> screen(cga::ScreenBytes);
    cga::ImageToScreen(image, screen.data());
    bytes = cbf::Encode(screen).size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

const bool Registered = [] {
  for (const auto& entry :
       fs::directory_iterator(fs::path(QUILLORY_SOURCE_DIR) / "data" / "pictures")) {
    if (entry.path().extension() != ".pic") continue;
    std::string source = entry.path().string();
    benchmark::RegisterBenchmark(
        ("RenderAndEncode/" + entry.path().stem().string()).c_str(),
        [source](benchmark::State& state) { RenderPicture(state, source); })
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
BENCHMARK_MAIN();
