// What a program writes on its standard streams, the same on both backends:
// the launcher reads it.
#include <cstdio>

#include "host_common.h"

void WriteRuntimeError(int code, const char* fileName) {
  std::fprintf(stderr, "Runtime error %d\n", code);
  if (fileName != nullptr && fileName[0] != '\0') std::fprintf(stderr, "File: %s\n", fileName);
  std::fflush(stderr);
}

void WriteHandOff(int launchChoice) {
  std::printf("%d\n", launchChoice);
  std::fflush(stdout);
}
