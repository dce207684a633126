// The headless runner's own costs: a key-test loop through an hour of
// virtual time (3.6 million looks, the worst a --max-ms run can take without
// delays), and parsing a long key script.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "headless.h"
#include "key_script.h"
#include "platform.h"

namespace {

void SpinOnKeyTests() {
  for (;;) HostKeyPressed();
}

void BM_KeyTestLoopThroughAnHour(benchmark::State& state) {
  std::filesystem::path keys = std::filesystem::temp_directory_path() / "bench_headless_keys.txt";
  if (std::FILE* file = std::fopen(keys.c_str(), "w")) {
    std::fputs("wait:3600000\n", file);
    std::fclose(file);
  }
  std::vector<std::string> args = {"bench", "--keys", keys.string()};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  for (auto _ : state) {
    int status = RunHeadlessProgram(static_cast<int>(argv.size()), argv.data(), SpinOnKeyTests);
    benchmark::DoNotOptimize(status);
  }
  std::filesystem::remove(keys);
  state.SetItemsProcessed(state.iterations() * 3600000);
}
BENCHMARK(BM_KeyTestLoopThroughAnHour)->Unit(benchmark::kMillisecond);

void BM_ParseLongKeyScript(benchmark::State& state) {
  std::string script;
  for (int i = 0; i < 2000; ++i) {
    script += "\"GO NORTH\" ENTER wait:250 [UP UP LEFT] KP7 # a comment\n";
  }
  for (auto _ : state) {
    std::vector<ScriptStep> steps = ParseKeyScript(script, "bench");
    benchmark::DoNotOptimize(steps.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(script.size()));
}
BENCHMARK(BM_ParseLongKeyScript)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
