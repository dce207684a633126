// storycheck's reading and checks on arbitrary story files: the input is cut
// at each 0x1E byte into LNWY01.TXT, LNWY02.TXT ... (up to nine files). No
// input may crash it, read outside a table (ASan, UBSan) or hang it, and
// every problem it reports names a story file (or the folder, for the whole
// story) and a line within that file, with a check name and a message. The
// statistics and the map, whole and in parts, are written too.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "story_checks.h"
#include "story_model.h"
#include "story_stats.h"

namespace {

[[noreturn]] void Fail(const storycheck::Diagnostic& d, const char* what) {
  std::fprintf(stderr, "fuzz: %s: %s:%d: %s [%s]\n", what, d.file.c_str(), d.line,
               d.message.c_str(), d.check.c_str());
  std::abort();
}

// At most this many lines, whichever of CR, LF or CR LF ends them.
int LinesIn(std::string_view bytes) {
  return static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n') +
                          std::count(bytes.begin(), bytes.end(), '\r')) +
         1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  storycheck::Story story;
  story.dir = "fuzzstory";
  std::vector<storycheck::Diagnostic> diagnostics;
  std::vector<std::pair<std::string, int>> files;  // name, lines
  for (int number = 1; number <= 9; ++number) {
    size_t cut = input.find('\x1e');
    std::string_view bytes = input.substr(0, cut);
    std::string name = "LNWY0" + std::to_string(number) + ".TXT";
    story.files.push_back(storycheck::ReadStoryFileText(name, bytes, diagnostics));
    story.diskFiles.push_back(name);
    files.emplace_back(name, LinesIn(bytes));
    if (cut == std::string_view::npos) break;
    input.remove_prefix(cut + 1);
  }
  for (const char* picture : {"G3.CBF", "FOREST.CBF", "HAND.GPF", "FIST.GPF", "PEACE.GPF"}) {
    story.diskFiles.push_back(picture);
  }
  storycheck::IndexPages(story, diagnostics);
  storycheck::StoryGraph graph = storycheck::CheckStory(story, diagnostics);

  for (const storycheck::Diagnostic& d : diagnostics) {
    if (d.message.empty() || d.check.empty()) Fail(d, "a problem without a message or check");
    if (d.file == story.dir.string()) continue;
    auto file =
        std::find_if(files.begin(), files.end(), [&](const auto& f) { return f.first == d.file; });
    if (file == files.end()) Fail(d, "a problem that names no story file");
    if (d.line < 0 || d.line > file->second) Fail(d, "a problem on a line the file does not have");
  }
  std::ostringstream out;
  storycheck::WriteStats(story, graph, out);
  storycheck::WriteStatsJson(story, graph, out);
  storycheck::WriteMap(story, graph, out);
  storycheck::WriteMapParts(story, graph, out);
  return 0;
}
