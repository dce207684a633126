// Arbitrary bytes as the first story file (LNWY01.TXT) on a copy of the
// built disk: the story loads it, finds and shows its pages and answers a
// few prompts, with fixed keys or with keys from the bytes after a Ctrl-Z.
// Every run must end calmly (the program's own end, or a key wait when the
// script is used up); a crash, a read or write outside a table (ASan, UBSan)
// or a loop that never waits (libFuzzer's -timeout, or virtual time running
// out) is a finding. A run that shows an error screen must be of a story in
// which storycheck finds an error: the checker is there to catch before the
// reader does whatever would stop the story.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "story_checks.h"
#include "story_model.h"
#include "story_run.h"

namespace {

// Yes and no, ENTER, a typed answer, the quit confirmation refused and
// accepted, read again.
constexpr const char* Keys =
    "y ENTER n ENTER \"A\" ENTER 1 ENTER ESC n ENTER SPACE ENTER y ENTER ESC y y ENTER";

bool HasError(const std::vector<storycheck::Diagnostic>& diagnostics) {
  return std::any_of(diagnostics.begin(), diagnostics.end(),
                     [](const auto& d) { return d.severity == storycheck::Severity::Error; });
}

// storycheck on the disk copy. The fuzzed file's own faults of form are
// looked for first, as they settle the question at a fraction of the cost
// of checking the whole story.
bool StorycheckFindsAnError(const std::uint8_t* data, std::size_t size) {
  std::vector<storycheck::Diagnostic> diagnostics;
  storycheck::Story first;
  first.files.push_back(storycheck::ReadStoryFileText(
      "LNWY01.TXT", std::string_view(reinterpret_cast<const char*>(data), size), diagnostics));
  storycheck::IndexPages(first, diagnostics);
  if (HasError(diagnostics)) return true;
  storycheck::Story story = storycheck::ReadStory(fuzz_story::Disk(), diagnostics);
  storycheck::CheckStory(story, diagnostics);
  return HasError(diagnostics);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_story::WriteFile(fuzz_story::Disk() / "LNWY01.TXT",
                        std::string(reinterpret_cast<const char*>(data), size));
  // The story reads nothing after a Ctrl-Z: what follows one, if anything,
  // are the keys instead of the fixed ones.
  const void* mark = std::memchr(data, 0x1A, size);
  std::string keys = Keys;
  if (mark != nullptr) {
    const auto* after = static_cast<const std::uint8_t*>(mark) + 1;
    keys = fuzz_story::KeysFrom(after, static_cast<std::size_t>(data + size - after));
  }
  fuzz_story::Run run = fuzz_story::RunStory(keys);
  fuzz_story::ExpectCalmEnd(run);
  auto screen = std::find_if(run.events.begin(), run.events.end(),
                             [](const std::string& event) { return event.starts_with("error "); });
  if (screen != run.events.end() && !StorycheckFindsAnError(data, size)) {
    fuzz_story::Fail("the story showed '" + *screen + "' but storycheck finds no error");
  }
  return 0;
}
