// Sprite image files: image blocks put from LoadBuffer.
#include "sprites.h"

#include "graphics.h"
#include "screen.h"

#if RUNTIME_STORY
// A sprite file shorter than the part used is not detected: the image is
// then taken from what LoadBuffer held before, never from beyond it.
void PutLoadedImage(int x, int y, int offset, int mode) {
  if (offset < 0 || offset >= ScreenImageBytes) return;
  PutImage(x, y, LoadBuffer.bytes + offset, ScreenImageBytes - offset,
           mode == XorPut ? XorPut : CopyPut);
}
#endif
