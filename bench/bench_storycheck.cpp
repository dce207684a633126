// storycheck over the whole shipped story: reading the files, every check,
// the map and the statistics (the choices' classification walks every way
// of every branch, the longest stretch every path between real choices). The authors run it after
// every edit, so it must stay quick (well under 100 ms).
#include <benchmark/benchmark.h>

#include <sstream>

#include "story_checks.h"
#include "story_model.h"
#include "story_stats.h"

namespace {

void BM_CheckShippedStory(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<storycheck::Diagnostic> diagnostics;
    storycheck::Story story = storycheck::ReadStory(QUILLORY_DISK_DIR, diagnostics);
    storycheck::StoryGraph graph = storycheck::CheckStory(story, diagnostics);
    benchmark::DoNotOptimize(graph.moves.data());
  }
}
BENCHMARK(BM_CheckShippedStory)->Unit(benchmark::kMillisecond);

void BM_MapOfShippedStory(benchmark::State& state) {
  std::vector<storycheck::Diagnostic> diagnostics;
  storycheck::Story story = storycheck::ReadStory(QUILLORY_DISK_DIR, diagnostics);
  storycheck::StoryGraph graph = storycheck::CheckStory(story, diagnostics);
  for (auto _ : state) {
    std::ostringstream out;
    storycheck::WriteMap(story, graph, out);
    benchmark::DoNotOptimize(out.str().size());
  }
}
BENCHMARK(BM_MapOfShippedStory)->Unit(benchmark::kMillisecond);

void BM_StatsOfShippedStory(benchmark::State& state) {
  std::vector<storycheck::Diagnostic> diagnostics;
  storycheck::Story story = storycheck::ReadStory(QUILLORY_DISK_DIR, diagnostics);
  storycheck::StoryGraph graph = storycheck::CheckStory(story, diagnostics);
  for (auto _ : state) {
    std::ostringstream out;
    storycheck::WriteStats(story, graph, out);
    benchmark::DoNotOptimize(out.str().size());
  }
}
BENCHMARK(BM_StatsOfShippedStory)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
