// A small program for the headless runner's process-level tests. It reads
// keys and logs each one as "key CODE"; some keys make it act:
//   e then a digit  HostExit(digit)
//   r               the fatal input/output error 2 for "qlchrset.fnt"
//   h               hands off 4 and exits 0
#include <string>

#include "platform.h"

void ProgramMain() {
  HostStartGraphics("");
  for (;;) {
    std::uint8_t key = HostReadChar();
    HostLogEvent("key", std::to_string(key).c_str());
    if (key == 'e') HostExit(HostReadChar() - '0');
    if (key == 'r') HostRuntimeError(2, "qlchrset.fnt");
    if (key == 'h') {
      HostHandOff(4);
      HostExit(0);
    }
  }
}

void ProgramClose() {
  HostExit(0);
}

const char* const ProgramTitle = "headless probe";
