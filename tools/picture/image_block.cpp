#include "image_block.h"

#include <stdexcept>

namespace picture {

int ImageBlockSize(int width, int height) {
  return 4 + height * ((width + 3) / 4);
}

std::vector<std::uint8_t> MakeImageBlock(const cga::IndexedImage& image) {
  if (image.width < 1 || image.height < 1 || image.width > 320 || image.height > 200) {
    throw std::runtime_error("an image block must be 1 to 320 pixels wide and 1 to 200 high, not " +
                             std::to_string(image.width) + " x " + std::to_string(image.height));
  }
  std::vector<std::uint8_t> block(ImageBlockSize(image.width, image.height), 0);
  block[0] = static_cast<std::uint8_t>((image.width - 1) & 0xFF);
  block[1] = static_cast<std::uint8_t>((image.width - 1) >> 8);
  block[2] = static_cast<std::uint8_t>((image.height - 1) & 0xFF);
  block[3] = static_cast<std::uint8_t>((image.height - 1) >> 8);
  int rowBytes = (image.width + 3) / 4;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      block[4 + y * rowBytes + x / 4] |= image.At(x, y) << (6 - 2 * (x % 4));
    }
  }
  return block;
}

cga::IndexedImage ReadImageBlock(const std::uint8_t* data, size_t size) {
  if (size < 4) throw std::runtime_error("an image block needs at least 4 bytes");
  int width = (data[0] | (data[1] << 8)) + 1;
  int height = (data[2] | (data[3] << 8)) + 1;
  if (static_cast<size_t>(ImageBlockSize(width, height)) > size) {
    throw std::runtime_error("an image block of " + std::to_string(width) + " x " +
                             std::to_string(height) + " needs more than the " +
                             std::to_string(size) + " bytes there");
  }
  cga::IndexedImage image(width, height);
  int rowBytes = (width + 3) / 4;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.Set(x, y, (data[4 + y * rowBytes + x / 4] >> (6 - 2 * (x % 4))) & 3);
    }
  }
  return image;
}

std::vector<std::uint8_t> PackSlots(const std::vector<Slot>& slots, int total) {
  std::vector<std::uint8_t> out;
  for (const Slot& slot : slots) {
    std::vector<std::uint8_t> block = MakeImageBlock(slot.image);
    if (static_cast<int>(block.size()) > slot.size) {
      throw std::runtime_error(slot.name + ": " + std::to_string(slot.image.width) + " x " +
                               std::to_string(slot.image.height) + " needs " +
                               std::to_string(block.size()) + " bytes, more than its slot of " +
                               std::to_string(slot.size));
    }
    block.resize(slot.size, 0);
    out.insert(out.end(), block.begin(), block.end());
  }
  if (static_cast<int>(out.size()) > total) {
    throw std::runtime_error("the slots take " + std::to_string(out.size()) +
                             " bytes, more than the file's " + std::to_string(total));
  }
  out.resize(total, 0);
  return out;
}

}  // namespace picture
