// Arbitrary bytes as the reader's own files, the settings file and the
// bookmark, read from a file as the programs read them and parsed. What
// either file holds may only ever be set aside: a settings text gives
// choices, and switching one writes a file that reads back with that choice
// and every other as it was; a bookmark is read whole up to its limit, and
// one the story takes holds only what typing gives in its name and code
// words, and is written back as it reads.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "host_common.h"
#include "platform.h"
#include "sdl_settings.h"
#include "story/activities/kept_place.h"

namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "fuzz: %s\n", what);
  std::abort();
}

fs::path Folder;

void WriteFile(const fs::path& file, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) Fail("the input could not be written");
}

bool Typed(std::string_view text) {
  for (char c : text) {
    bool typed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                 c == ' ' || c == '_';
    if (!typed) return false;
  }
  return true;
}

void CheckSettings(const std::uint8_t* data, std::size_t size) {
  using sdl_backend::SavedChoices;
  const fs::path file = Folder / "settings.conf";
  WriteFile(file, data, size);
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string fault;
  const SavedChoices parsed = sdl_backend::ParseSettings(text, fault);
  if (!fault.empty() && fault != "it is not text" && fault.rfind("line ", 0) != 0) {
    Fail("a settings fault that names no line");
  }
  const SavedChoices read = sdl_backend::ReadSettings(file);
  const bool whole = size <= 64 * 1024;
  if (whole && (read.fullScreen != parsed.fullScreen || read.mute != parsed.mute ||
                read.integerScaling != parsed.integerScaling ||
                read.readAloud != parsed.readAloud || read.bookmark != parsed.bookmark)) {
    Fail("the file read gives other choices than its text");
  }
  if (!whole &&
      (read.fullScreen || read.mute || read.integerScaling || read.readAloud || read.bookmark)) {
    Fail("a settings file too large gave choices");
  }
  if (!whole || text.find('\0') != std::string::npos) return;
  // A switch keeps every other choice as it was.
  const bool on = size % 2 == 0;
  sdl_backend::SaveSetting(file, "mute", on);
  const SavedChoices after = sdl_backend::ReadSettings(file);
  if (after.mute != on) Fail("the switched choice did not read back");
  if (after.fullScreen != parsed.fullScreen || after.integerScaling != parsed.integerScaling ||
      after.readAloud != parsed.readAloud || after.bookmark != parsed.bookmark) {
    Fail("a switch changed another choice");
  }
}

void CheckBookmark(const std::uint8_t* data, std::size_t size) {
  const fs::path file = Folder / "quillory" / "bookmark";
  WriteFile(file, data, size);
  std::string text(reinterpret_cast<const char*>(data), size);
  char kept[512];
  const bool read = HostReadBookmark(kept, sizeof kept);
  const bool readable = size > 0 && size < sizeof kept && text.find('\0') == std::string::npos;
  if (read != readable) Fail("the bookmark read is not the file as it is");
  if (!read) return;
  if (text != kept) Fail("the bookmark read is not its file's text");

  KeptPlace place;
  if (ReadKeptPlace(kept, place) != nullptr) return;
  if (!Typed(place.name.View())) Fail("a name the bookmark gave holds what typing cannot");
  for (const BoundedText<20>& word : place.codeWords) {
    if (!Typed(word.View())) Fail("a code word the bookmark gave holds what typing cannot");
  }
  // What the story writes it reads back: for a page a disk can hold, the
  // text written of the place read is written again from what it reads.
  // (Below 0.0001, which no page is, the number would be written with an
  // exponent, which no page number has.)
  if (place.page < 0 || place.page >= 225 || (place.page > 0 && place.page < 0.0001)) return;
  const std::string written = KeptPlaceText(place);
  KeptPlace again;
  if (ReadKeptPlace(written, again) != nullptr) Fail("a written bookmark does not read back");
  if (KeptPlaceText(again) != written) Fail("a written bookmark reads back as another place");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* tmp = std::getenv("TMPDIR");
  Folder = fs::path(tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp") /
           ("fuzz_user_files-" + std::to_string(getpid()));
  fs::create_directories(Folder / "quillory");
  setenv("XDG_STATE_HOME", Folder.c_str(), 1);
  SetBookmarkOn(true);
  std::atexit([] {
    std::error_code ignored;
    fs::remove_all(Folder, ignored);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CheckSettings(data, size);
  CheckBookmark(data, size);
  return 0;
}
