#pragma once
// A seeded random generator that is an object: each owner draws from its own sequence, so one
// consumer drawing more or less often never shifts what another sees. Same seed, same sequence,
// on every platform (PCG32; no standard-library distributions, whose output differs between
// implementations). engine::Random is one of these shared by the game.

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class RandomGenerator {
 public:
  explicit RandomGenerator(std::uint64_t seed = 0x5EED) { Seed(seed); }

  void Seed(std::uint64_t seed);
  std::uint64_t seed() const { return seed_; }
  // Integer in [min, max); returns min when max <= min.
  int Range(int min, int max);
  // Float in [min, max] (both ends included); order of the arguments does not matter.
  float Range(float min, float max);
  // Float in [0, 1].
  float value();
  // A point inside the sphere of radius 1.
  Vector3 insideUnitSphere();
  Vector2 insideUnitCircle();
  // Raw 32 random bits.
  std::uint32_t NextUInt();

  // A seed for a consumer of its own, derived from `seed` and a fixed `salt` per consumer, so two
  // consumers seeded from one fight seed do not walk the same sequence.
  static std::uint64_t Derive(std::uint64_t seed, std::uint64_t salt);

 private:
  std::uint64_t seed_ = 0;
  std::uint64_t state_ = 0;
  std::uint64_t increment_ = 0;
};

}  // namespace engine
