// The compressed picture format: the decoder on hand-made streams, and the
// encoder's streams checked for exactness and against an exhaustive search
// for the shortest stream.
#include "cbf_codec.h"

#include <gtest/gtest.h>

#include <map>
#include <queue>
#include <random>
#include <set>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t Fill = 0xEE;  // what the picture buffer held before

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

struct DecodeCase {
  const char* what;
  Bytes file;
  Bytes expectedStart;  // the first bytes of the picture; the rest stays Fill
  std::size_t bytesUsed;
};

TEST(CbfDecode, HandMadeStreams) {
  const DecodeCase cases[] = {
      {"run", {0x03, 0xAA}, {0xAA, 0xAA, 0xAA, 0xAA}, 2},
      {"literal", {0xC3, 0x01, 0x02, 0x03}, {0x01, 0x02, 0x03}, 4},
      {"empty literal writes nothing", {0xC0}, {}, 1},
      {"pair run's stray b is overwritten by the next run",
       {0x41, 0x11, 0x22, 0x00, 0x33},
       {0x11, 0x22, 0x11, 0x33},
       5},
      {"an empty literal leaves the stray b for the next run",
       {0x41, 0x11, 0x22, 0xC0, 0x00, 0x33},
       {0x11, 0x22, 0x11, 0x33},
       6},
      {"pair run left last keeps its stray b",
       {0x42, 0x11, 0x22},
       {0x11, 0x22, 0x11, 0x22, 0x11, 0x22},
       3},
      {"long run", {0x81, 0x02, 0x07, 0xC1, 0x09}, Concat({Bytes(259, 0x07), {0x09}}), 5},
      {"an operation cut short by the end of the data is not done",
       {0x01, 0x05, 0x02},
       {0x05, 0x05},
       2},
      {"a literal cut short copies what there is", {0xC5, 0x01, 0x02}, {0x01, 0x02}, 3},
  };
  for (const DecodeCase& c : cases) {
    const cbf::Decoded decoded = cbf::Decode(c.file, cbf::PictureBytes, Fill);
    Bytes expected = c.expectedStart;
    expected.resize(cbf::PictureBytes, Fill);
    EXPECT_EQ(decoded.picture, expected) << c.what;
    EXPECT_EQ(decoded.bytesUsed, c.bytesUsed) << c.what;
    EXPECT_FALSE(decoded.complete) << c.what;
  }
}

TEST(CbfDecode, StopsAtTheLastByteOfThePicture) {
  // One long run of 16,384 zero bytes is a whole black screen.
  cbf::Decoded black = cbf::Decode({0xBF, 0xFF, 0x00, 0x01, 0x44}, cbf::PictureBytes, Fill);
  EXPECT_EQ(black.picture, Bytes(cbf::PictureBytes, 0x00));
  EXPECT_TRUE(black.complete);
  EXPECT_EQ(black.bytesUsed, 3u);

  // A run that ends with the output at 16,383 stops the decoding there and
  // leaves the last byte as it was; what follows is not read.
  cbf::Decoded runEnd = cbf::Decode({0xBF, 0xFE, 0x00, 0x00, 0x44}, cbf::PictureBytes, Fill);
  EXPECT_TRUE(runEnd.complete);
  EXPECT_EQ(runEnd.picture.back(), Fill);
  EXPECT_EQ(runEnd.bytesUsed, 3u);

  // A pair run ending there writes its stray b into the last byte.
  cbf::Decoded pairEnd = cbf::Decode({0xBF, 0xFD, 0x00, 0x40, 0x11, 0x22}, cbf::PictureBytes, Fill);
  EXPECT_TRUE(pairEnd.complete);
  EXPECT_EQ(pairEnd.picture[16382], 0x11);
  EXPECT_EQ(pairEnd.picture[16383], 0x22);
  EXPECT_FALSE(pairEnd.overran);
}

