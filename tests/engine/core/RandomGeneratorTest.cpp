// Generators of their own: the game's stream is one of them, and drawing from another never moves it.

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/RandomGenerator.h"

using namespace engine;

TEST(RandomGeneratorTest, WalksTheGamesSequenceForTheSameSeedWithoutMovingIt) {
  for (std::uint64_t seed : {0ull, 1ull, 9ull, 0xFFFFFFFFFFFFull}) {
    Random::InitState(seed);
    RandomGenerator own(seed);
    RandomGenerator other(seed + 1);
    for (int i = 0; i < 200; ++i) {
      other.NextUInt();  // a second owner drawing in between changes nothing for the first
      ASSERT_EQ(own.Range(0, 1000), Random::Range(0, 1000)) << "seed " << seed << " draw " << i;
      ASSERT_EQ(own.Range(-3.0f, 5.0f), Random::Range(-3.0f, 5.0f)) << "seed " << seed << " draw " << i;
    }
    EXPECT_EQ(own.insideUnitCircle(), Random::insideUnitCircle());
    EXPECT_EQ(own.insideUnitSphere(), Random::insideUnitSphere());
    EXPECT_EQ(own.seed(), Random::seed());
  }
}

TEST(RandomGeneratorTest, DerivedSeedsDifferFromTheSeedAndFromEachOther) {
  const std::uint64_t a = RandomGenerator::Derive(9, 1);
  EXPECT_NE(a, 9u);
  EXPECT_NE(a, RandomGenerator::Derive(10, 1));
  EXPECT_NE(a, RandomGenerator::Derive(9, 2));
  EXPECT_EQ(a, RandomGenerator::Derive(9, 1));
  EXPECT_NE(RandomGenerator(a).NextUInt(), RandomGenerator(9).NextUInt());
}

// Effects draw from the looks stream, which the fight's seed restarts too, but never from the game's.
TEST(RandomGeneratorTest, TheLooksStreamFollowsTheSeedAndLeavesTheGamesAlone) {
  Random::InitState(42);
  const std::uint32_t firstLook = Random::Looks().NextUInt();
  for (int i = 0; i < 50; ++i)
    Random::Looks().value();
  RandomGenerator game(42);
  EXPECT_EQ(Random::NextUInt(), game.NextUInt());
  Random::InitState(42);
  EXPECT_EQ(Random::Looks().NextUInt(), firstLook);
  EXPECT_NE(firstLook, RandomGenerator(42).NextUInt());
}
