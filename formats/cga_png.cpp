#include "cga_png.h"

#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

namespace cga {

namespace {

std::string Hex(std::uint32_t rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", rgb & 0xFFFFFFu);
  return text;
}

// A temporary name in the same directory, so the final rename is atomic.
std::string TemporaryBeside(const std::string& path) {
  return path + ".tmp" + std::to_string(getpid());
}

void Commit(const std::string& temporary, const std::string& path) {
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    int error = errno;
    std::remove(temporary.c_str());
    throw ImageError(path + ": cannot write: " + std::strerror(error));
  }
}

}  // namespace

IndexedImage ReadPng(const std::string& path) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) {
    throw ImageError(path + ": cannot read PNG: " + png.message);
  }
  png.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr)) {
    std::string message = png.message;
    png_image_free(&png);
    throw ImageError(path + ": cannot read PNG: " + message);
  }
  IndexedImage image(static_cast<int>(png.width), static_cast<int>(png.height));
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* p = &rgba[(static_cast<size_t>(y) * image.width + x) * 4];
      std::uint32_t rgb = (p[0] << 16) | (p[1] << 8) | p[2];
      int colour = -1;
      for (int c = 0; c < 4; ++c) {
        if (Palette[c] == rgb) colour = c;
      }
      if (colour < 0 || p[3] != 255) {
        throw ImageError(path + ": pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                         ") has colour " + Hex(rgb) + (p[3] != 255 ? " (not opaque)" : "") +
                         ", which is not one of the four palette colours #000000, #55FFFF, "
                         "#FF55FF, #FFFFFF");
      }
      image.Set(x, y, static_cast<std::uint8_t>(colour));
    }
  }
  return image;
}

void WritePngScaled(const std::string& path, const IndexedImage& image, int scale) {
  if (scale < 1) scale = 1;
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width * scale);
  png.height = static_cast<png_uint_32>(image.height * scale);
  png.format = PNG_FORMAT_RGB_COLORMAP;
  png.colormap_entries = 4;
  std::uint8_t colormap[12];
  for (int c = 0; c < 4; ++c) {
    colormap[c * 3] = static_cast<std::uint8_t>(Palette[c] >> 16);
    colormap[c * 3 + 1] = static_cast<std::uint8_t>(Palette[c] >> 8);
    colormap[c * 3 + 2] = static_cast<std::uint8_t>(Palette[c]);
  }
  std::vector<std::uint8_t> indices(static_cast<size_t>(png.width) * png.height);
  for (size_t y = 0; y < png.height; ++y) {
    for (size_t x = 0; x < png.width; ++x) {
      indices[y * png.width + x] =
          image.At(static_cast<int>(x) / scale, static_cast<int>(y) / scale);
    }
  }
  std::string temporary = TemporaryBeside(path);
  if (!png_image_write_to_file(&png, temporary.c_str(), 0, indices.data(), 0, colormap)) {
    std::remove(temporary.c_str());
    throw ImageError(path + ": cannot write PNG: " + png.message);
  }
  Commit(temporary, path);
}

void WritePng(const std::string& path, const IndexedImage& image) {
  WritePngScaled(path, image, 1);
}

namespace {

// The CGA screen: 320 x 200 pixels, four to a byte (the leftmost in bits
// 7-6), 80 bytes a row, even rows from offset 0 and odd rows from 0x2000.
constexpr int ScreenWidth = 320;
constexpr int ScreenHeight = 200;

int PixelOffset(int x, int y) {
  return (y & 1 ? 0x2000 : 0) + (y / 2) * (ScreenWidth / 4) + x / 4;
}

}  // namespace

IndexedImage ScreenToImage(const std::uint8_t* screen) {
  IndexedImage image(ScreenWidth, ScreenHeight);
  for (int y = 0; y < ScreenHeight; ++y) {
    for (int x = 0; x < ScreenWidth; ++x) {
      int offset = PixelOffset(x, y);
      image.Set(x, y, static_cast<std::uint8_t>((screen[offset] >> (6 - 2 * (x % 4))) & 3));
    }
  }
  return image;
}

void ImageToScreen(const IndexedImage& image, std::uint8_t* screen) {
  std::memset(screen, 0, ScreenBytes);
  for (int y = 0; y < ScreenHeight && y < image.height; ++y) {
    for (int x = 0; x < ScreenWidth && x < image.width; ++x) {
      int offset = PixelOffset(x, y);
      screen[offset] |= static_cast<std::uint8_t>(image.At(x, y) << (6 - 2 * (x % 4)));
    }
  }
}

void WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::string temporary = TemporaryBeside(path);
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      std::remove(temporary.c_str());
      throw ImageError(path + ": cannot write: " + std::strerror(errno));
    }
  }
  Commit(temporary, path);
}

std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ImageError(path + ": cannot open: " + std::strerror(errno));
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace cga
