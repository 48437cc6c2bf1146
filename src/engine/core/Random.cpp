/*
 * Forwards the static calls to one shared game generator and keeps a second one for visual
 * effects. InitState reseeds both from one seed, so call it before the draws that must be
 * repeatable.
 */
#include "engine/core/Random.h"

namespace engine {

namespace {
constexpr std::uint64_t kLooksSalt = 0x4C4F4F4B53;  // "LOOKS"
}  // namespace

RandomGenerator& Random::Generator() {
  static RandomGenerator generator;
  return generator;
}

RandomGenerator& Random::Looks() {
  // Matches what InitState(0x5EED) would set, since the game generator also starts from 0x5EED by
  // default.
  static RandomGenerator generator(RandomGenerator::Derive(0x5EED, kLooksSalt));
  return generator;
}

void Random::InitState(std::uint64_t seed) {
  Generator().Seed(seed);
  Looks().Seed(RandomGenerator::Derive(seed, kLooksSalt));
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