TEST(CbfDecode, DamagedStreamsStayInsideBothBuffers) {
  // Output past the end of the picture is dropped and reported.
  cbf::Decoded overrun = cbf::Decode({0xBF, 0xF0, 0x00, 0x0F, 0x01}, cbf::PictureBytes, Fill);
  EXPECT_TRUE(overrun.complete);
  EXPECT_TRUE(overrun.overran);
  EXPECT_EQ(overrun.picture.size(), static_cast<std::size_t>(cbf::PictureBytes));
  EXPECT_EQ(overrun.picture.back(), 0x01);

  // Only the first 16,384 bytes of a file are read: empty literals up to
  // there, then a long run that would have filled the screen.
  Bytes longFile(cbf::MaxFileBytes + 3, 0xC0);
  longFile[cbf::MaxFileBytes] = 0xBF;
  longFile[cbf::MaxFileBytes + 1] = 0xFF;
  longFile[cbf::MaxFileBytes + 2] = 0x00;
  cbf::Decoded cut = cbf::Decode(longFile, cbf::PictureBytes, Fill);
  EXPECT_FALSE(cut.complete);
  EXPECT_EQ(cut.bytesUsed, static_cast<std::size_t>(cbf::MaxFileBytes));
  EXPECT_EQ(cut.picture, Bytes(cbf::PictureBytes, Fill));
}

// Decodes with two different earlier buffer contents: an exact stream gives
// the picture whatever the buffer held.
void ExpectDecodesExactly(const Bytes& file, const Bytes& picture) {
  const int size = static_cast<int>(picture.size());
  for (std::uint8_t fill : {std::uint8_t{0x00}, std::uint8_t{0xFF}, Fill}) {
    const cbf::Decoded decoded = cbf::Decode(file, size, fill);
    ASSERT_EQ(decoded.picture, picture) << "with the buffer filled with " << int(fill);
    EXPECT_TRUE(decoded.complete);
    EXPECT_FALSE(decoded.overran);
    EXPECT_EQ(decoded.bytesUsed, file.size()) << "the stream has bytes the decoder never reads";
  }
}

// The shortest stream, found without the encoder's reasoning: a cheapest-
// first search over whole streams, each judged by decoding it. From every
// stream it tries every operation whose operand bytes are values of the
// picture (including the empty literal). A stream whose output so far does
// not match the picture is dropped: the decoder never writes behind its
// output position.
std::size_t ShortestStreamBySearch(const Bytes& picture) {
  const int size = static_cast<int>(picture.size());
  std::set<std::uint8_t> valueSet(picture.begin(), picture.end());
  const Bytes values(valueSet.begin(), valueSet.end());
  using Entry = std::pair<std::size_t, Bytes>;
  auto longer = [](const Entry& a, const Entry& b) { return a.first > b.first; };
  std::priority_queue<Entry, std::vector<Entry>, decltype(longer)> open(longer);
  std::set<std::pair<int, Bytes>> seen;
  open.push({0, {}});
  while (!open.empty()) {
    const Bytes file = open.top().second;
    open.pop();
    const cbf::Decoded decoded = cbf::Decode(file, size, Fill);
    if (decoded.overran || decoded.bytesUsed != file.size()) continue;
    if (decoded.complete) {
      if (decoded.picture == picture) return file.size();
      continue;
    }
    const int out = decoded.outputPosition;
    if (!std::equal(picture.begin(), picture.begin() + out, decoded.picture.begin())) continue;
    if (!seen.insert({out, decoded.picture}).second) continue;
    auto push = [&](Bytes op) {
      Bytes next = file;
      next.insert(next.end(), op.begin(), op.end());
      open.push({next.size(), next});
    };
    for (std::uint8_t v : values) {
      for (int n = 0; n < 64 && n < size; ++n) push({static_cast<std::uint8_t>(n), v});
      for (int m = 0; m < size; ++m) {
        push({static_cast<std::uint8_t>(0x80 | (m >> 8)), static_cast<std::uint8_t>(m & 0xFF), v});
      }
      for (std::uint8_t b : values) {
        for (int n = 0; n < 64 && 2 * n < size; ++n)
          push({static_cast<std::uint8_t>(0x40 + n), v, b});
      }
    }
    for (int n = 0; n < 64 && out + n <= size; ++n) {
      Bytes literal = {static_cast<std::uint8_t>(0xC0 + n)};
      literal.insert(literal.end(), picture.begin() + out, picture.begin() + out + n);
      push(literal);
    }
  }
  ADD_FAILURE() << "no stream decodes to the picture";
  return 0;
}

