// Where the gamepad's row of letters goes in the window: a strip of its own
// under the picture (its pixels are drawn by letter_row.cpp).
#include <algorithm>

#include "host_common.h"
#include "sdl_picture.h"

namespace sdl_backend {

SDL_Rect LetterRowPlace(int outWidth, int outHeight) {
  int stripHeight = outHeight / LetterRowShare;
  // The strip's picture keeps the screen's pixel shape: 320 x 12 pixels a
  // pixel 1.2 times as tall as wide, as large as the strip allows.
  int width = std::min(outWidth, stripHeight * ScreenWidth * 10 / (LetterRowHeight * 12));
  int height = width * LetterRowHeight * 12 / (ScreenWidth * 10);
  return {(outWidth - width) / 2, outHeight - stripHeight + (stripHeight - height) / 2, width,
          height};
}

int PictureHeightBesideLetterRow(int outHeight) {
  return outHeight - outHeight / LetterRowShare;
}

}  // namespace sdl_backend
