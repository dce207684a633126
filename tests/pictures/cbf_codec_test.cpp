// The picture encoder: what it writes decodes to the screen, and it takes
// the shortest form on screens whose shortest form is known.
#include "cbf_codec.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using Bytes = std::vector<std::uint8_t>;

void ExpectShownBytesEqual(const Bytes& expected, const Bytes& actual) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    if (picture::IsUnshownByte(static_cast<int>(i))) continue;
    ASSERT_EQ(actual[i], expected[i]) << "at byte " << i;
  }
}

TEST(CbfEncoder, ShortestFormsOfKnownScreens) {
  struct Case {
    const char* name;
    Bytes screen;
    size_t shortest;
  };
  Bytes black(16384, 0);
  Bytes oneByte = black;
  oneByte[0] = 0xC0;
  Bytes pairs = black;
  for (int i = 0; i < 127; ++i) pairs[i] = (i % 2 == 0) ? 0x11 : 0x22;
  Bytes tails(16384, 0x55);  // only the unshown tails differ from the rest
  for (int i = 8000; i < 8192; ++i) tails[i] = 0x00;
  for (int i = 16192; i < 16384; ++i) tails[i] = 0xAA;
  const Case cases[] = {
      {"black screen: one long run", black, 3},
      {"one byte, then black: a run and a long run", oneByte, 5},
      {"a pair run whose stray byte the next run covers", pairs, 6},
      {"unshown tails may decode to anything", tails, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes encoded = picture::EncodeCbf(c.screen.data());
    EXPECT_EQ(encoded.size(), c.shortest);
    ExpectShownBytesEqual(c.screen, picture::DecodeCbf(encoded));
  }
}

TEST(CbfEncoder, RoundTripsMixedScreens) {
  std::mt19937 random(7);
  for (int kind = 0; kind < 3; ++kind) {
    Bytes screen(16384);
    for (int i = 0; i < 16384; ++i) {
      switch (kind) {
        case 0:
          screen[i] = static_cast<std::uint8_t>(random());
          break;  // noise
        case 1:
          screen[i] = (i / 97) % 2 ? 0x55 : static_cast<std::uint8_t>(i % 3);
          break;  // runs and pairs
        case 2:
          screen[i] = (random() % 5 == 0) ? 0xFF : ((i % 2) ? 0x33 : 0xCC);
          break;  // broken pairs
      }
    }
    SCOPED_TRACE(kind);
    Bytes encoded = picture::EncodeCbf(screen.data());
    ExpectShownBytesEqual(screen, picture::DecodeCbf(encoded));
    // Noise cannot beat literals: 64 bytes of operation for 63 of screen.
    if (kind == 0) {
      EXPECT_LE(encoded.size(), 16383u + 16383u / 63 + 1);
    }
  }
}

TEST(CbfDecoder, PairRunAdvancesOneShort) {
  // 0x41 0x11 0x22 writes 11 22 11 22 but moves on by three; the run after
  // it overwrites the last 22.
  Bytes data = {0x41, 0x11, 0x22, 0xC0, 0x00, 0x33, 0xBF, 0xFB, 0x00};
  Bytes screen = picture::DecodeCbf(data);
  EXPECT_EQ((Bytes{screen[0], screen[1], screen[2], screen[3]}), (Bytes{0x11, 0x22, 0x11, 0x33}));
}

TEST(CbfDecoder, RefusesDamagedStreams) {
  EXPECT_THROW(picture::DecodeCbf({0x00, 0x00}), std::runtime_error);  // ends early
  EXPECT_THROW(picture::DecodeCbf({0x01, 0x00, 0xBF, 0xFF, 0x00}),
               std::runtime_error);  // past the end
}

}  // namespace
