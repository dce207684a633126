// The headless runner's entry point (story-headless, guide-headless).
#include "headless.h"

int main(int argc, char** argv) {
  return RunHeadlessProgram(argc, argv);
}
