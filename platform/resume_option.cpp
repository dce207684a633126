// The resume code given on a program's command line (--resume CODE), kept
// for the story, and the story's lines about codes on standard error.
#include <cstdio>
#include <cstring>
#include <string>

#include "host_common.h"
#include "platform.h"

namespace {

bool ResumeCodeGiven = false;
std::string ResumeCode;

}  // namespace

void SetResumeCode(const char* code) {
  ResumeCodeGiven = code != nullptr;
  ResumeCode = code != nullptr ? code : "";
}

const char* HostResumeCode() {
  return ResumeCodeGiven ? ResumeCode.c_str() : nullptr;
}

void HostReportResumeCode(const char* code) {
  std::fprintf(stderr, "Resume code: %s\n", code);
  std::fflush(stderr);
}

void HostReportWrongResumeCode(const char* code, const char* problem) {
  // The code as typed, but never a control byte for the terminal, and not
  // more of it than a code could be.
  constexpr size_t Shown = 40;
  std::string shown;
  for (const char* c = code; *c != '\0' && shown.size() < Shown; ++c) {
    const auto byte = static_cast<unsigned char>(*c);
    shown += byte >= ' ' && byte < 127 ? *c : '?';
  }
  if (std::strlen(code) > Shown) shown += "...";
  std::fprintf(stderr, "The resume code \"%s\" is wrong: %s.\n", shown.c_str(), problem);
  std::fflush(stderr);
}
