#pragma once
// The one seeded random generator of the game. Same seed, same sequence, on every platform
// (no standard-library distributions, whose output differs between implementations).

#include <cstdint>

#include "engine/core/Math.h"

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

 private:
  struct State {
    std::uint64_t seed = 0x5EED;
    std::uint64_t state = 0;
    std::uint64_t increment = 0;
  };
  static State& Generator();
};

}  // namespace engine
