#pragma once
// The ground of every level, relative to the level's start (x across, z ahead), with its top at
// y = 0: the start area, the path and the arena floor. The gameplay builder lays it; the live
// demo's bot walks it. The path is narrow: stepping off its side is a fall. The arena floor
// reaches 4 m past the arena zone on either side, so that walking out of the zone sideways
// (`arena.exit`) is no fall.

#include "engine/math.h"

namespace scenes {

struct GroundSlab {
  const char* name;
  engine::Vec3 min, max;
};
inline constexpr GroundSlab kGround[] = {
    {"Start", {-10.0f, -1.0f, -6.0f}, {10.0f, 0.0f, 9.0f}},
    {"Path", {-2.5f, -1.0f, 9.0f}, {2.5f, 0.0f, 30.0f}},
    {"ArenaFloor", {-14.0f, -1.0f, 30.0f}, {14.0f, 0.0f, 50.0f}},
};
// Level 1's start area, the training ground, reaches further to the right, to its second marked
// spot.
inline constexpr float kTrainingStartRight = 16.0f;

}  // namespace scenes
