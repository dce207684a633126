// Arbitrary bytes as a compressed picture (.cbf), through both decoders: the
// programs' DecodePicture over LoadBuffer (LoadBufferBytes of it) and the
// tools' cbf::Decode. Neither may read or write outside its buffers (ASan),
// both must give the same picture, and the tools' encoder must give a
// picture back in a stream no longer than one that wrote exactly it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "cbf_codec.h"
#include "pictures.h"
#include "screen.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "fuzz: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> file(data, data + size);

  // The programs read at most one screen's worth of a picture file.
  std::size_t loaded = size < ScreenImageBytes ? size : ScreenImageBytes;
  std::memset(&LoadBuffer, 0xA5, sizeof LoadBuffer);
  std::memcpy(LoadBuffer.bytes, data, loaded);
  LoadBufferBytes = static_cast<int>(loaded);
  std::memset(&PictureBuffer, 0, sizeof PictureBuffer);
  DecodePicture();

  cbf::Decoded decoded = cbf::Decode(file);
  if (decoded.picture.size() != ScreenImageBytes) Fail("the tools' picture is not a screen");
  if (decoded.bytesUsed > loaded) Fail("the tools' decoder used more bytes than it read");
  if (std::memcmp(decoded.picture.data(), PictureBuffer.bytes, ScreenImageBytes) != 0) {
    Fail("the two decoders disagree");
  }

  // The encoder on a part of a screen (an optimal parse over a whole one is
  // too slow for a fuzzer's pace): what it writes decodes to the picture, and
  // a stream that wrote every byte of the picture and nothing past it is one
  // the encoder could have chosen, so its own is no longer.
  constexpr int Part = 700;
  cbf::Decoded part = cbf::Decode(file, Part);
  std::vector<std::uint8_t> encoded = cbf::Encode(part.picture);
  cbf::Decoded again = cbf::Decode(encoded, Part);
  if (again.picture != part.picture || !again.complete || again.overran ||
      again.bytesUsed != encoded.size()) {
    Fail("the encoder's stream does not decode to its picture");
  }
  if (part.outputPosition == Part && !part.overran && encoded.size() > part.bytesUsed) {
    Fail("the encoder's stream is longer than the input's");
  }
  return 0;
}
