// Arbitrary bytes as the first story file (LNWY01.TXT) on a copy of the
// built disk: the story loads it, finds and shows its pages and answers a
// few prompts. Every run must end calmly (the program's own end, or a key
// wait when the script is used up); a crash, a read or write outside a table
// (ASan, UBSan) or a loop that never waits (libFuzzer's -timeout, or virtual
// time running out) is a finding.
#include <cstdint>
#include <string>

#include "story_run.h"

namespace {

// Yes and no, ENTER, a typed answer, the quit confirmation refused and
// accepted, read again.
constexpr const char* Keys =
    "y ENTER n ENTER \"A\" ENTER 1 ENTER ESC n ENTER SPACE ENTER y ENTER ESC y y ENTER";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_story::WriteFile(fuzz_story::Disk() / "LNWY01.TXT",
                        std::string(reinterpret_cast<const char*>(data), size));
  fuzz_story::ExpectCalmEnd(fuzz_story::RunStory(Keys, 600000));
  return 0;
}
