// The resume code's reader on anything typed: it refuses with a reason, or
// gives a place whose own code is the typed code (its letters and digits in
// capitals, in groups of four): one code a place, and one place a code.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "story/rules/resume_code.h"

namespace {

[[noreturn]] void Fail(const char* rule, const std::string& typed) {
  std::fprintf(stderr, "fuzz: %s (typed '%s')\n", rule, typed.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string typed(reinterpret_cast<const char*>(data), size);
  ResumePlace place;
  std::string problem;
  if (!ReadResumeCode(typed, place, problem)) {
    if (problem.empty()) Fail("a refused code has no reason", typed);
    return 0;
  }
  if (place.name.size() > static_cast<size_t>(ResumeNameLength)) Fail("a name too long", typed);
  for (char c : place.name) {
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ')) {
      Fail("a name character no name has", typed);
    }
  }
  if (PageKey(place.page) < 100 || PageKey(place.page) >= 22500) Fail("no page of a disk", typed);
  std::string letters;
  for (char c : typed) {
    if (c == ' ' || c == '-' || c == '\t') continue;
    letters += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  std::string code;
  for (char c : ResumeCodeOf(place)) {
    if (c != '-') code += c;
  }
  if (code != letters) Fail("the place's code is not the code typed", typed);
  return 0;
}
