/*
 * Rasterises shapes into the image that Canvas refers to. Most shapes work out positions without
 * regard to the borders and pass them to PaintPixel, which looks up the paint's colour for that
 * canvas position, drops -1 and hands the rest to Set; Set discards positions outside the image.
 * Put is the separate path for sprite and grid pixels, with its own bounds test and a mode that
 * may combine with the pixel underneath.
 */
#include "picture_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace picture {

namespace {

// The half added to each radius keeps the divisor above zero for radius 0, which gives a single
// pixel. With both radii 1, the corner (1, 1) gives 2 / 2.25 = 0.89 and is inside, so the shape is
// a 3 x 3 square.
bool InEllipse(int dx, int dy, int rx, int ry) {
  double a = rx + 0.5, b = ry + 0.5;
  return (dx * dx) / (a * a) + (dy * dy) / (b * b) <= 1.0;
}

}  // namespace

Paint Solid(int colour) {
  Paint paint;
  paint.cells = {colour};
  return paint;
}

void Canvas::Set(int x, int y, int colour) {
  cga::IndexedImage& image = image_;
  if (x >= 0 && y >= 0 && x < image.width && y < image.height)
    image.Set(x, y, static_cast<std::uint8_t>(colour));
}
void Canvas::PaintPixel(int x, int y, const Paint& paint) {
  int colour = paint.At(x, y);
  if (colour >= 0) Set(x, y, colour);
}
void Canvas::Put(int x, int y, int colour, PutMode mode) {
  cga::IndexedImage& image = image_;
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
  if (mode == PutMode::Copy) image.Set(x, y, static_cast<std::uint8_t>(colour));
  if (mode == PutMode::Xor) image.Set(x, y, static_cast<std::uint8_t>(image.At(x, y) ^ colour));
  if (mode == PutMode::Over && colour != 0) image.Set(x, y, static_cast<std::uint8_t>(colour));
}
void Canvas::FillBox(Box box, const Paint& paint) {
  for (int y = box.y1; y <= box.y2; ++y)
    for (int x = box.x1; x <= box.x2; ++x) PaintPixel(x, y, paint);
}

void Canvas::Frame(Box box, const Paint& paint) {
  FillBox(Box{box.x1, box.y1, box.x2, box.y1}, paint);
  FillBox(Box{box.x1, box.y2, box.x2, box.y2}, paint);
  FillBox(Box{box.x1, box.y1, box.x1, box.y2}, paint);
  FillBox(Box{box.x2, box.y1, box.x2, box.y2}, paint);
}

void Canvas::Line(int x1, int y1, int x2, int y2, const Paint& paint, int width) {
  int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  // The brush is width pixels each way; an even width leans right and down, so width 4 covers -1
  // to 2.
  int lo = -(width - 1) / 2, hi = width / 2;
  for (;;) {
    for (int by = lo; by <= hi; ++by)
      for (int bx = lo; bx <= hi; ++bx) PaintPixel(x1 + bx, y1 + by, paint);
    if (x1 == x2 && y1 == y2) break;
    // Bresenham's step: both tests use the value taken before either update, so one pass can move
    // diagonally.
    int e2 = 2 * error;
    if (e2 >= dy) {
      error += dy;
      x1 += sx;
    }
    if (e2 <= dx) {
      error += dx;
      y1 += sy;
    }
  }
}

void Canvas::Ellipse(int cx, int cy, int rx, int ry, const Paint& paint, bool filled) {
  for (int dy = -ry; dy <= ry; ++dy) {
    for (int dx = -rx; dx <= rx; ++dx) {
      if (!InEllipse(dx, dy, rx, ry)) continue;
      bool edge = !InEllipse(dx + 1, dy, rx, ry) || !InEllipse(dx - 1, dy, rx, ry) ||
                  !InEllipse(dx, dy + 1, rx, ry) || !InEllipse(dx, dy - 1, rx, ry);
      if (filled || edge) PaintPixel(cx + dx, cy + dy, paint);
    }
  }
}

void Canvas::FillPolygon(const std::vector<std::pair<int, int>>& points, const Paint& paint) {
  int top = points[0].second, bottom = points[0].second;
  for (const auto& p : points) {
    top = std::min(top, p.second);
    bottom = std::max(bottom, p.second);
  }
  for (int y = top; y <= bottom; ++y) {
    // Vertices have whole coordinates, so a scan at y + 0.5 never meets one and a closed outline
    // is crossed an even number of times.
    double sy = y + 0.5;
    std::vector<double> crossings;
    for (size_t k = 0; k < points.size(); ++k) {
      auto [xa, ya] = points[k];
      auto [xb, yb] = points[(k + 1) % points.size()];
      if ((ya <= sy && yb > sy) || (yb <= sy && ya > sy)) {
        crossings.push_back(xa + (sy - ya) * (xb - xa) / double(yb - ya) + 0.5);
      }
    }
    std::sort(crossings.begin(), crossings.end());
    for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
      // A span takes in its left crossing and leaves out its right one: crossings 0.5 and 4.5 give
      // pixels 0 to 3.
      int from = static_cast<int>(std::ceil(crossings[k] - 0.5));
      int to = static_cast<int>(std::ceil(crossings[k + 1] - 0.5)) - 1;
      for (int x = from; x <= to; ++x) PaintPixel(x, y, paint);
    }
  }
}
}  // namespace picture
