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
//   forest walk with the walker moving (arrow keys at 10 a second): user +
//   system time of the process from /proc/PID/stat over a span of seconds,
//   after a second to settle, as a share of one core; the X server's share
//   over the same span beside it;
// - peak memory: VmHWM from /proc/PID/status after those spans.
//
// The story reaches its star menu and the forest by the keys of a shipped
// walkthrough (tests/walkthroughs), typed line by line through xdotool; after
// each line the window must show what the headless runner shows after the
// same keys (up to the twinkling star and the pulsing cursor).
//
// Each figure is the median of several runs. The table goes to standard
// output and, as Markdown, to desktop_report.md beside this program; the
// captures of the measured screens go to desktop_shots/ there.
//
// Usage: bench_desktop [--runs N] [--starts N] [--seconds S]
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "cga_png.h"
#include "run_program.h"
#include "window_screen.h"
#include "window_watch.h"
#include "x_session.h"

namespace {

namespace fs = std::filesystem;
using bench::Clock;
using testing_support::RunHeadless;

struct Options {
  int runs = 3;         // runs of the CPU spans, each program started anew
  int starts = 7;       // starts timed, each program started anew
  double seconds = 10;  // length of one CPU span
};

double MsSince(Clock::time_point start, Clock::time_point end) {
  return std::chrono::duration<double, std::milli>(end - start).count();
}

void SleepSeconds(double seconds) {
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// ---- What /proc says about a process ----

// User + system time of the process and all its threads so far, in seconds.
double CpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The command name (field 2) is in parentheses and may hold blanks.
  size_t close = text.rfind(')');
  if (close == std::string::npos) throw std::runtime_error("no process " + std::to_string(pid));
  std::istringstream fields(text.substr(close + 1));
  std::vector<std::string> field;
  for (std::string f; fields >> f;) field.push_back(f);
  // Fields 14 (utime) and 15 (stime), counted from 1; field[0] is field 3.
  if (field.size() < 13) throw std::runtime_error("short /proc stat");
  return (std::stod(field[11]) + std::stod(field[12])) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A line's number of /proc/PID/status, in kB ("VmHWM:  19880 kB").
double StatusKb(pid_t pid, const std::string& key) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1));
  }
  throw std::runtime_error("no " + key + " for process " + std::to_string(pid));
}

struct CpuShare {
  double program = 0;  // % of one core
  double server = 0;   // the X server's, over the same span
};

CpuShare MeasureCpu(pid_t pid, pid_t server, double seconds) {
  double program0 = CpuSeconds(pid);
  double server0 = CpuSeconds(server);
  Clock::time_point start = Clock::now();
  SleepSeconds(seconds);
  double program1 = CpuSeconds(pid);
  double server1 = CpuSeconds(server);
  double elapsed = MsSince(start, Clock::now()) / 1000;
  return {(program1 - program0) / elapsed * 100, (server1 - server0) / elapsed * 100};
}

// ---- Looking at windows ----

// The window's pixels as an RGB PNG.
void WriteRgbPng(const fs::path& file, const desktop::Capture& capture) {
  if (capture.rgb.empty()) return;
  FILE* out = std::fopen(file.c_str(), "wb");
  if (out == nullptr) return;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, out);
    png_set_IHDR(png, info, capture.width, capture.height, 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < capture.height; ++y) {
      png_write_row(png, capture.rgb.data() + static_cast<size_t>(y) * capture.width * 3);
    }
    png_write_end(png, info);
  }
  png_destroy_write_struct(&png, &info);
  std::fclose(out);
}

// The differing pixels of the screen a capture shows and the expected one.
int Differences(const desktop::Capture& capture, const cga::IndexedImage& expected) {
  if (capture.rgb.empty()) return expected.width * expected.height;
  return desktop::Compare(desktop::ScreenInWindow(capture), expected).pixels;
}

