// Compressed full-screen pictures: the decoder, and the Guide's separate
// read and show steps. The story's LoadPicture is in story_loaders.cpp.
#include "pictures.h"

#include <cstring>

#include "files.h"
#include "screen.h"

namespace {

constexpr int PictureRecords = ScreenImageBytes / RecordBytes;

// Writes count copies of value from out on, as far as the picture reaches.
void FillOutput(int out, int count, std::uint8_t value) {
  if (count > ScreenImageBytes - out) count = ScreenImageBytes - out;
  std::memset(PictureBuffer.bytes + out, value, static_cast<size_t>(count));
}

}  // namespace

// Operations: op / 64 gives the kind, op % 64 a count n.
//   run       op v          n + 1 copies of v
//   pair run  op a b        a b written n + 1 times, but the output moves on
//                           by only 2n + 1: the final b stays until the next
//                           operation overwrites it. The pictures rely on it.
//   long run  op lo v       n * 256 + lo + 1 copies of v
//   literal   op, n bytes   the n bytes
// Decoding ends once the output reaches 16,383. A damaged file cannot take
// the decoder outside either buffer: an operation whose bytes run past the
// data read ends the decoding (a literal after copying what there is), and
// output past the end of the picture is dropped.
void DecodePicture() {
  const std::uint8_t* data = LoadBuffer.bytes;
  int end = LoadBufferBytes < 0 ? 0 : LoadBufferBytes;
  if (end > ScreenImageBytes) end = ScreenImageBytes;
  std::uint8_t* picture = PictureBuffer.bytes;
  int in = 0;
  int out = 0;
  while (out < ScreenImageBytes - 1 && in < end) {
    int op = data[in];
    int n = op % 64;
    if (op < 128 && in + 1 >= end) return;
    if (op >= 64 && op < 192 && in + 2 >= end) return;
    if (op < 64) {
      FillOutput(out, n + 1, data[in + 1]);
      in += 2;
      out += n + 1;
    } else if (op < 128) {
      std::uint8_t a = data[in + 1];
      std::uint8_t b = data[in + 2];
      in += 3;
      for (int i = 0; i <= n && out + 2 * i < ScreenImageBytes; ++i) {
        picture[out + 2 * i] = a;
        if (out + 2 * i + 1 < ScreenImageBytes) picture[out + 2 * i + 1] = b;
      }
      out += 2 * n + 1;
    } else if (op < 192) {
      int m = n * 256 + data[in + 1];
      FillOutput(out, m + 1, data[in + 2]);
      in += 3;
      out += m + 1;
    } else {
      in += 1;
      int count = n;
      if (count > end - in) count = end - in;
      if (count > ScreenImageBytes - out) count = ScreenImageBytes - out;
      std::memcpy(picture + out, data + in, static_cast<size_t>(count));
      if (in + n > end) return;
      in += n;
      out += n;
    }
  }
}

#if RUNTIME_GUIDE
void ReadPictureFile(std::string_view name) {
  // A missing file is the fatal "Runtime error 2"; a short one is no error.
  LoadBufferBytes = ReadRecordsOrFail(name, LoadBuffer.bytes, PictureRecords, 0);
}

void ShowPicture() {
  RestoreScreen(PictureBuffer);
}
#endif
