// The Guide's way back from a section to the menu: one 16 KB copy of the
// saved menu screen and a present. Measured twice: the copy and present
// alone, and in the headless runner from the key to the screen (ENTER where
// no region is takes exactly that way back, then waits for the next key).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "headless.h"
#include "host_common.h"
#include "pictures.h"
#include "platform.h"
#include "screen.h"

namespace {

namespace fs = std::filesystem;

void BM_RestoreSavedMenu(benchmark::State& state) {
  for (int i = 0; i < ScreenImageBytes; ++i)
    PictureBuffer.bytes[i] = static_cast<std::uint8_t>(i * 7);
  for (auto _ : state) {
    std::memset(VideoMemory, 0, 64);  // the section's screen differs from the menu
    ShowPicture();
    PresentIfChanged();
    benchmark::DoNotOptimize(VideoMemory[ScreenImageBytes - 1]);
  }
  state.SetBytesProcessed(state.iterations() * ScreenImageBytes);
}
BENCHMARK(BM_RestoreSavedMenu);

// A disk folder for the runs: the built disk, with one-colour pictures for
// those of the Guide it does not hold yet.
const fs::path& BenchDisk() {
  static const fs::path disk = [] {
    fs::path dir = fs::temp_directory_path() / ("quillory-bench-guide-" + std::to_string(getpid()));
    fs::create_directories(dir);
    for (const auto& entry : fs::directory_iterator(QUILLORY_DISK_DIR)) {
      if (entry.is_regular_file()) {
        fs::copy_file(entry.path(), dir / entry.path().filename(),
                      fs::copy_options::overwrite_existing);
      }
    }
    for (const char* name : {"qltitle.cbf", "qlguide.cbf", "qlhelp.cbf"}) {
      if (!fs::exists(dir / name)) std::ofstream(dir / name, std::ios::binary) << "\xBF\xFF\x55";
    }
    return dir;
  }();
  return disk;
}

// Runs the whole Guide in the headless runner (title, menu, then the keys)
// and returns the wall time it took in seconds.
double TimeGuideRun(const fs::path& script) {
  std::string dir = BenchDisk().string(), keyFile = script.string();
  std::vector<std::string> args = {"guide-headless", "--dir", dir, "--keys", keyFile};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  auto start = std::chrono::steady_clock::now();
  int status = RunHeadlessProgram(static_cast<int>(args.size()), argv.data());
  auto end = std::chrono::steady_clock::now();
  return status == 0 ? std::chrono::duration<double>(end - start).count() : -1;
}

fs::path WriteScript(const std::string& name, int enterKeys) {
  fs::path script = BenchDisk().parent_path() / (BenchDisk().filename().string() + "-" + name);
  std::ofstream out(script);
  for (int i = 0; i < enterKeys; ++i) out << "ENTER\n";
  return script;
}

// From a key to the restored menu in the headless runner: ENTER at the start
// position, where no region is, takes exactly the way back from a section
// (the copy and the present) and then the next key wait with the Hand drawn.
// Each iteration times a run with no keys and one with `keys` ENTERs; the
// time reported is their difference divided by the keys: one key's way.
void BM_KeyToRestoredMenu(benchmark::State& state) {
  const int keys = static_cast<int>(state.range(0));
  const fs::path none = WriteScript("none", 0), many = WriteScript("many", keys);
  for (auto _ : state) {
    double base = TimeGuideRun(none), loaded = TimeGuideRun(many);
    if (base < 0 || loaded < 0) {
      state.SkipWithError("the Guide did not run to the end of its keys");
      break;
    }
    state.SetIterationTime((loaded - base) / keys);
  }
  fs::remove(none);
  fs::remove(many);
}
BENCHMARK(BM_KeyToRestoredMenu)
    ->Arg(2000)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
