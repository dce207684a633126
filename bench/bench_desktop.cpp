// The whole programs as a reader runs them, beside a known emulator: the
// real SDL `guide` and `story` (this build's, on a copy of the disk) and
// DOSBox showing its plain DOS prompt, each in a window on a virtual X
// display (Xvfb), measured in one run:
//
// - start to the first screen: from the fork of the program to the moment
//   the benchmark's own X client first reads the window's pixels back as the
//   first screen: for our programs exactly what the headless runner draws
//   (the Guide's title, the story's title page), for DOSBox the prompt
//   screen as it stands once settled (the frames it shows from 2 s on, with
//   the cursor on and off); the window's mapping is timed too;
// - CPU while waiting for a key (the Guide's main menu, the story's title
//   page, DOSBox's prompt), while a star menu's star twinkles and during the
//   forest walk with the walker moving (arrow keys at 10 a second): the time
//   all the process's threads ran, from the scheduler's count, over a span
//   of seconds, after a second to settle, as a share of one core; the X
//   server's share over the same span beside it;
// - peak memory: VmHWM from /proc/PID/status after those spans;
// - key to screen: from a key pressed through XTEST to the first capture of
//   the window that shows its effect (desktop/key_latency.h): the Hand's step
//   in the Guide's menu, every page turn with a lone ENTER on the story's
//   way, the star's step in its menu, the walker's step in the forest; and
//   DOSBox's prompt showing a typed character.
//
// The story reaches its star menu and the forest by the keys of a shipped
// walkthrough (desktop/story_route.h).
//
// Each figure is the median of several runs. The table goes to standard
// output and, as Markdown, to desktop_report.md beside this program; the
// captures of the measured screens go to desktop_shots/ there.
//
// Usage: bench_desktop [--runs N] [--starts N] [--seconds S] [--keys N]
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "figures.h"
#include "key_latency.h"
#include "process_usage.h"
#include "run_program.h"
#include "started_program.h"
#include "story_route.h"

