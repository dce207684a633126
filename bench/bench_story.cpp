// The story engine's two costs that a reader could feel: turning to a page
// of the file already in memory (find, commands, a full screen of text laid
// out) and loading a story file of the full 400 lines.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "graphics.h"
#include "platform.h"
#include "story/engine/page_interpreter.h"
#include "story/engine/story_files.h"
#include "text.h"

namespace {

namespace fs = std::filesystem;

// A story file of 400 lines: 32 pages, page 1 a full screen of text (21
// screen lines of words with markers and highlights) and its commands.
std::string FullStoryFile() {
  std::string text = "*1\r\n";
  int lines = 1;
  for (int i = 0; i < 21; ++i, ++lines) {
    text += i % 3 == 0 ? "The lantern in the /window/ means [NAME],\r\n"
                       : "safe to cross: follow the river north at\r\n";
  }
  text += "|1\r\n\"Y\",2\r\n\"N\",3\r\n..WINDOW(0,320)\r\n..STARTY(0)\r\n..COLO(3)\r\n";
  lines += 6;
  for (int page = 2; page <= 32; ++page) {
    text += "*" + std::to_string(page) + "\r\nA short page of the story.\r\n|1\r\n\"Y\",1\r\n";
    lines += 4;
  }
  for (; lines < MaxStoryLines; ++lines) text += "\"MORE\",1\r\n";
  return text;
}

// Runs the benchmarks in a temporary disk folder holding the file.
class StoryDisk {
 public:
  StoryDisk() {
    previous_ = fs::current_path();
    folder_ = fs::temp_directory_path() / ("quillory-bench-story-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    std::ofstream(folder_ / "LNWY01.TXT", std::ios::binary) << FullStoryFile();
    fs::current_path(folder_);
    for (int i = 0; i < CharacterSetBytes; ++i) CharacterSet[i] = static_cast<std::uint8_t>(i * 37);
  }
  ~StoryDisk() {
    fs::current_path(previous_);
    fs::remove_all(folder_);
  }

 private:
  fs::path previous_;
  fs::path folder_;
};

void BM_PageTurnWithinLoadedFile(benchmark::State& state) {
  StoryDisk disk;
  EmptyStoryCache();
  LoadStoryFile(1);
  for (auto _ : state) {
    int prompt = DrawPage(1);
    benchmark::DoNotOptimize(prompt);
    benchmark::DoNotOptimize(VideoMemory[0]);
  }
}
BENCHMARK(BM_PageTurnWithinLoadedFile)->Unit(benchmark::kMicrosecond);

void BM_LoadFourHundredLineFile(benchmark::State& state) {
  StoryDisk disk;
  for (auto _ : state) {
    EmptyStoryCache();
    LoadStoryFile(1);
    benchmark::DoNotOptimize(StoryLineCount);
  }
  state.counters["lines"] = StoryLineCount;
  state.counters["pages"] = PageCount;
}
BENCHMARK(BM_LoadFourHundredLineFile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
