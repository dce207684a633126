// A pixel-by-pixel model of the CGA screen for checking the runtime's
// byte-wise drawing: every expected screen is built here one pixel at a time
// from the layout's definition, never with the runtime's own offset code.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform.h"

namespace screen_reference {

using Screen = std::array<std::uint8_t, VideoBytes>;

inline int ByteOf(int x, int y) {
  return (y % 2 == 1 ? 8192 : 0) + (y / 2) * 80 + x / 4;
}
inline int ShiftOf(int x) {
  return 6 - 2 * (x % 4);
}

inline int Get(const std::uint8_t* screen, int x, int y) {
  return (screen[ByteOf(x, y)] >> ShiftOf(x)) & 3;
}
inline void Set(std::uint8_t* screen, int x, int y, int colour) {
  std::uint8_t& b = screen[ByteOf(x, y)];
  b = static_cast<std::uint8_t>((b & ~(3 << ShiftOf(x))) | ((colour & 3) << ShiftOf(x)));
}

// A busy background in which every pixel differs from its neighbours, so a
// mask that touches a wrong pixel shows; the unshown tails hold a pattern too.
inline Screen Pattern(unsigned salt = 0) {
  Screen s;
  std::uint32_t state = 0x9E3779B9u ^ salt;
  for (auto& b : s) {
    state = state * 1664525u + 1013904223u;
    b = static_cast<std::uint8_t>(state >> 24);
  }
  return s;
}

inline Screen Video() {
  Screen s;
  std::memcpy(s.data(), VideoMemory, VideoBytes);
  return s;
}
inline void Show(const Screen& s) {
  std::memcpy(VideoMemory, s.data(), VideoBytes);
}

// The first pixel where two screens differ, as "(x, y): a vs b", or "" when
// they are equal (the unshown tails are compared byte by byte).
inline std::string FirstDifference(const Screen& a, const Screen& b) {
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      if (Get(a.data(), x, y) != Get(b.data(), x, y)) {
        return "(" + std::to_string(x) + ", " + std::to_string(y) +
               "): " + std::to_string(Get(a.data(), x, y)) + " vs " +
               std::to_string(Get(b.data(), x, y));
      }
    }
  }
  for (int i = 0; i < VideoBytes; ++i) {
    if (a[i] != b[i]) return "tail byte " + std::to_string(i);
  }
  return "";
}

}  // namespace screen_reference