namespace {

namespace fs = std::filesystem;
using namespace bench;
using testing_support::RunHeadless;

struct Options {
  int runs = 3;         // runs of the CPU spans and the keys, each program started anew
  int starts = 7;       // starts timed, each program started anew
  double seconds = 10;  // length of one CPU span
  int keys = 20;        // keys of each kind timed in a run (the page turns: those on the way)
};

// The rows of the forest below the North Star's twinkle box, where only the
// walker moves.
constexpr int BelowNorthStar = 12;
// The star menu and the forest step (twinkle, then look at the keyboard)
// every 30 ms.
constexpr Clock::duration TwinkleStep = std::chrono::milliseconds(30);

class Bench {
 public:
  Bench(const Options& options, const fs::path& output) : options_(options), output_(output) {
    shots_ = output_ / "desktop_shots";
    fs::remove_all(shots_);
    fs::create_directories(shots_);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Nothing started here writes into the user's home: DOSBox writes its
    // configuration file into $HOME/.dosbox, graphics drivers their caches
    // into the XDG folders.
    setenv("HOME", home_.Path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home_ / ".config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home_ / ".cache").c_str(), 1);
    testing_support::CopyDisk(disk_.Path());
    guide_ = {
        "guide", {testing_support::BinPath("guide")}, std::regex("^Quillory Guide$"), disk_.Path()};
    story_ = {
        "story", {testing_support::BinPath("story")}, std::regex("^Lanternway$"), disk_.Path()};
    dosbox_ = {"DOSBox", {DosboxPath()}, std::regex("^DOSBox"), dosboxFolder_.Path()};
  }

  static std::string DosboxPath() {
    for (const char* path : {"/usr/bin/dosbox", "/usr/games/dosbox", "/usr/local/bin/dosbox"}) {
      if (access(path, X_OK) == 0) return path;
    }
    return "";
  }

  void Run() {
    std::cout << "Reading the headless runners' screens and the story's route..." << std::endl;
    guideTitle_ = Headless("guide-headless", "", {"--max-ms", "1000"});
    guideMenu_ = Headless("guide-headless", "", {});
    // The Hand steps down and back up again.
    handDown_ = Headless("guide-headless", "DOWN", {});
    route_ = FindStoryRoute(disk_.Path());
    storyTitle_ = Headless("story-headless", "", {});
    // The star steps right and back left again.
    const std::string atStarMenu = route_.toStarMenu.back().keysSoFar;
    starRight_ = Headless("story-headless", atStarMenu + "RIGHT", {"--seed", "1850"});
    starBack_ = Headless("story-headless", atStarMenu + "RIGHT LEFT", {"--seed", "1850"});
    std::cout << "  the story's route: " << route_.walkthrough.filename().string() << ", "
              << route_.toStarMenu.size() << " lines to a star menu, " << route_.toForest.size()
              << " more into the forest" << std::endl;

    const bool dosbox = !dosbox_.argv[0].empty();
    if (!dosbox) std::cout << "DOSBox is not installed: its column stays empty." << std::endl;
    for (int i = 0; i < options_.starts; ++i) {
      std::cout << "Start " << i + 1 << " of " << options_.starts << std::endl;
      Attempt("guide", guideSamples_, [&](Samples& s) { TimeStart(guide_, guideTitle_, s); });
      Attempt("story", storySamples_, [&](Samples& s) { TimeStart(story_, storyTitle_, s); });
      if (dosbox) Attempt("DOSBox", dosboxSamples_, [&](Samples& s) { TimeStart(dosbox_, {}, s); });
    }
    for (int i = 0; i < options_.runs; ++i) {
      std::cout << "Run " << i + 1 << " of " << options_.runs << std::endl;
      Attempt("guide", guideSamples_, [&](Samples& s) { RunGuide(s); });
      Attempt("story", storySamples_, [&](Samples& s) { RunStory(s); });
      if (dosbox) Attempt("DOSBox", dosboxSamples_, [&](Samples& s) { RunDosbox(s); });
    }
    if (failures_ > 0) {
      std::cout << failures_ << " attempts failed and were made again (see above)" << std::endl;
    }
  }

  int Failures() const { return failures_; }

  std::string Table(bool markdown) const {
    return MakeTable(guideSamples_, storySamples_, dosboxSamples_, markdown);
  }

 private:
  // One start or run; on a busy machine a key can come while a program is
  // still loading a file and be emptied away with the type-ahead, as a
  // reader's would: such an attempt is made again, up to three times in all.
  // Its figures count only when it went through.
  void Attempt(const std::string& name, Samples& into, const std::function<void(Samples&)>& run) {
    for (int attempt = 1;; ++attempt) {
      Samples samples;
      try {
        run(samples);
        into.Add(samples);
        return;
      } catch (const std::runtime_error& error) {
        ++failures_;
        std::cout << "  " << name << ": " << error.what() << std::endl;
        if (attempt == 3) throw;
      }
    }
  }

  cga::IndexedImage Headless(const std::string& runner, const std::string& keys,
                             const std::vector<std::string>& extra) {
    testing_support::HeadlessRun run = RunHeadless(runner, disk_.Path(), keys, extra);
    if (run.screen.size() != static_cast<size_t>(cga::ScreenBytes)) {
      throw std::runtime_error(runner + " wrote no screen: " + run.result.err);
    }
    return cga::ScreenToImage(run.screen.data());
  }

  // Starts the program, times its window and first screen, and ends it.
  void TimeStart(const Subject& subject, const std::optional<cga::IndexedImage>& first,
                 Samples& samples) {
    Started started = Start(subject, watch_, logs_.Path());
    double firstMs = 0;
    if (first) {
      firstMs = WaitForScreen(watch_, started, *first, Match::Exact, {},
                              subject.name + "-first-screen", shots_);
    } else {
      desktop::Capture settled;
      firstMs = WaitForSettledScreen(watch_, started, settled);
      WriteRgbPng(shots_ / (subject.name + "-first-screen.png"), settled);
    }
    samples.Add("mapped", started.mappedMs);
    samples.Add("first", firstMs);
    if (started.litMs) samples.Add("lit", *started.litMs);
  }

  // A span of CPU measured after the program settled, and a capture of the
  // screen it was measured on; `every` runs ten times a second in the span.
  void MeasureSpan(const Started& started, const std::string& figure, Samples& samples,
                   const std::string& name, const std::function<void()>& every = {}) {
    SleepSeconds(1);
    CpuShare share = MeasureCpu(started.process->Pid(), display_.Pid(), options_.seconds, every);
    samples.Add(figure, share.program);
    samples.Add(figure + " server", share.server);
    WriteRgbPng(shots_ / (name + ".png"), watch_.Grab(started.window));
  }

  void EndWithPeak(Started& started, Samples& samples) {
    samples.Add("peak", StatusKb(started.process->Pid(), "VmHWM") / 1024);
    started.process.reset();
  }

  // Times `count` keys, key i being keys[i % size] with the effect
  // effects[i % size]; a key that went unseen ends the attempt. For a
  // program that reads its keys at its own steps of `step` (the twinkle's),
  // the pause before each key is spent watching those steps, and how long
  // after its step each key's effect came goes to `figure` + " after step".
  void TimeKeys(const Started& started, const std::string& figure,
                const std::vector<std::string>& keys,
                const std::function<ShowsEffect(size_t i)>& effect, int count, Samples& samples,
                std::optional<Clock::duration> step = std::nullopt) {
    watch_.Focus(started.window);
    for (int i = 0; i < count; ++i) {
      std::optional<Clock::time_point> stepShown;
      if (step) {
        stepShown = LastChangeWithin(watch_, started.window, PauseLength(random_));
      } else {
        PauseBeforeKey(random_);
      }
      const std::string& key = keys[static_cast<size_t>(i) % keys.size()];
      Clock::time_point shown;
      std::optional<double> ms =
          TimeKey(watch_, started.window, key, effect(i), std::chrono::seconds(2), &shown);
      if (!ms) throw std::runtime_error("the window never showed the effect of " + key);
      samples.Add(figure, *ms);
      if (stepShown) samples.Add(figure + " after step", MsAfterStep(*stepShown, shown, *step));
    }
  }

  void RunGuide(Samples& samples) {
    Started guide = Start(guide_, watch_, logs_.Path());
    WaitForScreen(watch_, guide, guideMenu_, Match::Exact, {}, "guide-menu", shots_);
    MeasureSpan(guide, "wait", samples, "guide-main-menu");
    TimeKeys(
        guide, "key hand", {"Down", "Up"},
        [&](size_t i) { return ShowsScreen(i % 2 == 0 ? handDown_ : guideMenu_, Match::Exact); },
        options_.keys, samples);
    EndWithPeak(guide, samples);
  }

  // Types a lone ENTER that turns a page and times it to the page's screen.
  bool TurnPage(Started& story, const KeyLine& line, const cga::IndexedImage& before,
                Samples& samples) {
    watch_.Focus(story.window);
    PauseBeforeKey(random_);
    std::optional<double> ms =
        TimeKey(watch_, story.window, "Return",
                ShowsScreen(line.expected, Match::ApartFromAnimation), std::chrono::seconds(3));
    if (ms) {
      samples.Add("key page", *ms);
      desktop::Capture last;
      AwaitScreen(watch_, story, line.expected, Match::ApartFromAnimation, std::chrono::seconds(3),
                  LineHold, last);
      return true;
    }
    // Unseen, it is typed again; seen but never shown, the wait says so.
    if (Shows(watch_.Grab(story.window), before, Match::ApartFromAnimation)) return false;
    WaitForScreen(watch_, story, line.expected, Match::ApartFromAnimation, LineHold, "page-turn",
                  shots_);
    return true;
  }

  void RunStory(Samples& samples) {
    Started story = Start(story_, watch_, logs_.Path());
    WaitForScreen(watch_, story, storyTitle_, Match::Exact, {}, "story-title-page", shots_);
    MeasureSpan(story, "wait", samples, "story-title-page");
    const PageTurner turner = [&](const KeyLine& line, const cga::IndexedImage& before) {
      return TurnPage(story, line, before, samples);
    };

    TypeLines(watch_, story, storyTitle_, route_.toStarMenu, shots_, turner);
    MeasureSpan(story, "twinkle", samples, "story-star-menu");
    // An even count: the star ends where it began, and the route goes on.
    TimeKeys(
        story, "key star", {"Right", "Left"},
        [&](size_t i) {
          return ShowsScreen(i % 2 == 0 ? starRight_ : starBack_, Match::ApartFromAnimation);
        },
        options_.keys + options_.keys % 2, samples, TwinkleStep);

    TypeLines(watch_, story, route_.toStarMenu.back().expected, route_.toForest, shots_, turner);
    // The walker steps left and right in its start cell, which is open in
    // every layout of the forest, so it never meets a tree nor the way out.
    watch_.Focus(story.window);
    int step = 0;
    MeasureSpan(story, "walk", samples, "story-forest-walk", [&] {
      const std::string key = step++ % 2 == 0 ? "Left" : "Right";
      watch_.PressKey(key);
      watch_.ReleaseKey(key);
    });
    SleepSeconds(0.2);
    TimeKeys(
        story, "key walker", {"Left", "Right"},
        [&](size_t) { return ChangesBelow(watch_.Grab(story.window), BelowNorthStar); },
        options_.keys, samples, TwinkleStep);
    EndWithPeak(story, samples);
  }

  void RunDosbox(Samples& samples) {
    Started dosbox = Start(dosbox_, watch_, logs_.Path());
    desktop::Capture settled;
    std::vector<desktop::Capture> prompt;
    WaitForSettledScreen(watch_, dosbox, settled, &prompt);
    MeasureSpan(dosbox, "wait", samples, "dosbox-prompt");
    TimeTyping(dosbox, prompt, samples);
    EndWithPeak(dosbox, samples);
  }

  // The frames a window shows over a second and a half (DOSBox's cursor
  // blinks about three times a second): each different one once.
  std::vector<desktop::Capture> SteadyFrames(const Started& started) {
    std::vector<desktop::Capture> frames;
    Clock::time_point end = Clock::now() + std::chrono::milliseconds(1500);
    while (Clock::now() < end) {
      desktop::Capture capture = watch_.Grab(started.window);
      bool known = std::any_of(frames.begin(), frames.end(),
                               [&](const desktop::Capture& f) { return f.rgb == capture.rgb; });
      if (!known && !capture.rgb.empty()) frames.push_back(std::move(capture));
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return frames;
  }

  // DOSBox's prompt showing a typed "a", each taken back with BackSpace
  // (not timed) before the next.
  void TimeTyping(const Started& dosbox, const std::vector<desktop::Capture>& prompt,
                  Samples& samples) {
    watch_.Focus(dosbox.window);
    watch_.PressKey("a");
    watch_.ReleaseKey("a");
    SleepSeconds(0.5);
    std::vector<desktop::Capture> typed = SteadyFrames(dosbox);
    std::optional<ShowsEffect> shown = ShowsSteadyChange(prompt, typed);
    std::optional<ShowsEffect> gone = ShowsSteadyChange(typed, prompt);
    if (!shown || !gone) throw std::runtime_error("DOSBox's prompt showed no typed character");
    if (!TimeKey(watch_, dosbox.window, "BackSpace", *gone)) {
      throw std::runtime_error("DOSBox's prompt kept the typed character");
    }
    for (int i = 0; i < options_.keys; ++i) {
      PauseBeforeKey(random_);
      std::optional<double> ms = TimeKey(watch_, dosbox.window, "a", *shown);
      if (!ms) throw std::runtime_error("DOSBox's prompt never showed the typed character");
      samples.Add("key typed", *ms);
      PauseBeforeKey(random_);
      if (!TimeKey(watch_, dosbox.window, "BackSpace", *gone)) {
        throw std::runtime_error("DOSBox's prompt kept the typed character");
      }
    }
  }

  Options options_;
  fs::path output_, shots_;
  testing_support::TempDir disk_, home_, dosboxFolder_, logs_;
  desktop::VirtualDisplay display_;
  WindowWatch watch_;
  Subject guide_, story_, dosbox_;
  cga::IndexedImage guideTitle_, guideMenu_, handDown_, storyTitle_, starRight_, starBack_;
  StoryRoute route_;
  Samples guideSamples_, storySamples_, dosboxSamples_;
  std::mt19937 random_{1850};
  int failures_ = 0;
};

std::string Machine() {
  std::ifstream cpuinfo("/proc/cpuinfo");
  std::string model = "unknown CPU";
  for (std::string line; std::getline(cpuinfo, line);) {
    if (line.rfind("model name", 0) == 0) {
      model = line.substr(line.find(':') + 2);
      break;
    }
  }
  return model + ", " + std::to_string(std::thread::hardware_concurrency()) + " cores";
}

std::string DosboxVersion() {
  testing_support::ProgramResult version =
      testing_support::RunProgram("/usr/bin/dpkg-query", {"-W", "-f=${Version}", "dosbox"});
  return version.status == 0 ? version.out : "not installed";
}

Options ReadOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto number = [&](const char* name) {
      if (i + 1 >= argc) throw std::runtime_error(std::string(name) + " needs a number");
      return std::stod(argv[++i]);
    };
    if (arg == "--runs") {
      options.runs = std::max(0, static_cast<int>(number("--runs")));
    } else if (arg == "--starts") {
      options.starts = std::max(0, static_cast<int>(number("--starts")));
    } else if (arg == "--seconds") {
      options.seconds = std::max(1.0, number("--seconds"));
    } else if (arg == "--keys") {
      options.keys = std::max(0, static_cast<int>(number("--keys")));
    } else {
      throw std::runtime_error(
          "usage: bench_desktop [--runs N] [--starts N] [--seconds S] [--keys N]");
    }
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const Options options = ReadOptions(argc, argv);
    const std::string missing = desktop::MissingDesktopTools();
    if (!missing.empty()) {
      std::cerr << "bench_desktop needs " << missing << " (scripts/install-deps.sh bench)\n";
      return 1;
    }
    const fs::path output = fs::canonical("/proc/self/exe").parent_path();
    Bench bench(options, output);
    bench.Run();

    std::ostringstream about;
    about << "Machine: " << Machine() << "; Xvfb 1280x1024x24, SDL_AUDIODRIVER=dummy; DOSBox "
          << DosboxVersion() << ".\n"
          << "Medians of " << options.starts << " starts, of " << options.runs << " runs of "
          << options.seconds << " s spans and of every key timed (" << options.keys
          << " of each kind a run; lowest-highest in brackets in the Markdown file)";
    if (bench.Failures() > 0) {
      about << "; " << bench.Failures() << " attempts failed and were made again";
    }
    about << ".\n";
    std::cout << "\n" << bench.Table(false) << "\n" << about.str();
    const fs::path report = output / "desktop_report.md";
    std::ofstream(report) << "# Whole programs beside DOSBox\n\n"
                          << bench.Table(true) << "\n"
                          << about.str() << "\nCaptures of the measured screens: "
                          << (output / "desktop_shots").string() << "\n";
    std::cout << "Written to " << report.string() << "\n";
  } catch (const std::exception& error) {
    std::cerr << "bench_desktop: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
