// Screen dumps: the --screen file at the end of a run and the script's shots.
#include <cctype>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <vector>

#include "cga_png.h"
#include "headless_internal.h"
#include "platform.h"

namespace {

std::string ShotsFolder;
bool ShotWriteFailed = false;

bool EndsWithPng(const std::string& path) {
  if (path.size() < 4) return false;
  std::string tail = path.substr(path.size() - 4);
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return tail == ".png";
}

void WritePicture(const std::string& path) {
  cga::WritePng(path, cga::ScreenToImage(VideoMemory));
}

void WriteRaw(const std::string& path) {
  cga::WriteFileAtomically(path, std::vector<std::uint8_t>(VideoMemory, VideoMemory + VideoBytes));
}

}  // namespace

namespace headless {

bool WriteScreenFile(const std::string& path) {
  try {
    if (EndsWithPng(path)) {
      WritePicture(path);
    } else {
      WriteRaw(path);
    }
    return true;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "cannot write the screen: %s\n", error.what());
    return false;
  }
}

void SetShotsFolder(const std::string& folder) {
  ShotsFolder = folder;
  ShotWriteFailed = false;
}

void TakeShot(const std::string& name) {
  std::filesystem::path base = std::filesystem::path(ShotsFolder) / name;
  try {
    WritePicture(base.string() + ".png");
    WriteRaw(base.string() + ".cga");
  } catch (const std::exception& error) {
    std::fprintf(stderr, "cannot write shot %s: %s\n", name.c_str(), error.what());
    ShotWriteFailed = true;
  }
  LogEvent("shot", name);
}

bool ShotFailed() {
  return ShotWriteFailed;
}

}  // namespace headless

// Nothing is shown while a headless run goes on; the screen is written by
// shots and at the end.
void PresentIfChanged() {}
