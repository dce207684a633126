// The ten rays of a twinkling star in its 12 x 12 box: shared by the menus'
// star and the forest's North Star.
#pragma once

#include <cstdint>

constexpr int StarRayCount = 10;

// Ray end points relative to the box's top-left corner, the oldest first;
// every ray starts at the box centre (bx + 6, by + 6).
struct StarRays {
  int bx;
  int by;
  std::int8_t dx[StarRayCount];
  std::int8_t dy[StarRayCount];
};

// Draws the oldest ray in colour 0 (erasing it) and drops it.
void EraseOldestRay(StarRays& rays);
// Gives the newest end point random dx then dy (0..11) and draws its ray in a
// random colour 1..3.
void DrawNewestRay(StarRays& rays);
// Twinkles in steps of 30 ms (the oldest ray erased, a new one drawn), one
// step at least, then looks for a key; returns once one waits (it is left
// waiting).
void TwinkleUntilKey(StarRays& rays);
