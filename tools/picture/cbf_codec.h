// The compressed screen picture format (.cbf): an encoder that finds the
// shortest stream of operations for a screen, and the decoder the programs
// use, for checking what was written.
#pragma once

#include <cstdint>
#include <vector>

#include "cga_png.h"

namespace picture {

// Bytes of a bank that the screen never shows (the last 192 of each).
bool IsUnshownByte(int offset);

// The shortest operation stream that decodes to screen wherever a pixel is
// shown; the unshown tail bytes may decode to anything.
std::vector<std::uint8_t> EncodeCbf(const std::uint8_t* screen);

// Decodes a stream as the programs do (the pair run's short advance
// included) into 16,384 bytes that start as zeros. A stream that ends early
// or would write past the screen throws std::runtime_error.
std::vector<std::uint8_t> DecodeCbf(const std::vector<std::uint8_t>& data);

}  // namespace picture
