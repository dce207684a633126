// Sprite image files: image blocks put from LoadBuffer.
#include "sprites.h"

#include "graphics.h"
#include "screen.h"

#if RUNTIME_STORY
// The block is read no further than the end of LoadBuffer.
void PutLoadedImage(int x, int y, int offset, int mode) {
  if (offset < 0 || offset >= ScreenImageBytes) return;
  PutImage(x, y, LoadBuffer.bytes + offset, ScreenImageBytes - offset,
           mode == XorPut ? XorPut : CopyPut);
}
#endif
