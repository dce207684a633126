#include "guide_scenario.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "graphics.h"
#include "platform.h"
#include "screen.h"
#include "text.h"

namespace guide_test {

namespace fs = std::filesystem;
using testing_support::CopyDisk;
using testing_support::EventsOf;
using testing_support::TempDir;
using testing_support::WriteText;

void MakeGuideDisk(const fs::path& dir) {
  CopyDisk(dir);
  const char* pictures[][2] = {{"qltitle.cbf", "\xBF\xFF\xAA"},
                               {"qlguide.cbf", "\xBF\xFF\x55"},
                               {"qlhelp.cbf", "\xBF\xFF\x00"}};
  for (const auto& picture : pictures) {
    if (!fs::exists(dir / picture[0])) WriteText(dir / picture[0], picture[1]);
  }
}

HeadlessRun RunGuide(const std::string& keys, const std::vector<std::string>& extraArgs) {
  TempDir disk;
  MakeGuideDisk(disk.Path());
  return testing_support::RunHeadless("guide-headless", disk.Path(), keys, extraArgs);
}

namespace {

// The shipped character set, loaded once into the runtime's CharacterSet so
// that the runtime's own Print can draw the expected text.
void LoadCharacterSet() {
  static bool loaded = false;
  if (loaded) return;
  std::ifstream in(std::string(QUILLORY_DISK_DIR) + "/qlchrset.fnt", std::ios::binary);
  in.read(reinterpret_cast<char*>(CharacterSet), CharacterSetBytes);
  if (in.gcount() != CharacterSetBytes) throw std::runtime_error("no qlchrset.fnt on build/disk");
  loaded = true;
}

}  // namespace

bool ShowsText(const std::vector<std::uint8_t>& screen, int x, int y, std::string_view text,
               int colour) {
  if (screen.size() != static_cast<size_t>(VideoBytes)) return false;
  LoadCharacterSet();
  std::memset(VideoMemory, 0, VideoBytes);
  ResetTextState();
  SetColor(colour);
  Print(x, y, text);
  const int left = x / 4 * 4;
  const int right = left + 8 * static_cast<int>(text.size());
  for (int row = y; row < y + 8; ++row) {
    for (int column = left; column < right; ++column) {
      if (PixelOf(screen.data(), column, row) != PixelOf(VideoMemory, column, row)) return false;
    }
  }
  return true;
}

bool ShowsCentered(const std::vector<std::uint8_t>& screen, int y, std::string_view text,
                   int colour) {
  return ShowsText(screen, 160 - 4 * static_cast<int>(text.size()), y, text, colour);
}

namespace {

bool HandPixelsAt(const std::vector<std::uint8_t>& screen, int handX) {
  if (screen.size() != static_cast<size_t>(VideoBytes)) return false;
  for (int y = 184; y < 196; ++y) {
    for (int x = handX; x < handX + 22; ++x) {
      if (PixelOf(screen.data(), x, y) != 0) return true;
    }
  }
  return false;
}

Button OnlyButton(const std::vector<std::uint8_t>& screen, const int* handXs, const Button* buttons,
                  int count) {
  Button found = Button::None;
  for (int i = 0; i < count; ++i) {
    if (!HandPixelsAt(screen, handXs[i])) continue;
    if (found != Button::None) return Button::None;  // the Hand is in one place only
    found = buttons[i];
  }
  return found;
}

}  // namespace

Button HandOnNextExitBar(const std::vector<std::uint8_t>& screen) {
  const int handXs[] = {170, 250};
  const Button buttons[] = {Button::Next, Button::Exit};
  return OnlyButton(screen, handXs, buttons, 2);
}

Button HandOnStartNextExitBar(const std::vector<std::uint8_t>& screen) {
  const int handXs[] = {10, 186, 258};
  const Button buttons[] = {Button::Start, Button::Next, Button::Exit};
  return OnlyButton(screen, handXs, buttons, 3);
}

int CountEvents(const HeadlessRun& run, const std::string& event) {
  std::vector<std::string> events = EventsOf(run.log);
  return static_cast<int>(std::count(events.begin(), events.end(), event));
}

}  // namespace guide_test
