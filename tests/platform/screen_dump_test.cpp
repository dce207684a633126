// Screen dumps: --screen as a raw copy or a picture, and the script's shots.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "cga_png.h"
#include "headless_harness.h"
#include "platform.h"

namespace {

using testing_support::ReadBytes;
using testing_support::TempDir;

// A screen in which every byte differs from its neighbours, the unshown
// tails of both banks included.
void DrawPattern(int salt) {
  for (int i = 0; i < VideoBytes; ++i) VideoMemory[i] = static_cast<std::uint8_t>(i * 7 + salt);
}

std::vector<std::uint8_t> Pattern(int salt) {
  DrawPattern(salt);
  return std::vector<std::uint8_t>(VideoMemory, VideoMemory + VideoBytes);
}

TEST(ScreenDump, ScreenFileIsTheScreenAtTheEnd) {
  std::vector<std::uint8_t> expected = Pattern(3);
  struct Case {
    const char* name;
    std::function<void()> program;
  };
  const Case cases[] = {
      {"exit", [] { DrawPattern(3), HostExit(5); }},
      {"runtime error", [] { DrawPattern(3), HostRuntimeError(2, "x"); }},
      {"stop keys", [] { DrawPattern(3), HostReadChar(), DrawPattern(9); }},
      {"stop time", [] { DrawPattern(3), HostDelay(100), DrawPattern(9); }},
  };
  for (const Case& c : cases) {
    TempDir out;
    RunScripted(c.program, "", {"--screen", (out / "end.cga").string(), "--max-ms", "50"});
    EXPECT_EQ(ReadBytes(out / "end.cga"), expected) << c.name;
  }
}

TEST(ScreenDump, PngScreenIsThePicture) {
  std::vector<std::uint8_t> screen = Pattern(1);
  cga::IndexedImage expected = cga::ScreenToImage(screen.data());
  for (const char* name : {"end.png", "END.PNG"}) {
    TempDir out;
    ScriptedRun run = RunScripted([] { DrawPattern(1); }, "", {"--screen", (out / name).string()});
    EXPECT_EQ(run.status, 0) << run.err;
    cga::IndexedImage image = cga::ReadPng((out / name).string());
    EXPECT_EQ(image.width, 320);
    EXPECT_EQ(image.height, 200);
    EXPECT_EQ(image.pixels, expected.pixels) << name;
  }
}

TEST(ScreenDump, ShotsCatchTheScreenAtTheirLook) {
  TempDir shots;
  std::vector<std::uint8_t> first = Pattern(10), second = Pattern(20);
  ScriptedRun run = RunScripted(
      [] {
        DrawPattern(10);
        HostReadChar();
        DrawPattern(20);
        HostReadChar();
      },
      "shot:first a shot:second b", {"--shots", shots.Path().string()});
  EXPECT_EQ(ReadBytes(shots / "first.cga"), first);
  EXPECT_EQ(ReadBytes(shots / "second.cga"), second);
  EXPECT_EQ(cga::ReadPng((shots / "second.png").string()).pixels,
            cga::ScreenToImage(second.data()).pixels);
  EXPECT_EQ(run.log, (std::vector<std::string>{"0 shot first", "1 shot second", "1 exit 0"}));
}

// A folder standing where a file should go makes the write fail after the
// run has begun.
TEST(ScreenDump, UnwritableOutputIsAFailure) {
  {
    TempDir out;
    std::filesystem::create_directory(out / "end.cga");
    ScriptedRun run =
        RunScripted([] { HostExit(0); }, "", {"--screen", (out / "end.cga").string()});
    EXPECT_EQ(run.status, 74);
    EXPECT_NE(run.err.find("cannot write the screen"), std::string::npos) << run.err;
  }
  {
    TempDir shots;
    std::filesystem::create_directory(shots / "s.png");
    ScriptedRun run = RunScripted([] { HostReadChar(), HostExit(0); }, "shot:s a",
                                  {"--shots", shots.Path().string()});
    EXPECT_EQ(run.status, 74);
    EXPECT_NE(run.err.find("cannot write shot s"), std::string::npos) << run.err;
  }
}

}  // namespace
