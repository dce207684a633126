// The resume code given on a program's command line (--resume CODE), kept
// for the story, and the story's lines about codes on standard error.
#include <cstdio>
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
  std::fprintf(stderr, "The resume code \"%s\" is wrong: %s.\n", code, problem);
  std::fflush(stderr);
}
