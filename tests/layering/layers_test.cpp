// The layers of the source tree, bottom up: the file formats beside the host
// layer, the backends and the runtime on the host layer, the story's rules,
// the programs (the Guide, the story, the launcher's notice), the launcher,
// the tools, and the tests, benchmarks and fuzzers on top. An include may
// point down, or within its own part of a layer; no unit of sources calls
// back into one that calls it; and what a file's object needs at link time is
// defined below it or in its own part, never only above it.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "include_graph.h"
#include "symbol_graph.h"

namespace layering {
namespace {

struct Part {
  std::string prefix;     // a folder of the source root
  int layer;              // higher layers build on lower ones
  std::string component;  // parts of one layer may include only their own
};

const std::vector<Part> Parts = {
    {"formats/", 0, "formats"},
    {"platform/", 1, "platform"},
    {"platform/headless/", 2, "headless backend"},
    {"platform/sdl/", 2, "SDL backend"},
    {"platform/web/", 2, "web backend"},
    {"runtime/", 2, "runtime"},
    {"story/rules/", 3, "story rules"},
    {"story/engine/", 4, "story"},
    {"story/activities/", 4, "story"},
    {"guide/", 4, "guide"},
    {"notice/", 4, "notice"},
    {"launcher/", 5, "launcher"},
    {"tools/common/", 6, "tools' command line"},
    {"tools/", 7, "a tool"},  // each tool its own folder: see ComponentOf
    {"tests/", 8, "tests"},
    {"bench/", 8, "tests"},
    {"fuzz/", 8, "tests"},
};
constexpr int TopLayer = 8;

const Part* PartOf(const std::string& file) {
  const Part* best = nullptr;
  for (const Part& part : Parts) {
    if (file.compare(0, part.prefix.size(), part.prefix) == 0 &&
        (!best || part.prefix.size() > best->prefix.size())) {
      best = &part;
    }
  }
  return best;
}

// Each tool's folder is a part of its own.
std::string ComponentOf(const Part& part, const std::string& file) {
  if (part.prefix != "tools/") return part.component;
  return file.substr(0, file.find('/', part.prefix.size()));
}

// A part may use what its own part or a lower layer defines.
bool MayUse(const Part& from, const std::string& file, const Part& to, const std::string& target) {
  return to.layer < from.layer ||
         (to.layer == from.layer && ComponentOf(to, target) == ComponentOf(from, file));
}

const std::vector<std::string> Folders = {"formats", "platform", "runtime",  "story",
                                          "guide",   "notice",   "launcher", "tools",
                                          "tests",   "bench",    "fuzz"};

IncludeGraph SourceTree() {
  return ReadIncludeGraph(QUILLORY_SOURCE_DIR, Folders);
}

TEST(Layers, EveryFileBelongsToALayerAndEveryIncludeIsFound) {
  IncludeGraph graph = SourceTree();
  ASSERT_GT(graph.files.size(), 100u);
  for (const std::string& file : graph.files) {
    EXPECT_NE(PartOf(file), nullptr) << file;
  }
  for (const auto& [file, names] : graph.unresolved) {
    if (PartOf(file) && PartOf(file)->layer == TopLayer) continue;  // the tests' own helpers
    for (const std::string& name : names) {
      // Written by the build from CMakeLists.txt.
      if (name == "quillory_version.h") continue;
      ADD_FAILURE() << file << " includes unknown " << name;
    }
  }
}

TEST(Layers, EveryIncludePointsDown) {
  IncludeGraph graph = SourceTree();
  for (const auto& [file, included] : graph.includes) {
    const Part* from = PartOf(file);
    if (!from || from->layer == TopLayer) continue;
    for (const std::string& to : included) {
      const Part* target = PartOf(to);
      ASSERT_NE(target, nullptr) << to;
      EXPECT_TRUE(MayUse(*from, file, *target, to))
          << file << " (" << ComponentOf(*from, file) << ") includes " << to << " ("
          << ComponentOf(*target, to) << ")";
    }
  }
}

TEST(Layers, NoUnitCallsBackIntoOneThatCallsIt) {
  IncludeGraph graph = SourceTree();
  for (const std::vector<std::string>& loop : Loops(graph, GroupUnits(graph))) {
    std::string units;
    for (const std::string& unit : loop) units += " " + unit;
    ADD_FAILURE() << "these units include one another:" << units;
  }
}

TEST(Layers, TheObjectsCarryTheirProgramsFolders) {
  // The link check below reads the build's objects by CMake's layout.
  EXPECT_EQ(SourceOfObject("guide/CMakeFiles/guide_program.dir/__/runtime/hand.cpp.o"),
            "runtime/hand.cpp");
  EXPECT_EQ(SourceOfObject("platform/sdl/CMakeFiles/platform_sdl.dir/sdl_audio.cpp.o"),
            "platform/sdl/sdl_audio.cpp");
  EXPECT_EQ(SourceOfObject("disk/qlchrset.fnt"), "");
}

// The one door through which a lower layer may call up at link time: the
// host interface, whose procedures each backend gives (Host..., SendSpeech)
// and whose entry point each program gives (ProgramMain...). Anything else a
// lower layer declares for a program to define is a call upward.
const std::vector<std::string> Doors = {"platform/platform.h", "platform/host_common.h"};

// Whether a door declares the symbol: its unqualified name followed by "("
// or, for a variable, by ";".
bool DeclaredInADoor(const std::string& symbol) {
  static const std::string doors = [] {
    std::string text;
    for (const std::string& door : Doors) {
      std::ifstream in(std::string(QUILLORY_SOURCE_DIR) + "/" + door);
      text.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return text;
  }();
  std::string name = Demangle(symbol);
  name = name.substr(0, name.find('('));
  if (size_t scope = name.rfind("::"); scope != std::string::npos) name = name.substr(scope + 2);
  auto isWord = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  for (size_t at = doors.find(name); !name.empty() && at != std::string::npos;
       at = doors.find(name, at + 1)) {
    size_t end = doors.find_first_not_of(" \t", at + name.size());
    if ((at == 0 || !isWord(doors[at - 1])) && end != std::string::npos &&
        (doors[end] == '(' || doors[end] == ';')) {
      return true;
    }
  }
  return false;
}

TEST(Layers, NothingNeedsAtLinkTimeWhatOnlyALayerAboveDefines) {
  SymbolGraph graph = ReadSymbolGraph(QUILLORY_BUILD_DIR);
  ASSERT_GT(graph.needs.size(), 100u) << "no objects under " << QUILLORY_BUILD_DIR;
  for (const auto& [file, symbols] : graph.needs) {
    const Part* from = PartOf(file);
    if (!from || from->layer == TopLayer) continue;
    for (const std::string& symbol : symbols) {
      auto defined = graph.definedBy.find(symbol);
      if (defined == graph.definedBy.end()) continue;  // a system library's
      bool allowed = false;
      std::string where;
      for (const std::string& target : defined->second) {
        const Part* to = PartOf(target);
        if (to && MayUse(*from, file, *to, target)) allowed = true;
        where += " " + target;
      }
      EXPECT_TRUE(allowed || DeclaredInADoor(symbol))
          << file << " (" << ComponentOf(*from, file) << ") needs " << Demangle(symbol)
          << ", defined only in" << where;
    }
  }
}

}  // namespace
}  // namespace layering
