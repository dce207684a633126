// The run time's pseudo-random generator: a 32-bit linear congruential
// generator, and Random(n) as the high half of seed x n.
#include "platform.h"

namespace {
std::uint32_t RandSeed = 0;
}

void HostSetRandomSeed(std::uint32_t seed) {
  RandSeed = seed;
}

int HostRandom(int n) {
  RandSeed = RandSeed * 134775813u + 1u;
  if (n <= 0) return 0;
  return static_cast<int>((static_cast<std::uint64_t>(RandSeed) * static_cast<std::uint32_t>(n)) >>
                          32);
}
