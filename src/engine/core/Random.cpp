#include "engine/core/Random.h"

namespace engine {

RandomGenerator& Random::Generator() {
  static RandomGenerator generator;
  return generator;
}

void Random::InitState(std::uint64_t seed) {
  Generator().Seed(seed);
}

std::uint64_t Random::seed() {
  return Generator().seed();
}

std::uint32_t Random::NextUInt() {
  return Generator().NextUInt();
}

int Random::Range(int min, int max) {
  return Generator().Range(min, max);
}

float Random::value() {
  return Generator().value();
}

float Random::Range(float min, float max) {
  return Generator().Range(min, max);
}

Vector3 Random::insideUnitSphere() {
  return Generator().insideUnitSphere();
}

Vector2 Random::insideUnitCircle() {
  return Generator().insideUnitCircle();
}

}  // namespace engine
