// Damaged image blocks at any position, through put-image: the runtime's
// PutImage on exactly the bytes given and PutLoadedImage from LoadBuffer at
// any offset never read outside them (ASan); nothing outside the block's box
// changes, xor twice gives the screen back, and an undamaged block shows the
// same pixels as the tools' imageblock::Decode reads.
//
// Input: x and y (16-bit little-endian, signed), the mode, the LoadBuffer
// offset (16-bit little-endian), then the block.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "format_error.h"
#include "graphics.h"
#include "image_block.h"
#include "platform.h"
#include "screen.h"
#include "sprites.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "fuzz: %s\n", what);
  std::abort();
}

int Word(const std::uint8_t* at) {
  return at[0] | at[1] << 8;
}

void FillScreen(std::uint8_t seed) {
  for (int i = 0; i < VideoBytes; ++i) VideoMemory[i] = static_cast<std::uint8_t>(seed + i * 37);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t Header = 7;
  if (size < Header) return 0;
  int x = static_cast<std::int16_t>(Word(data));
  int y = static_cast<std::int16_t>(Word(data + 2));
  PutMode mode = data[4] & 1 ? XorPut : CopyPut;
  int offset = Word(data + 5) % ScreenImageBytes;
  // The block in a buffer of exactly its size, so that a read past it is seen.
  std::vector<std::uint8_t> block(data + Header, data + size);
  int available = static_cast<int>(block.size());

  FillScreen(data[4]);
  std::vector<std::uint8_t> before(VideoMemory, VideoMemory + VideoBytes);
  PutImage(x, y, block.data(), available, mode);
  if (available >= 4) {
    int width = Word(block.data()) + 1, height = Word(block.data() + 2) + 1;
    for (int py = 0; py < ScreenHeight; ++py) {
      for (int px = 0; px < ScreenWidth; ++px) {
        bool inside = px >= x && px < x + width && py >= y && py < y + height;
        if (!inside && PixelOf(VideoMemory, px, py) != PixelOf(before.data(), px, py)) {
          Fail("put-image changed a pixel outside its block");
        }
      }
    }
    if (x < 0 || y < 0 || x + width > ScreenWidth) {
      if (std::memcmp(VideoMemory, before.data(), VideoBytes) != 0) {
        Fail("a block that does not fit was drawn");
      }
    }
  }
  if (mode == XorPut) {
    PutImage(x, y, block.data(), available, XorPut);
    if (std::memcmp(VideoMemory, before.data(), VideoBytes) != 0) {
      Fail("xor twice did not give the screen back");
    }
  }

  // The same block where a sprite file leaves it in LoadBuffer.
  std::memset(&LoadBuffer, 0, sizeof LoadBuffer);
  std::size_t room = ScreenImageBytes - static_cast<std::size_t>(offset);
  if (!block.empty()) {
    std::memcpy(LoadBuffer.bytes + offset, block.data(), block.size() < room ? block.size() : room);
  }
  PutLoadedImage(x, y, offset, data[4]);

  // What the tools read from an undamaged block is what put-image shows.
  cga::IndexedImage image;
  try {
    image = imageblock::Decode(block, 0, "fuzz block");
  } catch (const formats::FormatError&) {
    return 0;
  }
  if (image.width < 1 || image.height < 1 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) {
    Fail("the tools decoded a block of no size");
  }
  if (image.width > ScreenWidth || image.height > ScreenHeight) return 0;
  std::memset(VideoMemory, 0, VideoBytes);
  PutImage(0, 0, block.data(), available, CopyPut);
  for (int py = 0; py < image.height; ++py) {
    for (int px = 0; px < image.width; ++px) {
      if (PixelOf(VideoMemory, px, py) != image.At(px, py)) {
        Fail("put-image and the tools' decoder disagree on a pixel");
      }
    }
  }
  return 0;
}
