// Image blocks in the put-image layout (width - 1, height - 1, packed rows),
// and sprite files made of fixed-size slots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cga_png.h"

namespace picture {

std::vector<std::uint8_t> MakeImageBlock(const cga::IndexedImage& image);
// The block's bytes for an image of this size: 4 + height * ceil(width / 4).
int ImageBlockSize(int width, int height);
// Reads a block back into an image; throws std::runtime_error when the bytes
// are too few for the sizes they give.
cga::IndexedImage ReadImageBlock(const std::uint8_t* data, size_t size);

struct Slot {
  int size = 0;
  cga::IndexedImage image;
  std::string name;  // for messages
};

// The blocks one after another, each at the start of its slot and padded with
// zeros to the slot's size, then to total bytes. Throws std::runtime_error
// naming the image that does not fit its slot, or when the slots do not fit
// in total.
std::vector<std::uint8_t> PackSlots(const std::vector<Slot>& slots, int total);

}  // namespace picture
