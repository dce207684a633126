// What a program writes on its standard streams, the same on both backends:
// the launcher reads it.
#include <cstdio>

#include "host_common.h"
#include "platform.h"
#include "runtime_errors.h"

void WriteRuntimeError(int code, const char* fileName) {
  std::fprintf(stderr, "Runtime error %d\n", code);
  if (fileName != nullptr && fileName[0] != '\0') std::fprintf(stderr, "File: %s\n", fileName);
  // Started by hand outside the disk folder, a program finds none of its
  // files: the reader is told how the magazine is meant to be started.
  if (code == RuntimeErrorFileNotFound) {
    std::fprintf(stderr,
                 "(The programs run in the magazine's disk folder: start the magazine with "
                 "quillory.)\n");
  }
  std::fflush(stderr);
}

void WriteHandOff(int launchChoice) {
  std::printf("%d\n", launchChoice);
  std::fflush(stdout);
}

void HostReportDamagedFile(const char* fileName, int line, const char* problem) {
  if (line > 0) {
    std::fprintf(stderr, "Damaged file: %s, line %d: %s\n", fileName, line, problem);
  } else {
    std::fprintf(stderr, "Damaged file: %s: %s\n", fileName, problem);
  }
  std::fflush(stderr);
}

void HostReportSkippedFile(const char* fileName) {
  std::fprintf(stderr,
               "Unreadable file: %s: it cannot be opened, and the story goes on without it\n",
               fileName);
  std::fflush(stderr);
}
