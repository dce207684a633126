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
#include <sys/stat.h>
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

// A screen that animates while it waits (the twinkling star's 12 x 12 box,
// the entry field's pulsing cursor) differs from the headless runner's by at
// most this many pixels; another screen differs by far more.
constexpr int AnimationPixels = 256;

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
};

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

// Waits until the window shows `expected` (up to `tolerance` differing
// pixels); the time since the start when a capture first showed it.
double WaitForScreen(bench::WindowWatch& watch, const Started& started,
                     const cga::IndexedImage& expected, int tolerance, const std::string& what,
                     const fs::path& shots) {
  Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
  desktop::Capture capture;
  int differences = 0;
  do {
    capture = watch.Grab(started.window);
    differences = Differences(capture, expected);
    if (differences <= tolerance) return MsSince(started.start, Clock::now());
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  } while (Clock::now() < deadline);
  WriteRgbPng(shots / ("failed-" + what + "-window.png"), capture);
  cga::WritePngScaled((shots / ("failed-" + what + "-expected.png")).string(), expected, 2);
  throw std::runtime_error("the window never showed " + what + " (" + std::to_string(differences) +
                           " pixels differ; pictures in " + shots.string() + ")");
}

// DOSBox's first screen: the frames it shows once settled (from settleMs
// after the start on, for a second: its prompt with the cursor on and off);
// the time since the start when a capture first showed one of them.
double WaitForSettledScreen(bench::WindowWatch& watch, const Started& started,
                            desktop::Capture& settled) {
  constexpr double SettleMs = 2000, WatchMs = 3000;
  std::vector<std::pair<double, size_t>> frames;
  for (;;) {
    desktop::Capture capture = watch.Grab(started.window);
    double at = MsSince(started.start, Clock::now());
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

// Types the lines, each once the window shows what the last one led to.
void TypeLines(bench::WindowWatch& watch, const Started& story, const std::vector<KeyLine>& lines,
               const fs::path& shots) {
  const desktop::WindowId id = std::to_string(story.window);
  for (size_t i = 0; i < lines.size(); ++i) {
    desktop::SendKeys(id, lines[i].keys);
    WaitForScreen(watch, story, lines[i].expected, AnimationPixels,
                  "walkthrough-line-" + std::to_string(i + 1), shots);
  }
}

// ---- The figures ----

struct Samples {
  std::map<std::string, std::vector<double>> of;  // figure name -> one value a run
  void Add(const std::string& figure, double value) { of[figure].push_back(value); }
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
      TimeStart(guide_, guideTitle_, guideSamples_);
      TimeStart(story_, storyTitle_, storySamples_);
      if (dosbox) TimeStart(dosbox_, {}, dosboxSamples_);
    }
    for (int i = 0; i < options_.runs; ++i) {
      std::cout << "Run " << i + 1 << " of " << options_.runs << std::endl;
      RunGuide();
      RunStory();
      if (dosbox) RunDosbox();
    }
  }

 private:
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
      firstMs = WaitForScreen(watch_, started, *first, 0, subject.name + "-first-screen", shots_);
    } else {
      desktop::Capture settled;
      firstMs = WaitForSettledScreen(watch_, started, settled);
      WriteRgbPng(shots_ / (subject.name + "-first-screen.png"), settled);
    }
    samples.Add("mapped", started.mappedMs);
    samples.Add("first", firstMs);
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

  void RunGuide() {
    Started guide = Start(guide_, watch_, logs_.Path());
    WaitForScreen(watch_, guide, guideMenu_, 0, "guide-menu", shots_);
    MeasureSpan(guide, "wait", guideSamples_, "guide-main-menu");
    EndWithPeak(guide, guideSamples_);
  }

  void RunStory() {
    Started story = Start(story_, watch_, logs_.Path());
    WaitForScreen(watch_, story, storyTitle_, 0, "story-title-page", shots_);
    MeasureSpan(story, "wait", storySamples_, "story-title-page");

    TypeLines(watch_, story, route_.toStarMenu, shots_);
    MeasureSpan(story, "twinkle", storySamples_, "story-star-menu");

    TypeLines(watch_, story, route_.toForest, shots_);
    // The walker steps left and right in its start cell, which is open in
    // every layout of the forest, so it never meets a tree nor the way out.
    const desktop::WindowId id = std::to_string(story.window);
    desktop::SendKeys(id, "");  // the window gets the keyboard
    std::vector<std::string> walk = {"xdotool", "key", "--delay", "100"};
    int steps = static_cast<int>((options_.seconds + 4) * 10);
    for (int i = 0; i < steps; ++i) walk.push_back(i % 2 == 0 ? "Left" : "Right");
    walk[0] = OnPath("xdotool");
    desktop::Process walker(walk, logs_.Path(), logs_ / "walker.out", logs_ / "walker.err");
    MeasureSpan(story, "walk", storySamples_, "story-forest-walk");
    // The walker moved: two captures half a step apart differ outside the
    // North Star's box.
    desktop::Capture a = watch_.Grab(story.window);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    desktop::Capture b = watch_.Grab(story.window);
    if (!WalkerMoved(a, b)) {
      std::cout << "  warning: the walker did not move during the walk" << std::endl;
    }
    EndWithPeak(story, storySamples_);
  }

  static bool WalkerMoved(const desktop::Capture& a, const desktop::Capture& b) {
    cga::IndexedImage first = desktop::ScreenInWindow(a), second = desktop::ScreenInWindow(b);
    for (int y = 12; y < first.height; ++y) {
      for (int x = 0; x < first.width; ++x) {
        if (first.At(x, y) != second.At(x, y)) return true;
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

  void RunDosbox() {
    Started dosbox = Start(dosbox_, watch_, logs_.Path());
    desktop::Capture settled;
    WaitForSettledScreen(watch_, dosbox, settled);
    MeasureSpan(dosbox, "wait", dosboxSamples_, "dosbox-prompt");
    EndWithPeak(dosbox, dosboxSamples_);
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
          << options.seconds << " s spans (lowest-highest in brackets in the Markdown file).\n";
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
