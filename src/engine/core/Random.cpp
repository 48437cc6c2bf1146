#include "engine/core/Random.h"

namespace engine {
namespace {

// PCG32 (O'Neill): small, fast and fully specified.
template <typename S>
std::uint32_t Step(S& s) {
  std::uint64_t old = s.state;
  s.state = old * 6364136223846793005ull + s.increment;
  auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<std::uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

template <typename S>
void Seed(S& s, std::uint64_t seed) {
  s.seed = seed;
  s.increment = (seed << 1u) | 1u;
  s.state = 0;
  Step(s);
  s.state += 0x853C49E6748FEA9Bull ^ seed;
  Step(s);
}

}  // namespace

Random::State& Random::Generator() {
  static State state = [] {
    State s;
    Seed(s, s.seed);
    return s;
  }();
  return state;
}

void Random::InitState(std::uint64_t seed) { Seed(Generator(), seed); }

std::uint64_t Random::seed() { return Generator().seed; }

std::uint32_t Random::NextUInt() { return Step(Generator()); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Rejection sampling keeps every value equally likely.
  const std::uint64_t range = std::uint64_t{1} << 32;
  std::uint64_t limit = range - (range % span);
  std::uint64_t r;
  do {
    r = NextUInt();
  } while (r >= limit);
  return static_cast<int>(min + static_cast<std::int64_t>(r % span));
}

float Random::value() { return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1); }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

Vector3 Random::insideUnitSphere() {
  for (;;) {
    Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vector2 Random::insideUnitCircle() {
  for (;;) {
    Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace engine
