// The picture: the video memory in the four colours of palette 1, handed to
// the page's canvas at a wait when it changed since the last present, with
// the box of pixels that changed.
#include <algorithm>
#include <array>
#include <cstring>

#include "host_common.h"
#include "platform.h"
#include "web_host.h"

namespace {

// Four pixels in the canvas's byte order (R, G, B, A) for each CGA byte,
// whose leftmost pixel is in bits 7-6.
using FourPixels = std::array<std::uint8_t, 16>;

std::array<FourPixels, 256> MakeByteTable() {
  std::array<FourPixels, 256> table{};
  for (int value = 0; value < 256; ++value) {
    for (int pixel = 0; pixel < 4; ++pixel) {
      std::uint32_t rgb = PaletteRgb[(value >> (6 - 2 * pixel)) & 3];
      std::uint8_t* out = &table[value][4 * pixel];
      out[0] = static_cast<std::uint8_t>(rgb >> 16);
      out[1] = static_cast<std::uint8_t>(rgb >> 8);
      out[2] = static_cast<std::uint8_t>(rgb);
      out[3] = 0xFF;
    }
  }
  return table;
}

const std::array<FourPixels, 256> ByteTable = MakeByteTable();

std::uint8_t Presented[VideoBytes];
bool PresentedValid = false;
std::uint8_t Pixels[ScreenWidth * ScreenHeight * 4];

// The part of the screen that changed since the last present, in whole
// bytes of four pixels: a twinkling star is a small box, and the page
// redraws that box alone.
struct Changed {
  int firstByte = BytesPerRow;
  int lastByte = -1;
  int firstRow = ScreenHeight;
  int lastRow = -1;
};

const std::uint8_t* RowOf(const std::uint8_t* screen, int y) {
  return screen + RowOffset(y);
}

Changed FindChanged() {
  Changed changed;
  for (int y = 0; y < ScreenHeight; ++y) {
    const std::uint8_t* now = RowOf(VideoMemory, y);
    const std::uint8_t* before = RowOf(Presented, y);
    if (PresentedValid && std::memcmp(now, before, BytesPerRow) == 0) continue;
    int first = 0;
    int last = BytesPerRow - 1;
    if (PresentedValid) {
      while (now[first] == before[first]) ++first;
      while (now[last] == before[last]) --last;
    }
    changed.firstByte = std::min(changed.firstByte, first);
    changed.lastByte = std::max(changed.lastByte, last);
    changed.firstRow = std::min(changed.firstRow, y);
    changed.lastRow = std::max(changed.lastRow, y);
  }
  return changed;
}

void ConvertRows(const Changed& changed) {
  for (int y = changed.firstRow; y <= changed.lastRow; ++y) {
    const std::uint8_t* row = RowOf(VideoMemory, y);
    std::uint8_t* out = Pixels + y * ScreenWidth * 4;
    for (int i = changed.firstByte; i <= changed.lastByte; ++i) {
      std::memcpy(out + 16 * i, ByteTable[row[i]].data(), 16);
    }
  }
}

}  // namespace

void ResetPresentedScreen() {
  PresentedValid = false;
}

void PresentIfChanged() {
  if (PresentedValid && std::memcmp(Presented, VideoMemory, VideoBytes) == 0) return;
  Changed changed = FindChanged();
  std::memcpy(Presented, VideoMemory, VideoBytes);
  PresentedValid = true;
  ConvertRows(changed);
  web_present(Pixels, 4 * changed.firstByte, changed.firstRow,
              4 * (changed.lastByte - changed.firstByte + 1),
              changed.lastRow - changed.firstRow + 1);
}
