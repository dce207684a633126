// The picture decoder: each kind of operation, the pair run's short advance,
// the last byte of the picture, and damaged data.
#include "pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "screen.h"

namespace {

constexpr std::uint8_t Untouched = 0x5A;

using Bytes = std::vector<std::uint8_t>;

// Decodes `data` (as if read from a file of that length) into a picture
// buffer prefilled with Untouched; bytes of LoadBuffer after the data hold
// `beyond`, which a correct decoder never reads.
void Decode(const Bytes& data, std::uint8_t beyond = 0x00) {
  std::memset(LoadBuffer.bytes, beyond, ScreenImageBytes);
  std::copy(data.begin(), data.end(), LoadBuffer.bytes);
  LoadBufferBytes = static_cast<int>(data.size());
  std::memset(PictureBuffer.bytes, Untouched, ScreenImageBytes);
  DecodePicture();
}

Bytes Output(int count) {
  return Bytes(PictureBuffer.bytes, PictureBuffer.bytes + count);
}

int UntouchedFrom(int start) {
  int i = start;
  while (i < ScreenImageBytes && PictureBuffer.bytes[i] == Untouched) ++i;
  return i;
}

}  // namespace

TEST(DecodePicture, OneLongRunMakesABlackScreen) {
  Decode({0xBF, 0xFF, 0x00});
  EXPECT_TRUE(std::all_of(std::begin(PictureBuffer.bytes), std::end(PictureBuffer.bytes),
                          [](std::uint8_t b) { return b == 0; }));
}

TEST(DecodePicture, OperationsAtTheStartOfThePicture) {
  struct Case {
    const char* name;
    Bytes data;
    Bytes output;
  } cases[] = {
      {"run", {0x03, 0xAA}, {0xAA, 0xAA, 0xAA, 0xAA}},
      {"literal", {0xC3, 0x01, 0x02, 0x03}, {0x01, 0x02, 0x03}},
      {"empty literal takes one byte", {0xC0, 0x01, 0x07}, {0x07, 0x07}},
      {"long run", {0x80, 0x02, 0x0F}, {0x0F, 0x0F, 0x0F}},
      {"pair run's b overwritten by a run",
       {0x41, 0x11, 0x22, 0x00, 0x33},
       {0x11, 0x22, 0x11, 0x33}},
      {"empty literal leaves the stray b",
       {0x41, 0x11, 0x22, 0xC0, 0x00, 0x33},
       {0x11, 0x22, 0x11, 0x33}},
      {"empty literal at the end of the data keeps the stray b",
       {0x41, 0x11, 0x22, 0xC0},
       {0x11, 0x22, 0x11, 0x22}},
      {"literal after a pair run",
       {0x42, 0x11, 0x22, 0xC2, 0x44, 0x55},
       {0x11, 0x22, 0x11, 0x22, 0x11, 0x44, 0x55}},
      {"pair run with n = 0", {0x40, 0x66, 0x77, 0x01, 0x88}, {0x66, 0x88, 0x88}},
      {"stray b kept at the end of the data", {0x40, 0x66, 0x77}, {0x66, 0x77, Untouched}},
  };
  for (const Case& c : cases) {
    Decode(c.data);
    EXPECT_EQ(Output(static_cast<int>(c.output.size())), c.output) << c.name;
    int written = static_cast<int>(c.output.size());
    if (c.output.back() == Untouched) --written;
    EXPECT_EQ(UntouchedFrom(written), ScreenImageBytes) << c.name << ": wrote past its output";
  }
}

TEST(DecodePicture, PairRunsAdvanceByTwoNPlusOne) {
  // Three pair runs of n = 2 (a b a b a b) each move on by 5, so each one's
  // last b is overwritten by the next run's first a.
  Decode({0x42, 1, 2, 0x42, 3, 4, 0x42, 5, 6});
  EXPECT_EQ(Output(17), (Bytes{1, 2, 1, 2, 1, 3, 4, 3, 4, 3, 5, 6, 5, 6, 5, 6, Untouched}));
}

TEST(DecodePicture, TheLastByteOfThePicture) {
  // 16,382 bytes by a long run put the output at 16,382; one more byte ends
  // decoding at 16,383, which leaves the final byte (in the unshown tail) as
  // it was, unless a pair run's stray b lands there.
  const Bytes to16382 = {0xBF, 0xFD, 0x00};
  struct Case {
    const char* name;
    Bytes last;
    std::uint8_t byte16382, byte16383;
  } cases[] = {
      {"run", {0x00, 0x11}, 0x11, Untouched},
      {"literal", {0xC1, 0x22}, 0x22, Untouched},
      {"pair run", {0x40, 0x33, 0x44}, 0x33, 0x44},
      {"nothing after 16,383", {0x00, 0x11, 0x00, 0x99}, 0x11, Untouched},
  };
  for (const Case& c : cases) {
    Bytes data = to16382;
    data.insert(data.end(), c.last.begin(), c.last.end());
    Decode(data);
    EXPECT_EQ(PictureBuffer.bytes[16381], 0x00) << c.name;
    EXPECT_EQ(PictureBuffer.bytes[16382], c.byte16382) << c.name;
    EXPECT_EQ(PictureBuffer.bytes[16383], c.byte16383) << c.name;
  }
}

TEST(DecodePicture, DamagedDataEndsDecodingInsideBothBuffers) {
  struct Case {
    const char* name;
    Bytes data;
    Bytes output;  // then Untouched to the end
  } cases[] = {
      {"no data", {}, {}},
      {"run without its value", {0x01, 0x05, 0x03}, {0x05, 0x05}},
      {"pair run cut short", {0x00, 0x09, 0x41, 0x11}, {0x09}},
      {"long run cut short", {0x00, 0x09, 0x80, 0x03}, {0x09}},
      {"literal cut short copies what there is", {0xC5, 0x01, 0x02}, {0x01, 0x02}},
  };
  for (const Case& c : cases) {
    // What lies in LoadBuffer after the data is a long run of 0x80 that a
    // decoder reading past the data would write.
    Decode(c.data, 0x80);
    EXPECT_EQ(Output(static_cast<int>(c.output.size())), c.output) << c.name;
    EXPECT_EQ(UntouchedFrom(static_cast<int>(c.output.size())), ScreenImageBytes) << c.name;
  }
}

TEST(DecodePicture, OutputPastThePictureIsDropped) {
  // Each of these would write beyond the 16,384 bytes: the picture is filled
  // to its end and decoding stops.
  const Bytes cases[] = {
      {0x00, 0x01, 0xBF, 0xFF, 0x02},                    // long run from 1
      {0xBF, 0xFA, 0x00, 0x7F, 0x03, 0x04},              // pair run of 128 bytes from 16,379
      {0xBF, 0xFA, 0x00, 0xFF, 1, 2, 3, 4, 5, 6, 7, 8},  // literal of 63 bytes
      {0xBF, 0xFA, 0x00, 0x3F, 0x05},                    // run of 64 bytes
  };
  for (const Bytes& data : cases) {
    Decode(data);
    EXPECT_NE(PictureBuffer.bytes[16383], Untouched);
  }
}

TEST(DecodePicture, AFileLongerThanThePictureIsReadOnlyAsFarAsNeeded) {
  Bytes data = {0xBF, 0xFF, 0x07};
  data.resize(ScreenImageBytes, 0xC1);
  Decode(data);
  EXPECT_EQ(PictureBuffer.bytes[0], 0x07);
  EXPECT_EQ(PictureBuffer.bytes[16383], 0x07);
}
