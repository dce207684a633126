// The event log: one event a line, "<virtual ms> <event> [argument]".
#include <cstdio>

#include "headless_internal.h"
#include "host_common.h"
#include "platform.h"

namespace {

std::FILE* Log = nullptr;

}  // namespace

namespace headless {

bool OpenLog(const std::string& path) {
  CloseLog();
  if (path.empty()) return true;
  Log = std::fopen(path.c_str(), "w");
  if (Log == nullptr) return false;
  // Line by line, so that the log of a run that crashed still tells how far
  // it got.
  std::setvbuf(Log, nullptr, _IOLBF, 0);
  return true;
}

void LogEvent(const std::string& event, const std::string& argument) {
  if (Log == nullptr) return;
  if (argument.empty()) {
    std::fprintf(Log, "%lld %s\n", static_cast<long long>(Now()), event.c_str());
  } else {
    std::fprintf(Log, "%lld %s %s\n", static_cast<long long>(Now()), event.c_str(),
                 argument.c_str());
  }
}

bool CloseLog() {
  if (Log == nullptr) return true;
  bool written = std::ferror(Log) == 0;
  written = std::fclose(Log) == 0 && written;
  Log = nullptr;
  return written;
}

}  // namespace headless

void HostLogEvent(const char* event, const char* argument) {
  headless::LogEvent(event, argument == nullptr ? "" : argument);
}

// Read aloud in the log: what would be spoken, and where speech would stop.
void SendSpeech(const std::string& text) {
  headless::LogEvent("speak", text);
}

void SendHush() {
  headless::LogEvent("hush");
}

// The screen's text is the speech's, which the log has already.
void SendScreenText(const std::string&) {}
void SendScreenCleared() {}
