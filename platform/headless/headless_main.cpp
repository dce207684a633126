// The headless runner's entry point (story-headless, guide-headless).
#include "headless.h"
#include "platform.h"

// ProgramMain is named here, in the executable's own object, so that the
// linker takes the program's code from its library before it reaches the
// backend library that calls it.
int main(int argc, char** argv) {
  return RunHeadlessProgram(argc, argv, ProgramMain);
}
