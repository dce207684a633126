#include "story/activities/kept_place.h"

#include <string>

#include "platform.h"
#include "story/engine/story_state.h"
#include "story/rules/resume_code.h"

const char* const CodeWordKeys[5] = {"cw1", "cw2", "cw3", "cw4", "cw5"};

std::string_view KeptValue(std::string_view text, std::string_view key) {
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    if (line.size() > key.size() && line.substr(0, key.size()) == key && line[key.size()] == ' ') {
      return line.substr(key.size() + 1);
    }
    at = end + 1;
  }
  return {};
}

std::string KeptPlaceText(const KeptPlace& place) {
  char page[PageNumberTextSize];
  WritePageNumber(place.page, page);
  std::string text =
      std::string("page ") + page + "\nname " + std::string(place.name.View()) + "\n";
  for (int i = 0; i < 5; ++i) {
    text += std::string(CodeWordKeys[i]) + " " + std::string(place.codeWords[i].View()) + "\n";
  }
  return text;
}

void KeepPlace() {
  if (!HostBookmarkOn()) return;
  KeptPlace place;
  place.page = LastShownPage;
  place.name = PlayerName;
  for (int i = 0; i < 5; ++i) place.codeWords[i] = CodeWords[i];
  HostWriteBookmark(KeptPlaceText(place).c_str());
  // For whoever started the story: the same place on another machine.
  if (const std::string code = PlaceCode(); !code.empty()) HostReportResumeCode(code.c_str());
}

std::string PlaceCode() {
  ResumePlace place;
  place.page = LastShownPage;
  place.name = PlayerName.View();
  for (int i = 0; i < 5; ++i) place.codeWords[i] = CodeWords[i].View();
  return ResumeCodeOf(place);
}

void ForgetPlace() {
  if (HostBookmarkOn()) HostWriteBookmark("");
}

namespace {

bool KeptText(std::string_view value) {
  for (char c : value) {
    bool typed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                 c == ' ' || c == '_';
    if (!typed) return false;
  }
  return true;
}

}  // namespace

const char* ReadKeptPlace(std::string_view text, KeptPlace& place) {
  if (!ReadPageNumber(KeptValue(text, "page"), place.page)) return "it names no page";
  const std::string_view name = KeptValue(text, "name");
  if (!KeptText(name)) return "its name holds what no name can";
  place.name = name;
  for (int i = 0; i < 5; ++i) {
    const std::string_view word = KeptValue(text, CodeWordKeys[i]);
    if (!KeptText(word)) return "a code word holds what no code word can";
    place.codeWords[i] = word;
  }
  return nullptr;
}
