/*
 * Checks that the shared random stream replays after reseeding and that its ranges keep their
 * limits. The generator state is static and carries over between tests, so each test seeds it
 * first.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"

using namespace engine;

TEST(RandomTest, SameSeedSameSequence) {
  Random::InitState(1234);
  std::vector<int> first;
  for (int i = 0; i < 50; ++i) first.push_back(Random::Range(0, 10000));
  Random::InitState(1234);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::Range(0, 10000), first[static_cast<std::size_t>(i)]);
}

TEST(RandomTest, IntRangeIsMaxExclusiveAndCoversItsValues) {
  Random::InitState(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = Random::Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
  }
  // The values are -2, -1, 0, 1 and 2, so both the minimum and max - 1 must turn up. An empty or
  // reversed range yields its first argument.
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(RandomTest, FloatsStayInTheirBounds) {
  Random::InitState(99);
  for (int i = 0; i < 2000; ++i) {
    float f = Random::Range(-500.0f, 500.0f);
    ASSERT_GE(f, -500.0f);
    ASSERT_LE(f, 500.0f);
    float v = Random::value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    Vector3 p = Random::insideUnitSphere();
    ASSERT_LE(glm::dot(p, p), 1.0f);
  }
}