// How a capture must show an expected screen: exactly, or but for one small
// animation running while the program waits (the twinkling star's 12 x 12
// box, the entry field's pulsing cursor): every differing pixel within one
// square of AnimationSide. A screen half drawn differs in places far apart.
enum class Match { Exact, ApartFromAnimation };
constexpr int AnimationSide = 16;

bool Shows(const desktop::Capture& capture, const cga::IndexedImage& expected, Match match) {
  if (capture.rgb.empty()) return false;
  const cga::IndexedImage shown = desktop::ScreenInWindow(capture);
  int left = expected.width, right = -1, top = expected.height, bottom = -1;
  for (int y = 0; y < expected.height; ++y) {
    for (int x = 0; x < expected.width; ++x) {
      if (shown.At(x, y) == expected.At(x, y)) continue;
      if (match == Match::Exact) return false;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  return right < 0 || (right - left < AnimationSide && bottom - top < AnimationSide);
}

// ---- The programs ----

struct Subject {
  std::string name;
  std::vector<std::string> argv;
  std::regex title;
  fs::path folder;
};

// A program started on the display, its window once mapped.
struct Started {
  std::unique_ptr<desktop::Process> process;
  Clock::time_point start;
  Window window = 0;
  double mappedMs = 0;
  std::optional<double> litMs;  // when a capture first showed a pixel not black
};

// Notes when the window first showed anything but black.
void NoteLit(Started& started, const desktop::Capture& capture, double atMs) {
  if (started.litMs || capture.rgb.empty()) return;
  if (std::any_of(capture.rgb.begin(), capture.rgb.end(), [](std::uint8_t c) { return c != 0; })) {
    started.litMs = atMs;
  }
}

Started Start(const Subject& subject, bench::WindowWatch& watch, const fs::path& logs) {
  Started started;
  watch.Forget();
  started.start = Clock::now();
  started.process = std::make_unique<desktop::Process>(
      subject.argv, subject.folder, logs / (subject.name + ".out"), logs / (subject.name + ".err"));
  if (!started.process->Started()) throw std::runtime_error("cannot start " + subject.argv[0]);
  std::optional<bench::MappedWindow> mapped =
      watch.WaitMapped(subject.title, started.start + std::chrono::seconds(10));
  if (!mapped) throw std::runtime_error(subject.name + " mapped no window within 10 s");
  started.window = mapped->id;
  started.mappedMs = MsSince(started.start, mapped->mapped);
  return started;
}

// The time since the start when a capture first showed `expected`, if one
// did within the timeout and the following captures went on showing it for
// `hold`; the last capture in `last`.
std::optional<double> AwaitScreen(bench::WindowWatch& watch, Started& started,
                                  const cga::IndexedImage& expected, Match match,
                                  Clock::duration timeout, Clock::duration hold,
                                  desktop::Capture& last) {
  Clock::time_point deadline = Clock::now() + timeout;
  std::optional<Clock::time_point> shownSince;
  do {
    last = watch.Grab(started.window);
    Clock::time_point at = Clock::now();
    NoteLit(started, last, MsSince(started.start, at));
    if (!Shows(last, expected, match)) {
      shownSince.reset();
    } else {
      if (!shownSince) shownSince = at;
      if (at - *shownSince >= hold) return MsSince(started.start, *shownSince);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  } while (Clock::now() < deadline);
  return std::nullopt;
}

// The same, waiting up to 10 s; a window that never shows it leaves both
// pictures in `shots` and ends the attempt.
double WaitForScreen(bench::WindowWatch& watch, Started& started, const cga::IndexedImage& expected,
                     Match match, Clock::duration hold, const std::string& what,
                     const fs::path& shots) {
  desktop::Capture last;
  if (std::optional<double> at =
          AwaitScreen(watch, started, expected, match, std::chrono::seconds(10), hold, last)) {
    return *at;
  }
  WriteRgbPng(shots / ("failed-" + what + "-window.png"), last);
  cga::WritePngScaled((shots / ("failed-" + what + "-expected.png")).string(), expected, 2);
  throw std::runtime_error("the window never showed " + what + " (" +
                           std::to_string(Differences(last, expected)) +
                           " pixels differ; pictures in " + shots.string() + ")");
}

// DOSBox's first screen: the frames it shows once settled (from settleMs
// after the start on, for a second: its prompt with the cursor on and off);
// the time since the start when a capture first showed one of them.
double WaitForSettledScreen(bench::WindowWatch& watch, Started& started,
                            desktop::Capture& settled) {
  constexpr double SettleMs = 2000, WatchMs = 3000;
  std::vector<std::pair<double, size_t>> frames;
  for (;;) {
    desktop::Capture capture = watch.Grab(started.window);
    double at = MsSince(started.start, Clock::now());
    NoteLit(started, capture, at);
    if (!capture.rgb.empty()) {
      std::string_view bytes(reinterpret_cast<const char*>(capture.rgb.data()), capture.rgb.size());
      frames.emplace_back(at, std::hash<std::string_view>{}(bytes));
      settled = std::move(capture);
    }
    if (at >= WatchMs) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::vector<size_t> late;
  for (const auto& [at, hash] : frames) {
    if (at >= SettleMs && std::find(late.begin(), late.end(), hash) == late.end()) {
      late.push_back(hash);
    }
  }
  if (late.empty() || late.size() > 2) {
    throw std::runtime_error("DOSBox's window did not settle (" + std::to_string(late.size()) +
                             " different frames in its last second)");
  }
  for (const auto& [at, hash] : frames) {
    if (std::find(late.begin(), late.end(), hash) != late.end()) return at;
  }
  return WatchMs;
}

// ---- The story's way to its star menu and its forest, from a walkthrough ----

struct KeyLine {
  std::string keys;            // one line of a walkthrough, comments gone
  cga::IndexedImage expected;  // the headless runner's screen after it
};

struct StoryRoute {
  fs::path walkthrough;
  std::vector<KeyLine> toStarMenu;  // from the title page to a star menu
  std::vector<KeyLine> toForest;    // from there into the forest walk
};

bool IsStarMenuPrompt(const std::string& event) {
  for (const char* kind : {"prompt 3", "prompt 9", "prompt 13", "prompt 23", "prompt 24"}) {
    if (event == kind) return true;
  }
  return false;
}

// The lines of the first walkthrough that passes a star menu and then the
// forest, with the screen the headless runner shows after each one: the
// star menu is reached when the run stops in a star menu's prompt, the
// forest when it has opened the forest's sprite file.
StoryRoute FindStoryRoute(const fs::path& disk) {
  std::vector<fs::path> files;
  for (const auto& entry :
       fs::directory_iterator(fs::path(QUILLORY_SOURCE_DIR) / "tests/walkthroughs")) {
    if (entry.path().extension() == ".keys") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    StoryRoute route{file, {}, {}};
    std::string keys;
    bool atStarMenu = false;
    std::istringstream lines(testing_support::ReadText(file));
    for (std::string line; std::getline(lines, line);) {
      line = line.substr(0, line.find('#'));
      if (line.find_first_not_of(" \t") == std::string::npos) continue;
      keys += line + "\n";
      testing_support::HeadlessRun run =
          RunHeadless("story-headless", disk, keys, {"--seed", "1850"});
      if (run.screen.size() != static_cast<size_t>(cga::ScreenBytes)) break;
      std::vector<std::string> events = testing_support::EventsOf(run.log);
      if (events.empty() || events.back() != "stop keys") break;  // the story ended
      (atStarMenu ? route.toForest : route.toStarMenu)
          .push_back({line, cga::ScreenToImage(run.screen.data())});
      if (!atStarMenu) {
        atStarMenu = events.size() >= 2 && IsStarMenuPrompt(events[events.size() - 2]);
      } else if (std::find(events.begin(), events.end(), "open Tree&Man.Dat") != events.end()) {
        return route;
      }
    }
  }
  throw std::runtime_error("no walkthrough passes a star menu and then the forest");
}

// Types the lines, each once the window shows what the last one led to
// (`before` the first). A line whose keys all went unseen (they came while
// the story was still busy and were emptied away with the type-ahead, as a
// reader's would be) leaves the window as it was: it is typed again, up to
// twice.
// A screen reached by a line must stand so long before the next line is
// typed: one passed through on the way (a page before its menu is drawn)
// does not.
constexpr auto LineHold = std::chrono::milliseconds(100);

void TypeLines(bench::WindowWatch& watch, Started& story, const cga::IndexedImage& before,
               const std::vector<KeyLine>& lines, const fs::path& shots) {
  const desktop::WindowId id = std::to_string(story.window);
  const cga::IndexedImage* previous = &before;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string what = "walkthrough-line-" + std::to_string(i + 1);
    for (int retype = 0;; ++retype) {
      desktop::SendKeys(id, lines[i].keys);
      desktop::Capture last;
      if (AwaitScreen(watch, story, lines[i].expected, Match::ApartFromAnimation,
                      std::chrono::seconds(3), LineHold, last)) {
        break;
      }
      if (retype == 2 || !Shows(last, *previous, Match::ApartFromAnimation)) {
        WaitForScreen(watch, story, lines[i].expected, Match::ApartFromAnimation, LineHold, what,
                      shots);
        break;
      }
      std::cout << "  the keys of " << what << " went unseen; typed again" << std::endl;
    }
    previous = &lines[i].expected;
  }
}

// ---- The figures ----

struct Samples {
  std::map<std::string, std::vector<double>> of;  // figure name -> one value a run
  void Add(const std::string& figure, double value) { of[figure].push_back(value); }
  void Add(const Samples& more) {
    for (const auto& [figure, values] : more.of) {
      of[figure].insert(of[figure].end(), values.begin(), values.end());
    }
  }
};

std::optional<double> Median(const Samples& samples, const std::string& figure) {
  auto found = samples.of.find(figure);
  if (found == samples.of.end() || found->second.empty()) return std::nullopt;
  std::vector<double> values = found->second;
  std::sort(values.begin(), values.end());
  size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string Spread(const Samples& samples, const std::string& figure, int decimals) {
  auto found = samples.of.find(figure);
  if (found == samples.of.end() || found->second.size() < 2) return "";
  auto [low, high] = std::minmax_element(found->second.begin(), found->second.end());
  char text[64];
  std::snprintf(text, sizeof text, " (%.*f-%.*f)", decimals, *low, decimals, *high);
  return text;
}

// ---- One program's runs ----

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
    storyTitle_ = Headless("story-headless", "", {});
    route_ = FindStoryRoute(disk_.Path());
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
  // screen it was measured on.
  void MeasureSpan(const Started& started, const std::string& figure, Samples& samples,
                   const std::string& name) {
    SleepSeconds(1);
    CpuShare share = MeasureCpu(started.process->Pid(), display_.Pid(), options_.seconds);
    samples.Add(figure, share.program);
    samples.Add(figure + " server", share.server);
    WriteRgbPng(shots_ / (name + ".png"), watch_.Grab(started.window));
  }

  void EndWithPeak(Started& started, Samples& samples) {
    samples.Add("peak", StatusKb(started.process->Pid(), "VmHWM") / 1024);
    started.process.reset();
  }

  void RunGuide(Samples& samples) {
    Started guide = Start(guide_, watch_, logs_.Path());
    WaitForScreen(watch_, guide, guideMenu_, Match::Exact, {}, "guide-menu", shots_);
    MeasureSpan(guide, "wait", samples, "guide-main-menu");
    EndWithPeak(guide, samples);
  }

  void RunStory(Samples& samples) {
    Started story = Start(story_, watch_, logs_.Path());
    WaitForScreen(watch_, story, storyTitle_, Match::Exact, {}, "story-title-page", shots_);
    MeasureSpan(story, "wait", samples, "story-title-page");

    TypeLines(watch_, story, storyTitle_, route_.toStarMenu, shots_);
    MeasureSpan(story, "twinkle", samples, "story-star-menu");

    TypeLines(watch_, story, route_.toStarMenu.back().expected, route_.toForest, shots_);
    // The walker steps left and right in its start cell, which is open in
    // every layout of the forest, so it never meets a tree nor the way out.
    const desktop::WindowId id = std::to_string(story.window);
    desktop::SendKeys(id, "");  // the window gets the keyboard
    std::vector<std::string> walk = {"xdotool", "key", "--delay", "100"};
    // Steps for the second to settle, the span and the looks below.
    int steps = static_cast<int>((options_.seconds + 2) * 10);
    for (int i = 0; i < steps; ++i) walk.push_back(i % 2 == 0 ? "Left" : "Right");
    walk[0] = OnPath("xdotool");
    std::optional<desktop::Process> walker;
    walker.emplace(walk, logs_.Path(), logs_ / "walker.out", logs_ / "walker.err");
    MeasureSpan(story, "walk", samples, "story-forest-walk");
    // The walker moved: of captures over three steps, some differ below the
    // North Star's box.
    std::vector<cga::IndexedImage> looks;
    for (int i = 0; i < 8; ++i) {
      looks.push_back(desktop::ScreenInWindow(watch_.Grab(story.window)));
      std::this_thread::sleep_for(std::chrono::milliseconds(37));
    }
    if (!WalkerMoved(looks)) {
      std::cout << "  warning: the walker did not move during the walk" << std::endl;
    }
    // xdotool ends of itself with every key up: ended between a key's press
    // and release it would leave the key held on the display, and the next
    // run's first press of it would go unseen.
    if (!walker->Wait(std::chrono::seconds(10))) {
      walker.reset();
      desktop::Process release({walk[0], "keyup", "Left", "Right"}, logs_.Path(),
                               logs_ / "walker.out", logs_ / "walker.err");
      release.Wait(std::chrono::seconds(10));
    }
    EndWithPeak(story, samples);
  }

  static bool WalkerMoved(const std::vector<cga::IndexedImage>& looks) {
    for (const cga::IndexedImage& look : looks) {
      for (int y = 12; y < look.height; ++y) {
        for (int x = 0; x < look.width; ++x) {
          if (look.At(x, y) != looks.front().At(x, y)) return true;
        }
      }
    }
    return false;
  }

  static std::string OnPath(const std::string& name) {
    for (const char* folder : {"/usr/bin", "/usr/local/bin", "/bin"}) {
      fs::path candidate = fs::path(folder) / name;
      if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return name;
  }

  void RunDosbox(Samples& samples) {
    Started dosbox = Start(dosbox_, watch_, logs_.Path());
    desktop::Capture settled;
    WaitForSettledScreen(watch_, dosbox, settled);
    MeasureSpan(dosbox, "wait", samples, "dosbox-prompt");
    EndWithPeak(dosbox, samples);
  }

  Options options_;
  fs::path output_, shots_;
  testing_support::TempDir disk_, home_, dosboxFolder_, logs_;
  desktop::VirtualDisplay display_;
  bench::WindowWatch watch_;
  Subject guide_, story_, dosbox_;
  cga::IndexedImage guideTitle_, guideMenu_, storyTitle_;
  StoryRoute route_;
  Samples guideSamples_, storySamples_, dosboxSamples_;
  int failures_ = 0;

  friend std::string MakeTable(const Bench&, bool);
};

struct Row {
  const char* label;
  const char* guide;  // the figure's name in the guide's samples, "" for none
  const char* story;
  const char* dosbox;  // the emulator's figure it is set against
  const char* target;  // what it must stay under
  int decimals;
};

constexpr Row Rows[] = {
    {"Start to window mapped (ms)", "mapped", "mapped", "mapped", "", 1},
    {"Start to first pixel not black (ms)", "lit", "lit", "lit", "", 1},
    {"Start to first screen (ms)", "first", "first", "first", "< 150", 1},
    {"CPU waiting for a key (% of a core)", "wait", "wait", "wait", "< 1", 2},
    {"CPU while the star twinkles (%)", "", "twinkle", "wait", "< 3", 2},
    {"CPU during the forest walk (%)", "", "walk", "wait", "< 3", 2},
    {"X server CPU, waiting for a key (%)", "wait server", "wait server", "wait server", "", 2},
    {"X server CPU, star twinkling (%)", "", "twinkle server", "wait server", "", 2},
    {"X server CPU, forest walk (%)", "", "walk server", "wait server", "", 2},
    {"Peak memory, VmHWM (MB)", "peak", "peak", "peak", "< 40", 1},
};

std::string Cell(const Samples& samples, const char* figure, int decimals, bool spread) {
  if (figure[0] == '\0') return "-";
  std::optional<double> median = Median(samples, figure);
  if (!median) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, *median);
  return text + (spread ? Spread(samples, figure, decimals) : std::string());
}

std::string Ratio(const Samples& ours, const char* figure, const Samples& dosbox,
                  const char* against) {
  if (figure[0] == '\0') return "-";
  std::optional<double> a = Median(ours, figure), b = Median(dosbox, against);
  if (!a || !b || *b <= 0) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", *a / *b);
  return text;
}

std::string MakeTable(const Bench& bench, bool markdown) {
  std::ostringstream out;
  const std::vector<std::string> header = {"Figure",          "guide",          "story",
                                           "DOSBox (prompt)", "guide / DOSBox", "story / DOSBox",
                                           "must stay under"};
  std::vector<std::vector<std::string>> rows = {header};
  for (const Row& row : Rows) {
    rows.push_back({row.label, Cell(bench.guideSamples_, row.guide, row.decimals, markdown),
                    Cell(bench.storySamples_, row.story, row.decimals, markdown),
                    Cell(bench.dosboxSamples_, row.dosbox, row.decimals, markdown),
                    Ratio(bench.guideSamples_, row.guide, bench.dosboxSamples_, row.dosbox),
                    Ratio(bench.storySamples_, row.story, bench.dosboxSamples_, row.dosbox),
                    row.target[0] != '\0' ? row.target : "-"});
  }
  std::vector<size_t> width(header.size(), 0);
  for (const auto& row : rows) {
    for (size_t i = 0; i < row.size(); ++i) width[i] = std::max(width[i], row[i].size());
  }
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t i = 0; i < rows[r].size(); ++i) {
      std::string cell = rows[r][i];
      cell.resize(width[i], ' ');
      out << (markdown ? "| " : "") << cell << (markdown ? " " : "  ");
    }
    out << (markdown ? "|" : "") << "\n";
    if (markdown && r == 0) {
      for (size_t i = 0; i < header.size(); ++i) out << "|" << std::string(width[i] + 2, '-');
      out << "|\n";
    }
  }
  return out.str();
}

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
    } else {
      throw std::runtime_error("usage: bench_desktop [--runs N] [--starts N] [--seconds S]");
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
          << "Medians of " << options.starts << " starts and of " << options.runs << " runs of "
          << options.seconds << " s spans (lowest-highest in brackets in the Markdown file)";
    if (bench.Failures() > 0) {
      about << "; " << bench.Failures() << " attempts failed and were made again";
    }
    about << ".\n";
    std::cout << "\n" << MakeTable(bench, false) << "\n" << about.str();
    const fs::path report = output / "desktop_report.md";
    std::ofstream(report) << "# Whole programs beside DOSBox\n\n"
                          << MakeTable(bench, true) << "\n"
                          << about.str() << "\nCaptures of the measured screens: "
                          << (output / "desktop_shots").string() << "\n";
    std::cout << "Written to " << report.string() << "\n";
  } catch (const std::exception& error) {
    std::cerr << "bench_desktop: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
