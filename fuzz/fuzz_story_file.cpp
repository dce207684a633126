// Arbitrary bytes as the first story file (LNWY01.TXT) on a copy of the
// built disk: the story loads it, finds and shows its pages and answers a
// few prompts, with fixed keys or with keys from the bytes after a Ctrl-Z.
// Every run must end calmly (the program's own end, or a key wait when the
// script is used up); a crash, a read or write outside a table (ASan, UBSan)
// or a loop that never waits (libFuzzer's -timeout, or virtual time running
// out) is a finding.
#include <cstdint>
#include <cstring>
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
  // The story reads nothing after a Ctrl-Z: what follows one, if anything,
  // are the keys instead of the fixed ones.
  const void* mark = std::memchr(data, 0x1A, size);
  std::string keys = Keys;
  if (mark != nullptr) {
    const auto* after = static_cast<const std::uint8_t*>(mark) + 1;
    keys = fuzz_story::KeysFrom(after, static_cast<std::size_t>(data + size - after));
  }
  fuzz_story::ExpectCalmEnd(fuzz_story::RunStory(keys, 600000));
  return 0;
}