TEST(CbfEncode, ShortestStreamOnSmallPictures) {
  std::vector<Bytes> pictures = {
      {0x11, 0x22},
      {0x11, 0x11},
      {0x11, 0x22, 0x11},
      {0x11, 0x22, 0x11, 0x22},        // a pair run's stray b can be the last byte
      {0x11, 0x22, 0x11, 0x22, 0x11},  // ... but here it would be wrong
      {0x00, 0x11, 0x22, 0x11, 0x22, 0x11, 0x22, 0x33},
      {0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0xAA},
      {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x00, 0x00, 0x00},
  };
  std::mt19937 random(1850);
  for (int length = 2; length <= 11; ++length) {
    for (int alphabet : {2, 3}) {
      for (int trial = 0; trial < 6; ++trial) {
        Bytes picture(length);
        // Short stretches of one value, so that runs and pair runs compete.
        for (int i = 0; i < length; ++i) {
          picture[i] = (i > 0 && random() % 3 == 0) ? picture[i - 1]
                       : (i > 1 && random() % 3 == 0)
                           ? picture[i - 2]
                           : static_cast<std::uint8_t>(random() % alphabet);
        }
        pictures.push_back(picture);
      }
    }
  }
  for (const Bytes& picture : pictures) {
    const Bytes file = cbf::Encode(picture);
    SCOPED_TRACE(::testing::PrintToString(picture));
    ExpectDecodesExactly(file, picture);
    EXPECT_EQ(file.size(), ShortestStreamBySearch(picture));
  }
}

TEST(CbfEncode, ShortestStreamWhereLongRunsCount) {
  // Stretches of more than 64 equal bytes, where one long run (3 bytes)
  // beats two runs (4 bytes), and where it does not.
  const std::vector<Bytes> pictures = {
      Bytes(65, 0x00),
      Bytes(128, 0x00),
      Concat({Bytes(70, 0x00), {0x55}, Bytes(66, 0xAA)}),
      Concat({{0x55, 0xAA}, Bytes(129, 0x00), {0x55, 0xAA, 0x55}}),
  };
  for (const Bytes& picture : pictures) {
    const Bytes file = cbf::Encode(picture);
    SCOPED_TRACE(::testing::PrintToString(picture.size()));
    ExpectDecodesExactly(file, picture);
    EXPECT_EQ(file.size(), ShortestStreamBySearch(picture));
  }
}

TEST(CbfEncode, WholeScreens) {
  EXPECT_EQ(cbf::Encode(Bytes(cbf::PictureBytes, 0x00)), (Bytes{0xBF, 0xFF, 0x00}));

  // A busy screen: stripes, checks, noise and flat areas.
  Bytes screen(cbf::PictureBytes);
  std::mt19937 random(42);
  for (int i = 0; i < cbf::PictureBytes; ++i) {
    const int band = (i / 640) % 4;
    screen[i] = band == 0   ? 0x55
                : band == 1 ? (i % 2 ? 0x33 : 0xCC)
                : band == 2 ? static_cast<std::uint8_t>(random())
                            : static_cast<std::uint8_t>(i / 97);
  }
  ExpectDecodesExactly(cbf::Encode(screen), screen);
}

}  // namespace
