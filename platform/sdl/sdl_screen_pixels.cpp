// The video memory as pixels: each CGA byte holds four pixels, leftmost in
// bits 7-6, so one table of 256 entries gives the four colours of a byte;
// and the rows in which two screens differ.
#include <algorithm>
#include <array>
#include <cstring>

#include "platform.h"
#include "sdl_picture.h"

namespace sdl_backend {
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
  for (int y = first; y <= last; ++y) {
    const std::uint8_t* row = video + RowOffset(y);
    std::uint32_t* out = pixels + y * ScreenWidth;
    for (int i = 0; i < BytesPerRow; ++i) {
      std::memcpy(out + 4 * i, ByteTable[row[i]].data(), sizeof(FourPixels));
    }
  }
}

ChangedBands FindChangedBands(const std::uint8_t* before, const std::uint8_t* after) {
  ChangedBands bands;
  if (std::memcmp(before, after, VideoBytes) == 0) return bands;
  for (int y = 0; y < ScreenHeight; ++y) {
    int offset = RowOffset(y);
    if (std::memcmp(before + offset, after + offset, BytesPerRow) == 0) continue;
    int firstByte = 0;
    while (before[offset + firstByte] == after[offset + firstByte]) ++firstByte;
    int lastByte = BytesPerRow - 1;
    while (before[offset + lastByte] == after[offset + lastByte]) --lastByte;
    ColumnSpan span{4 * firstByte, 4 * lastByte + 3};
    int last = bands.count - 1;
    if (last >= 0 &&
        (y - bands.band[last].last <= MergeGapRows || bands.count == MaxChangedBands)) {
      bands.band[last].last = y;
      bands.columns[last].left = std::min(bands.columns[last].left, span.left);
      bands.columns[last].right = std::max(bands.columns[last].right, span.right);
    } else {
      bands.band[bands.count] = {y, y};
      bands.columns[bands.count] = span;
      ++bands.count;
    }
  }
  return bands;
}

}  // namespace sdl_backend
