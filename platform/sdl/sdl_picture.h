// The window's picture as arithmetic, without SDL's devices: the video memory
// as pixels in the four colours of palette 1, the rows that changed, the 4:3
// layout in the window, and the sharp scaling done on the CPU.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "host_common.h"
#include "platform.h"

namespace sdl_backend {

// The picture's shape on the monitor: 320 x 200 pixels filled a 4:3 screen,
// so a pixel is 1.2 times as tall as it is wide.
constexpr int AspectWidth = 320;
constexpr int AspectHeight = 240;

// Where the picture goes in the window's output pixels, and how many times the
// 320 x 200 screen is enlarged (nearest neighbour) before it is smoothed into
// that rectangle.
struct ScaleLayout {
  SDL_Rect dest;
  int upscaleX;
  int upscaleY;
};

// The layout for an output of outWidth x outHeight pixels: the largest 4:3
// rectangle that fits, centred (letterboxed), or with integerScaling the
// largest whole multiple of 320 x 240 that fits (the plain fit when not even
// one does). The upscale factors are the next whole multiples of 320 and 200
// that cover the rectangle, kept within maxTexture pixels a side.
ScaleLayout ComputeScaleLayout(int outWidth, int outHeight, bool integerScaling, int maxTexture);

// The gamepad's row of letters (DrawLetterRow), shown while the program
// asks for typed text and a pad is in use, in the bottom LetterRowShare-th
// of the window, the picture laid out in the rest (sdl_letter_row.cpp).
constexpr int LetterRowShare = 10;
// Where the strip goes in an output of outWidth x outHeight pixels, and the
// height left for the picture above it.
SDL_Rect LetterRowPlace(int outWidth, int outHeight);
int PictureHeightBesideLetterRow(int outHeight);

// The screen pixel (0..319, 0..199) shown at the output pixel (outX, outY)
// of the layout; false where the output pixel is outside the picture.
bool PicturePointAt(const ScaleLayout& layout, int outX, int outY, int& x, int& y);

// The whole scale of 320 x 240 that a new window gets: the largest that fits
// the usable part of the display, leaving room for the window's frame; 1 at
// the least.
int DefaultWindowScale(int usableWidth, int usableHeight);

// Converts the CGA video memory (both banks) into 320 x 200 pixels in
// ARGB8888, row by row, in the palette's colours.
void ConvertScreen(const std::uint8_t* video, std::uint32_t* pixels);
// The same for the screen rows first..last only (pixels is the whole screen).
void ConvertRows(const std::uint8_t* video, std::uint32_t* pixels, int first, int last);

// The screen rows (0..199) in which two screens differ, first > last when
// none; a band of them.
struct RowBand {
  int first;
  int last;
};

// Screen columns (0..319) left..right, left > right when none.
struct ColumnSpan {
  int left;
  int right;
};
constexpr ColumnSpan AllColumns{0, ScreenWidth - 1};

// The rows in which two screens differ, as separate bands, so that two small
// changes far apart (a walking figure and a twinkling star) are redrawn as
// two strips rather than as all the rows between them. Changes at most
// MergeGapRows rows apart are one band; the last of MaxChangedBands bands
// reaches on to the last change. No band when the screens are the same.
// Each band also has the columns its changes span (whole bytes: four pixels
// each), so that a small change is sent as a small rectangle.
constexpr int MaxChangedBands = 8;
constexpr int MergeGapRows = 8;
struct ChangedBands {
  int count = 0;
  RowBand band[MaxChangedBands];
  ColumnSpan columns[MaxChangedBands];
};
ChangedBands FindChangedBands(const std::uint8_t* before, const std::uint8_t* after);

// The same sharp picture computed on the CPU, for renderers without a GPU:
// each output pixel blends the screen pixels around it in the enlarged
// picture (at most two by two), as the GPU's smoothing does. Rows are
// computed on their own, so that a change redoes only the rows showing it.
// Where a picture is computed: its top left pixel, the pixels from the start
// of one row to the next, and the top byte of every pixel (the alpha of
// ARGB8888; 0 for pixels without alpha, as an XRGB window surface's).
struct PictureTarget {
  std::uint32_t* pixels;
  int pitch;
  std::uint32_t alpha = 0xFF000000u;
};

class SharpScaler {
 public:
  // A picture of width x height output pixels, from the screen enlarged
  // upscaleX x upscaleY times.
  void Resize(int width, int height, int upscaleX, int upscaleY);
  // The output rows showing any of the screen rows first..last.
  RowBand RowsShowing(int first, int last) const;
  // The output columns showing any of the screen columns.
  ColumnSpan ColumnsShowing(ColumnSpan screen) const;
  // Computes the output rows from..to of the screen's 320 x 200 pixels into
  // picture (width pixels a row, the whole picture); within them only the
  // output columns `part` when given.
  void Scale(const std::uint32_t* screen, int from, int to, std::uint32_t* picture) const;
  void Scale(const std::uint32_t* screen, int from, int to, ColumnSpan part,
             std::uint32_t* picture) const;
  // The same into any target, such as a window's own surface.
  void Scale(const std::uint32_t* screen, int from, int to, ColumnSpan part,
             const PictureTarget& target) const;

  // An output column or row between two screen ones, `weight` 256ths of the
  // way from the first to the second.
  struct Tap {
    int first;
    int second;
    int weight;
  };

 private:
  std::vector<Tap> columns_;
  std::vector<Tap> rows_;
};

}  // namespace sdl_backend
