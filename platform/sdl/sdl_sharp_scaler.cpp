// The sharp picture on the CPU: nearest neighbour to whole multiples, then
// linear to the output size, worked out per output column and row.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "platform.h"
#include "sdl_picture.h"

namespace sdl_backend {
namespace {

// Output pixel `out` of `outSize`, from `size` screen pixels enlarged `factor`
// times: the centre of the output pixel in the enlarged picture, between two
// of its pixels, each a copy of one screen pixel.
SharpScaler::Tap TapFor(int out, int outSize, int size, int factor) {
  int enlarged = size * factor;
  double at = (out + 0.5) * enlarged / outSize - 0.5;
  int left = static_cast<int>(std::floor(at));
  double fraction = at - left;
  if (left < 0) {
    left = 0;
    fraction = 0.0;
  } else if (left >= enlarged - 1) {
    left = enlarged - 1;
    fraction = 0.0;
  }
  int first = left / factor;
  int second = std::min(left + 1, enlarged - 1) / factor;
  int weight = first == second ? 0 : static_cast<int>(std::lround(fraction * 256));
  return {first, second, weight};
}

// The colour (the low three bytes) `weight` 256ths of the way from a to b.
std::uint32_t Blend(std::uint32_t a, std::uint32_t b, int weight) {
  if (weight == 0) return a & 0xFFFFFF;
  std::uint32_t keep = 256 - weight;
  std::uint32_t rb = (((a & 0xFF00FF) * keep + (b & 0xFF00FF) * weight) >> 8) & 0xFF00FF;
  std::uint32_t g = (((a & 0x00FF00) * keep + (b & 0x00FF00) * weight) >> 8) & 0x00FF00;
  return rb | g;
}

bool SameTap(const SharpScaler::Tap& a, const SharpScaler::Tap& b) {
  return a.first == b.first && a.second == b.second && a.weight == b.weight;
}

}  // namespace

void SharpScaler::Resize(int width, int height, int upscaleX, int upscaleY) {
  columns_.resize(width);
  rows_.resize(height);
  for (int x = 0; x < width; ++x) columns_[x] = TapFor(x, width, ScreenWidth, upscaleX);
  for (int y = 0; y < height; ++y) rows_[y] = TapFor(y, height, ScreenHeight, upscaleY);
}

RowBand SharpScaler::RowsShowing(int first, int last) const {
  RowBand band{static_cast<int>(rows_.size()), -1};
  for (int y = 0; y < static_cast<int>(rows_.size()); ++y) {
    const Tap& row = rows_[y];
    bool shows = (row.first >= first && row.first <= last) ||
                 (row.weight > 0 && row.second >= first && row.second <= last);
    if (!shows) continue;
    band.first = std::min(band.first, y);
    band.last = y;
  }
  return band;
}

ColumnSpan SharpScaler::ColumnsShowing(ColumnSpan screen) const {
  ColumnSpan span{static_cast<int>(columns_.size()), -1};
  for (int x = 0; x < static_cast<int>(columns_.size()); ++x) {
    const Tap& column = columns_[x];
    bool shows =
        (column.first >= screen.left && column.first <= screen.right) ||
        (column.weight > 0 && column.second >= screen.left && column.second <= screen.right);
    if (!shows) continue;
    span.left = std::min(span.left, x);
    span.right = x;
  }
  return span;
}

void SharpScaler::Scale(const std::uint32_t* screen, int from, int to,
                        std::uint32_t* picture) const {
  Scale(screen, from, to, {0, static_cast<int>(columns_.size()) - 1}, picture);
}

void SharpScaler::Scale(const std::uint32_t* screen, int from, int to, ColumnSpan part,
                        std::uint32_t* picture) const {
  Scale(screen, from, to, part, PictureTarget{picture, static_cast<int>(columns_.size())});
}

void SharpScaler::Scale(const std::uint32_t* screen, int from, int to, ColumnSpan part,
                        const PictureTarget& target) const {
  for (int y = from; y <= to; ++y) {
    const Tap& row = rows_[y];
    const std::uint32_t* top = screen + row.first * ScreenWidth;
    const std::uint32_t* bottom = screen + row.second * ScreenWidth;
    std::uint32_t* out = target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch;
    // Enlarged to a whole multiple, a screen row fills several output rows
    // that blend nothing: each one after the first is a copy of the one above.
    if (y > from && SameTap(row, rows_[y - 1])) {
      std::memcpy(out + part.left, out - target.pitch + part.left,
                  static_cast<std::size_t>(part.right - part.left + 1) * sizeof(std::uint32_t));
      continue;
    }
    for (int x = part.left; x <= part.right; ++x) {
      const Tap& column = columns_[x];
      std::uint32_t upper = Blend(top[column.first], top[column.second], column.weight);
      if (row.weight == 0) {
        out[x] = target.alpha | upper;
        continue;
      }
      std::uint32_t lower = Blend(bottom[column.first], bottom[column.second], column.weight);
      out[x] = target.alpha | Blend(upper, lower, row.weight);
    }
  }
}

}  // namespace sdl_backend
