// The video memory as pixels: each CGA byte holds four pixels, leftmost in
// bits 7-6, so one table of 256 entries gives the four colours of a byte.
#include <array>
#include <cstring>

#include "platform.h"
#include "sdl_video.h"

namespace {

using FourPixels = std::array<std::uint32_t, 4>;

std::array<FourPixels, 256> MakeByteTable() {
  std::array<FourPixels, 256> table{};
  for (int value = 0; value < 256; ++value) {
    for (int pixel = 0; pixel < 4; ++pixel) {
      int colour = (value >> (6 - 2 * pixel)) & 3;
      table[value][pixel] = 0xFF000000u | PaletteRgb[colour];
    }
  }
  return table;
}

const std::array<FourPixels, 256> ByteTable = MakeByteTable();

}  // namespace

void ConvertScreen(const std::uint8_t* video, std::uint32_t* pixels) {
  ConvertRows(video, pixels, 0, ScreenHeight - 1);
}

void ConvertRows(const std::uint8_t* video, std::uint32_t* pixels, int first, int last) {
  constexpr int BytesPerRow = ScreenWidth / 4;
  for (int y = first; y <= last; ++y) {
    const std::uint8_t* row = video + (y & 1) * 0x2000 + (y >> 1) * BytesPerRow;
    std::uint32_t* out = pixels + y * ScreenWidth;
    for (int i = 0; i < BytesPerRow; ++i) {
      std::memcpy(out + 4 * i, ByteTable[row[i]].data(), sizeof(FourPixels));
    }
  }
}
