/*
 * Produces random numbers from a 64-bit state that each NextUInt advances by one step. The
 * integer, float and vector draws are built on NextUInt, so the number and order of calls decide
 * what comes next.
 */
#include "engine/core/RandomGenerator.h"

namespace engine {

// PCG32 (O'Neill): small, fast and fully specified.
std::uint32_t RandomGenerator::NextUInt() {
  const std::uint64_t old = state_;
  state_ = old * 6364136223846793005ull + increment_;
  const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<std::uint32_t>(old >> 59u);
  // Rotates right by 0 to 31 bits. The mask turns the left shift into 0 when rot is 0, because
  // shifting a 32-bit value by 32 is undefined.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

void RandomGenerator::Seed(std::uint64_t seed) {
  seed_ = seed;
  // The increment has to be odd for the generator to reach its full period.
  increment_ = (seed << 1u) | 1u;
  state_ = 0;
  NextUInt();
  state_ += 0x853C49E6748FEA9Bull ^ seed;
  NextUInt();
}

std::uint64_t RandomGenerator::Derive(std::uint64_t seed, std::uint64_t salt) {
  // SplitMix64 finaliser: nearby seeds and salts land far apart.
  std::uint64_t z = seed ^ (salt * 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30u)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27u)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31u);
}

int RandomGenerator::Range(int min, int max) {
  // An empty range returns without using a draw, so the sequence does not move.
  if (max <= min) return min;
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Rejection sampling keeps every value equally likely.
  const std::uint64_t range = std::uint64_t{1} << 32;
  // Largest multiple of span within 2^32. For span 6 it is 4294967292, so the top four values are
  // drawn again instead of favouring 0 to 3.
  std::uint64_t limit = range - (range % span);
  std::uint64_t r;
  do {
    r = NextUInt();
  } while (r >= limit);
  return static_cast<int>(min + static_cast<std::int64_t>(r % span));
}

float RandomGenerator::value() {
  // Keeps the top 24 bits, which a float holds exactly; 16777215 / 16777215 gives exactly 1.
  return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1);
}

float RandomGenerator::Range(float min, float max) {
  return min + (max - min) * value();
}

Vector3 RandomGenerator::insideUnitSphere() {
  for (;;) {
    // Braces fix the order of the draws (arguments in parentheses have none).
    const Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    // Points in the cube's corners are redrawn, so the number of draws varies. (0.9, 0.9, 0) has
    // squared length 1.62 and is rejected.
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vector2 RandomGenerator::insideUnitCircle() {
  for (;;) {
    const Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace engine
