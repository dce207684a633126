// From starting the launcher to the Guide's title on the screen: quillory on a
// virtual X display (Xvfb), timed until the Guide's window is shown, and
// until a capture of it shows the title exactly as the headless Guide draws
// it. A capture takes tens of milliseconds itself, so the second figure is an
// upper bound.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <memory>

#include "run_program.h"
#include "window_screen.h"
#include "x_session.h"

namespace {

using Clock = std::chrono::steady_clock;

// Runs the launcher once an iteration; with checkTitle, the time runs until a
// capture shows the title, else until the Guide's window is shown.
void LaunchToGuide(benchmark::State& state, bool checkTitle) {
  const std::string missing = desktop::MissingDesktopTools();
  if (!missing.empty()) {
    state.SkipWithError(("needs " + missing).c_str());
    return;
  }
  desktop::VirtualDisplay display;
  setenv("SDL_VIDEODRIVER", "x11", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  testing_support::TempDir disk, output;
  testing_support::CopyDisk(disk.Path());
  setenv("QUILLORY_DISK", disk.Path().c_str(), 1);
  testing_support::HeadlessRun title =
      testing_support::RunHeadless("guide-headless", disk.Path(), "", {"--max-ms", "1000"});
  const cga::IndexedImage expected = cga::ScreenToImage(title.screen.data());

  for (auto _ : state) {
    // The last run's window gone before this one starts.
    while (desktop::WindowShown("^Quillory Guide$")) {
    }
    const Clock::time_point start = Clock::now();
    desktop::Process launcher({testing_support::BinPath("quillory")}, disk.Path(), output / "out",
                              output / "err");
    std::optional<desktop::WindowId> window =
        desktop::FindWindow("^Quillory Guide$", std::chrono::seconds(10));
    bool shown = window.has_value() && !checkTitle;
    while (window && !shown && Clock::now() - start < std::chrono::seconds(3)) {
      shown = desktop::Compare(desktop::ScreenInWindow(desktop::CaptureWindow(*window)), expected)
                  .pixels == 0;
    }
    if (!shown) {
      state.SkipWithError("the Guide's title never showed");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
  unsetenv("QUILLORY_DISK");
}

void BM_LauncherStartToGuideWindow(benchmark::State& state) {
  LaunchToGuide(state, false);
}
void BM_LauncherStartToTitleCaptured(benchmark::State& state) {
  LaunchToGuide(state, true);
}
BENCHMARK(BM_LauncherStartToGuideWindow)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LauncherStartToTitleCaptured)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
