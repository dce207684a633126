// The real programs on SDL's offscreen video and dummy audio, each from a copy
// of the disk: they come up, wait for the reader, and end cleanly when the
// window system asks them to quit (a terminate signal, which SDL turns into
// the same quit event as the window's close button).
#include <gtest/gtest.h>

#include <string>

#include "run_program.h"

namespace {

using testing_support::BinPath;
using testing_support::CopyDisk;
using testing_support::RunProgram;
using testing_support::TempDir;

struct Expected {
  const char* program;
  const char* out;  // what the program's close writes on standard output
};

TEST(ProgramsOnSdl, ComeUpAndCloseLikeTheirOwnQuit) {
  // The Guide's close hands off 255 ("leave"); the story's ends silently.
  const Expected programs[] = {{"guide", "255\n"}, {"story", ""}};
  for (const Expected& expected : programs) {
    SCOPED_TRACE(expected.program);
    TempDir disk;
    CopyDisk(disk.Path());
    // timeout sends the terminate signal after 3 s, and kills (status 137)
    // a program that did not end 5 s after that.
    testing_support::ProgramResult result =
        RunProgram("/usr/bin/timeout", {"--preserve-status", "-k", "5", "3", "env", "-C",
                                        disk.Path().string(), "SDL_VIDEODRIVER=offscreen",
                                        "SDL_AUDIODRIVER=dummy", BinPath(expected.program)});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, expected.out);
    EXPECT_EQ(result.err, "");
  }
}

TEST(ProgramsOnSdl, WithoutADisplayTheySayWhyAndFail) {
  TempDir disk;
  CopyDisk(disk.Path());
  for (const char* program : {"guide", "story"}) {
    SCOPED_TRACE(program);
    testing_support::ProgramResult result = RunProgram(
        "/usr/bin/env", {"-C", disk.Path().string(), "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY",
                         "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy", BinPath(program)});
    EXPECT_NE(result.status, 0);
    EXPECT_NE(result.err.find("cannot open a window: "), std::string::npos) << result.err;
  }
}

}  // namespace
