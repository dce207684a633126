// The entry point of the SDL programs; they read no arguments.
#include "sdl_program.h"

int main() {
  return RunSdlProgram();
}
