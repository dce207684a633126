// The graphics library, in software over the video memory: current colour,
// lines, rectangles, solid bars and put-image. Lines, rectangles and bars
// clip pixel by pixel at the screen's edges (the library's viewport is the
// whole screen); put-image clips whole blocks as the original driver did.
#include "graphics.h"

#include <cstdlib>
#include <utility>

#include "screen.h"

namespace {

int CurrentColour = 3;
int FillColour = 3;

void PlotClipped(int x, int y, int colour) {
  if (x < 0 || x >= ScreenWidth || y < 0 || y >= ScreenHeight) return;
  std::uint8_t& byte = VideoMemory[PixelOffset(x, y)];
  int shift = 6 - 2 * (x & 3);
  byte = static_cast<std::uint8_t>((byte & ~(3 << shift)) | (colour << shift));
}

}  // namespace

void SetColor(int colour) {
  CurrentColour = colour & 3;
}

int GetColor() {
  return CurrentColour;
}

// Bresenham's line from (x1, y1) to (x2, y2), both ends included.
void Line(int x1, int y1, int x2, int y2) {
  int dx = std::abs(x2 - x1);
  int dy = -std::abs(y2 - y1);
  int stepX = x1 < x2 ? 1 : -1;
  int stepY = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  int x = x1;
  int y = y1;
  for (;;) {
    PlotClipped(x, y, CurrentColour);
    if (x == x2 && y == y2) break;
    int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += stepX;
    }
    if (twice <= dx) {
      error += dx;
      y += stepY;
    }
  }
}

void Rectangle(int x1, int y1, int x2, int y2) {
  Line(x1, y1, x2, y1);
  Line(x2, y1, x2, y2);
  Line(x2, y2, x1, y2);
  Line(x1, y2, x1, y1);
}

void SetFillStyleSolid(int colour) {
  FillColour = colour & 3;
}

void Bar(int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (x1 < 0) x1 = 0;
  if (y1 < 0) y1 = 0;
  if (x2 > ScreenWidth - 1) x2 = ScreenWidth - 1;
  if (y2 > ScreenHeight - 1) y2 = ScreenHeight - 1;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) PlotClipped(x, y, FillColour);
  }
}

void PutImage(int x, int y, const std::uint8_t* block, int available, PutMode mode) {
  constexpr int SizeWords = 4;
  if (block == nullptr || available < SizeWords) return;
  int width = (block[0] | block[1] << 8) + 1;
  int height = (block[2] | block[3] << 8) + 1;
  if (x < 0 || y < 0 || x + width - 1 > ScreenWidth - 1) return;
  int rowBytes = (width + 3) / 4;
  int rows = height;
  if (rows > ScreenHeight - y) rows = ScreenHeight - y;
  // Only whole rows that lie within the bytes the caller holds are drawn.
  int rowsAvailable = (available - SizeWords) / rowBytes;
  if (rows > rowsAvailable) rows = rowsAvailable;
  const std::uint8_t* row = block + SizeWords;
  for (int r = 0; r < rows; ++r, row += rowBytes) {
    int offset = PixelOffset(x, y + r);
    int shift = 6 - 2 * (x & 3);
    for (int c = 0; c < width; ++c) {
      int pixel = (row[c >> 2] >> (6 - 2 * (c & 3))) & 3;
      std::uint8_t& byte = VideoMemory[offset];
      if (mode == XorPut) {
        byte = static_cast<std::uint8_t>(byte ^ (pixel << shift));
      } else {
        byte = static_cast<std::uint8_t>((byte & ~(3 << shift)) | (pixel << shift));
      }
      shift -= 2;
      if (shift < 0) {
        shift = 6;
        ++offset;
      }
    }
  }
}
