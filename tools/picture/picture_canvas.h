// The drawing statements' canvas: paints (a colour, or a tile of colours
// repeated from the canvas's origin) and the shapes drawn with them, each
// clipped to the image.
#pragma once

#include <utility>
#include <vector>

#include "cga_png.h"
#include "picture_drawing.h"

namespace picture {

// 4x4 ordered dither thresholds.
constexpr int Bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// A paint: a tile of colours repeated from the canvas origin; -1 leaves the
// pixel alone.
struct Paint {
  int width = 1, height = 1;
  std::vector<int> cells{0};
  int At(int x, int y) const {
    int cx = ((x % width) + width) % width, cy = ((y % height) + height) % height;
    return cells[cy * width + cx];
  }
};

Paint Solid(int colour);

// How a sprite's or a grid's pixel meets the one under it.
enum class PutMode { Copy, Xor, Over };

// Draws into an image (which it does not own; the image may be replaced by
// another of any size between two shapes).
class Canvas {
 public:
  explicit Canvas(cga::IndexedImage& image) : image_(image) {}

  void Set(int x, int y, int colour);
  void PaintPixel(int x, int y, const Paint& paint);
  void Put(int x, int y, int colour, PutMode mode);
  void FillBox(Box box, const Paint& paint);
  void Frame(Box box, const Paint& paint);
  // A line of width pixels (a square brush) from (x1, y1) to (x2, y2).
  void Line(int x1, int y1, int x2, int y2, const Paint& paint, int width);
  // Filled, or its edge pixels only.
  void Ellipse(int cx, int cy, int rx, int ry, const Paint& paint, bool filled);
  // Pixels whose centres lie inside the polygon (even-odd rule).
  void FillPolygon(const std::vector<std::pair<int, int>>& points, const Paint& paint);

 private:
  cga::IndexedImage& image_;
};

}  // namespace picture
