// The four fixed forest layouts: 4 rows x 8 columns of 40 x 40 cells, each
// open (0) or holding a tree of kind 1..3.
#pragma once

#include <cstdint>

constexpr int ForestRows = 4;
constexpr int ForestColumns = 8;
constexpr int ForestLayoutCount = 4;

struct ForestLayout {
  std::uint8_t cells[ForestRows][ForestColumns];
};

constexpr ForestLayout ForestLayouts[ForestLayoutCount] = {
    {{{0, 0, 0, 1, 0, 0, 0, 0},
      {0, 2, 0, 0, 0, 2, 0, 0},
      {0, 0, 0, 3, 0, 0, 0, 3},
      {0, 3, 0, 0, 0, 0, 0, 0}}},
    {{{0, 3, 0, 0, 0, 1, 0, 0},
      {2, 0, 0, 3, 0, 0, 0, 3},
      {0, 1, 0, 0, 0, 0, 0, 0},
      {0, 0, 0, 0, 0, 0, 0, 0}}},
    {{{0, 0, 0, 0, 0, 0, 3, 0},
      {0, 0, 0, 3, 0, 0, 0, 0},
      {0, 0, 0, 0, 0, 2, 0, 0},
      {0, 0, 2, 0, 0, 2, 0, 0}}},
    {{{0, 3, 0, 0, 0, 0, 0, 0},
      {0, 0, 0, 0, 0, 3, 0, 0},
      {2, 0, 0, 1, 0, 0, 0, 2},
      {0, 0, 0, 0, 2, 0, 0, 2}}},
};
