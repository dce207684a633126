// Arbitrary key sequences through the story's activities on a copy of the
// built disk. A menu page put before the shipped first story file leads to
// decoding (both message sets), encoding, the five forest walks, the station
// clearance and the name entry; the input's first byte chooses one, the rest
// become keys. Every run must end calmly, leave the code words holding only
// letters, digits, blanks and "_", and leave the speaker silent once an
// activity is over.
#include <cstdint>
#include <string>

#include "story/engine/story_state.h"
#include "story_run.h"

namespace {

constexpr const char* MenuPage =
    "*1\n"
    "Which activity?\n"
    "|2\n"
    "\"1\",35\n"
    "\"2\",43\n"
    "\"3\",72\n"
    "\"4\",121\n"
    "\"5\",133\n"
    "\"6\",133.5\n"
    "\"7\",137\n"
    "\"8\",130\n"
    "\"9\",3.1\n"
    "\"0\",13\n";

bool IsCodeWordCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' ||
         c == '_';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool prepared = [] {
    fuzz_story::fs::path story = fuzz_story::Disk() / "LNWY01.TXT";
    fuzz_story::WriteFile(story, MenuPage + fuzz_story::ReadFile(story));
    return true;
  }();
  (void)prepared;
  if (size == 0) return 0;
  std::string keys = std::string("\"") + static_cast<char>('0' + data[0] % 10) + "\" ENTER";
  keys += " " + fuzz_story::KeysFrom(data + 1, size - 1);

  fuzz_story::Run run = fuzz_story::RunStory(keys);
  fuzz_story::ExpectCalmEnd(run);
  for (const BoundedText<20>& word : CodeWords) {
    for (char c : word.View()) {
      if (!IsCodeWordCharacter(c)) {
        fuzz_story::Fail("a code word holds character " + std::to_string(c & 0xFF));
      }
    }
  }
  // Activities sound only inside themselves: whenever a page or a prompt
  // begins, and when the run ends, the speaker is silent.
  std::string speaker = "silence";
  for (const std::string& event : run.events) {
    if (event == "silence" || event.starts_with("tone ")) {
      speaker = event;
    } else if (speaker != "silence" &&
               (event.starts_with("page ") || event.starts_with("prompt ") ||
                event.starts_with("exit ") || event.starts_with("stop "))) {
      fuzz_story::Fail("the speaker is left sounding (" + speaker + ") at '" + event + "'");
    }
  }
  return 0;
}
