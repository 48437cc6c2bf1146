#pragma once
// The one seeded random generator of the game: what the fight itself rolls (bot decisions, dash
// directions, effects). Same seed, same sequence, on every platform. Anything that draws only in
// some runs (a stand-in player, say) keeps a RandomGenerator of its own, so this stream sees the
// same draws in a recorded fight and in its replay.

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/RandomGenerator.h"

namespace engine {

class Random {
 public:
  static void InitState(std::uint64_t seed);
  static std::uint64_t seed();
  // Integer in [min, max); returns min when max <= min.
  static int Range(int min, int max);
  // Float in [min, max] (both ends included); order of the arguments does not matter.
  static float Range(float min, float max);
  // Float in [0, 1].
  static float value();
  // A point inside the sphere of radius 1.
  static Vector3 insideUnitSphere();
  static Vector2 insideUnitCircle();
  // Raw 32 random bits.
  static std::uint32_t NextUInt();

  // The stream of what only looks: particles, camera shake. Seeded with the game's stream (from
  // its own derived seed), so an effect drawing more or less often never moves the fight's rolls.
  static RandomGenerator& Looks();

 private:
  static RandomGenerator& Generator();
};

}  // namespace engine
