// storycheck: checks Lanternway's story files before a reader meets their
// faults. storycheck DIR [--pictures DIR] [--json] [--stats] [--map[=FILE]]
// [--map-parts[=FILE]] [--show PAGE]
#include <algorithm>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "page_layout.h"
#include "quillory_version.h"
#include "story_checks.h"
#include "story_model.h"
#include "story_stats.h"
#include "tool_cli.h"

namespace {

using storycheck::Diagnostic;
using storycheck::Severity;

constexpr const char* kUsage =
    "usage: storycheck DIR [--pictures DIR] [--json] [--stats] [--map[=FILE]]\n"
    "                  [--map-parts[=FILE]] [--show PAGE]...\n"
    "Checks the story files LNWY01.TXT, LNWY02.TXT ... in DIR and reports every problem as\n"
    "DIR/FILE:LINE: error|warning: message [check].\n"
    "  --pictures DIR  where the story's pictures are looked for (default: DIR itself); a\n"
    "                  folder without qlchrset.fnt is no disk, and its pictures go unchecked\n"
    "  --json          the diagnostics (and the statistics) as JSON on standard output\n"
    "  --stats         pages, words, endings and the shortest way to each ending; the\n"
    "                  real choices, retry loops and rejoins; the longest run of pages\n"
    "                  without a real choice; the reading level of the story, of the\n"
    "                  \"What really happened\" pages and of each page\n"
    "  --map[=FILE]    the story map as Graphviz DOT, on standard output or into FILE\n"
    "  --map-parts[=FILE]  the same map cut into parts that each fit a printed page, one\n"
    "                  graph after another (dot -Tsvg draws each as a picture of its own)\n"
    "  --show PAGE     the page's text laid out as on the screen (markers at their longest),\n"
    "                  then that page's own diagnostics; the others are not reported\n"
    "  --version       the version\n"
    "Exit status: 0 without errors, 1 with errors, 2 for bad arguments (a --show page\n"
    "the story does not have too).\n";

std::string JsonText(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    unsigned char u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 32) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\u%04x", u);
      out += buffer;
    } else if (u > 126) {
      out += '?';
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// The file a diagnostic is about, as the author names it: the story file in
// the folder that was checked (data/story/LNWY01.TXT), or the folder itself.
std::string Where(const storycheck::Story& story, const Diagnostic& d) {
  if (d.file == story.dir.string() || d.file == story.picturesDir.string()) return d.file;
  return (story.dir / d.file).string();
}

void WriteDiagnostic(const storycheck::Story& story, const Diagnostic& d, std::ostream& out) {
  out << Where(story, d) << ":" << d.line << ": "
      << (d.severity == Severity::Error ? "error" : "warning") << ": " << d.message << " ["
      << d.check << "]\n";
}

// The lines of a page in its file: its header up to the next page's header.
bool OnPage(const storycheck::Story& story, int pageIndex, const Diagnostic& d) {
  const storycheck::Page& page = story.pages[pageIndex];
  if (d.file != page.file || d.line < page.headerLine) return false;
  for (const storycheck::Page& other : story.pages) {
    if (other.file == page.file && other.headerLine > page.headerLine &&
        d.line >= other.headerLine) {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string name = tool_cli::InvokedName("storycheck", argc > 0 ? argv[0] : nullptr);
  const std::string usage = tool_cli::UsageFor(kUsage, "storycheck", name);
  std::string dir, mapFile, partsFile, picturesDir;
  bool json = false, stats = false, map = false, parts = false;
  std::vector<std::string> show;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << usage;
      return 0;
    } else if (arg == "--version") {
      std::cout << name << " (Quillory) " << QUILLORY_VERSION << "\n";
      return 0;
    } else if (arg == "--json") {
      json = true;
    } else if (arg == "--stats") {
      stats = true;
    } else if (arg == "--show" && i + 1 < argc) {
      if (!storycheck::ReadDecimal(argv[i + 1])) {
        std::cerr << name << ": --show takes a page number, not '" << argv[i + 1] << "'\n" << usage;
        return 2;
      }
      show.push_back(argv[++i]);
    } else if (arg == "--pictures" && i + 1 < argc) {
      picturesDir = argv[++i];
    } else if (arg == "--map") {
      map = true;
    } else if (arg.rfind("--map=", 0) == 0) {
      map = true;
      mapFile = arg.substr(6);
    } else if (arg == "--map-parts") {
      parts = true;
    } else if (arg.rfind("--map-parts=", 0) == 0) {
      parts = true;
      partsFile = arg.substr(12);
    } else if (!arg.empty() && arg[0] == '-') {
      std::cerr << name << ": unknown option " << arg << "\n" << usage;
      return 2;
    } else if (dir.empty()) {
      dir = arg;
    } else {
      std::cerr << name << ": one directory only\n" << usage;
      return 2;
    }
  }
  if (dir.empty()) {
    std::cerr << usage;
    return 2;
  }
  std::vector<Diagnostic> diagnostics;
  storycheck::Story story = storycheck::ReadStory(dir, diagnostics, picturesDir);
  storycheck::StoryGraph graph = storycheck::CheckStory(story, diagnostics);
  std::stable_sort(diagnostics.begin(), diagnostics.end(),
                   [](const Diagnostic& a, const Diagnostic& b) {
                     return a.file != b.file ? a.file < b.file : a.line < b.line;
                   });
  int errors = 0, warnings = 0;
  auto count = [&](const Diagnostic& d) { (d.severity == Severity::Error ? errors : warnings)++; };

  if (json) {
    for (const Diagnostic& d : diagnostics) count(d);
    std::cout << "{\"diagnostics\":[";
    for (size_t i = 0; i < diagnostics.size(); ++i) {
      const Diagnostic& d = diagnostics[i];
      std::cout << (i ? "," : "") << "{\"file\":" << JsonText(Where(story, d))
                << ",\"line\":" << d.line << ",\"severity\":\""
                << (d.severity == Severity::Error ? "error" : "warning")
                << "\",\"check\":" << JsonText(d.check) << ",\"message\":" << JsonText(d.message)
                << "}";
    }
    std::cout << "],\"errors\":" << errors << ",\"warnings\":" << warnings;
    if (stats) {
      std::cout << ",\"stats\":";
      storycheck::WriteStatsJson(story, graph, std::cout);
    }
    std::cout << "}\n";
  } else if (show.empty()) {
    for (const Diagnostic& d : diagnostics) {
      count(d);
      WriteDiagnostic(story, d, std::cerr);
    }
    if (stats) storycheck::WriteStats(story, graph, std::cout);
  } else if (stats) {
    storycheck::WriteStats(story, graph, std::cout);
  }
  bool shownAll = true;
  for (const std::string& wanted : show) {
    std::optional<double> number = storycheck::ReadDecimal(wanted);
    auto found = number ? story.found.find(PageKey(*number)) : story.found.end();
    if (found == story.found.end()) {
      std::cerr << name << ": no page " << wanted << "\n";
      shownAll = false;
      continue;
    }
    storycheck::WritePageText(story.pages[found->second], std::cout);
    if (json) continue;
    // The page's own diagnostics, under it on the same stream.
    for (const Diagnostic& d : diagnostics) {
      if (!OnPage(story, found->second, d)) continue;
      count(d);
      WriteDiagnostic(story, d, std::cout);
    }
  }
  // A map on standard output or into its file; false when the file cannot
  // be written.
  auto write = [&](const std::string& file, auto writer) {
    if (file.empty() || file == "-") {
      writer(story, graph, std::cout);
      return true;
    }
    std::ofstream out(file);
    writer(story, graph, out);
    if (out) return true;
    std::cerr << "storycheck: cannot write " << file << "\n";
    return false;
  };
  if (map && !write(mapFile, storycheck::WriteMap)) return 2;
  if (parts && !write(partsFile, storycheck::WriteMapParts)) return 2;
  // A page asked for that the story does not have is a bad argument.
  if (!shownAll) return 2;
  return errors > 0 ? 1 : 0;
}
