/*
 * Checks the small shared helpers that game code builds on: scene singletons, masked numbers,
 * vector conversions and world coordinate setters. The singleton tests run against a live engine,
 * because an instance is an object that is either found in the scene or created on first read. The
 * masked number tests need no engine and compare arithmetic and text output with those of plain
 * numbers.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "data/CachedComponent.h"
#include "data/SingletonMono.h"
#include "data/VectorExtensions.h"
#include "data/XorValue.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"

using namespace engine;

namespace {

// The class name matters: the object created on first read is named after it.
class AudioManager : public SingletonMono<AudioManager> {};
class InGameManager : public SingletonMono<InGameManager> {};

class SingletonMonoTest : public ::testing::Test {
 protected:
  // Each test gets its own engine, so a singleton made in one test is not there when the next one
  // starts.
  Engine engine;
};

TEST_F(SingletonMonoTest, FirstReadCreatesExactlyOneNamedObject) {
  // This must come before I(), which creates the object; IsInstanceValid only looks.
  EXPECT_FALSE(AudioManager::IsInstanceValid());
  AudioManager* first = AudioManager::I();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject()->name(), "[@AudioManager]");
  EXPECT_EQ(AudioManager::I(), first);
  EXPECT_EQ(FindObjectsOfType<AudioManager>(true).size(), 1u);
  EXPECT_TRUE(AudioManager::IsInstanceValid());
}

TEST_F(SingletonMonoTest, PlacedManagerIsFoundAndADestroyedOneCountsAsEmpty) {
  // The builder runs on every load of scene 3, so each load places a new manager.
  engine.scenes().Register(3, "Battle",
                           [](Scene&) { GameObject::Create("Manager")->AddComponent<InGameManager>(); });
  engine.scenes().LoadScene(3);
  InGameManager* placed = InGameManager::I();
  // A created object would be called "[@InGameManager]"; the plain name proves that the placed one
  // was found.
  EXPECT_EQ(placed->gameObject()->name(), "Manager");
  engine.scenes().LoadScene(3);  // the battle scene again: a new instance
  // The reload destroyed the first manager, so `placed` must not be used from here on. The
  // singleton stays empty until I() searches again.
  EXPECT_FALSE(InGameManager::IsInstanceValid());
  InGameManager* next = InGameManager::I();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->gameObject()->name(), "Manager");
  EXPECT_TRUE(InGameManager::IsInstanceValid());
}

TEST_F(SingletonMonoTest, CachedComponentKeepsItsTransform) {
  class View : public CachedComponent {};
  auto* v = GameObject::Create("V")->AddComponent<View>();
  EXPECT_EQ(v->transform_(), v->gameObject()->transform());
}

TEST(XorValueTest, BehavesAsThePlainInt) {
  XorInt hp(41);
  ++hp;
  EXPECT_EQ(static_cast<int>(hp), 42);
  XorInt absent;
  EXPECT_EQ(static_cast<int>(absent), 0);
  XorInt one = ++absent;
  EXPECT_EQ(static_cast<int>(one), 1);
  // The postfix form returns the old 42 and leaves 41 in hp.
  XorInt old = hp--;
  EXPECT_EQ(static_cast<int>(old), 42);
  EXPECT_EQ(static_cast<int>(hp), 41);
  int plain = hp + 1;
  EXPECT_EQ(plain, 42);
  XorInt copy = hp;
  // The copy goes to 41 - 50 = -9 while hp keeps 41, so the two share no storage.
  copy -= 50;
  EXPECT_EQ(copy.value(), -9);
  EXPECT_EQ(hp.value(), 41);
}

TEST(XorValueTest, StoredFormDiffersFromThePlainValue) {
  XorInt a(1000);
  std::int32_t raw[2];
  // The copy below fills both words only if the object is exactly two 32-bit integers.
  static_assert(sizeof(XorInt) == sizeof(raw));
  std::memcpy(raw, &a, sizeof(raw));
  EXPECT_NE(raw[0], 1000);
  EXPECT_NE(raw[1], 1000);
}

TEST(XorValueTest, ToStringFormsMatchPlainNumbers) {
  struct Case {
    int value;
    const char* format;
    const char* expected;
  };
  // D3 pads the digits to three without counting the sign, so -7 gives -007. N alone means two
  // decimals, and an unknown format falls back to the plain number.
  const Case ints[] = {{1234567, "", "1234567"}, {-42, "", "-42"},   {1234567, "N0", "1,234,567"},
                       {7, "D3", "007"},         {-7, "D3", "-007"}, {255, "X", "FF"},
                       {12, "F1", "12.0"},       {5, "N", "5.00"},   {42, "bogus!", "42"}};
  for (const Case& c : ints)
    EXPECT_EQ(XorInt(c.value).ToString(c.format), c.expected) << c.format;
  EXPECT_EQ(XorInt(9).ToString(FormatProvider{}), "9");

  struct FloatCase {
    float value;
    const char* format;
    const char* expected;
  };
  // P0 multiplies by 100 before rounding, so 0.256 becomes 25.6 and then 26. The halfway value
  // -2.5 goes to -2, not -3.
  const FloatCase floats[] = {{0.5f, "", "0.5"},          {1.0f, "", "1"},
                              {3.14159f, "F2", "3.14"},   {0.256f, "P0", "26 %"},
                              {1234.5f, "N1", "1,234.5"}, {-2.5f, "F0", "-2"}};
  for (const FloatCase& c : floats)
    EXPECT_EQ(XorFloat(c.value).ToString(c.format), c.expected) << c.format;
  XorFloat ki(12.5f);
  ki += 0.25f;
  EXPECT_FLOAT_EQ(static_cast<float>(ki), 12.75f);
}

TEST(VectorExtensionsTest, RotationsAndConversions) {
  // Positive angles turn counterclockwise: 90 degrees take (1, 0) to (0, 1). Rounding leaves a
  // tiny remainder, hence the tolerance.
  Vector2 r = Vector2Extensions::RotateDegrees({1, 0}, 90);
  EXPECT_NEAR(r.x, 0, 1e-6);
  EXPECT_NEAR(r.y, 1, 1e-6);
  Vector2 back = Vector2Extensions::RotateRadians({0, 1}, -1.5707964f);
  EXPECT_NEAR(back.x, 1, 1e-6);
  Vector3 v = Vector2Extensions::ToVector3({3, 4}, 5);
  EXPECT_EQ(v, Vector3(3, 4, 5));
  EXPECT_EQ(Vector3Extensions::ToVector2XY(v), Vector2(3, 4));
}

TEST(TransformExtensionsTest, SetOneWorldCoordinate) {
  Engine engine;
  Transform* parent = GameObject::Create("P")->transform();
  // The shifted parent keeps world and local x apart: world x 50 needs local x -50, so a setter
  // that wrote the local value would end at 150.
  parent->SetPosition({100, 0, 0});
  Transform* t = GameObject::Create("T", parent)->transform();
  t->SetLocalPosition({5, 6, 7});
  TransformExtensions::SetX(t, 50);
  EXPECT_NEAR(t->position().x, 50, 1e-4);
  EXPECT_NEAR(t->position().y, 6, 1e-4);
  EXPECT_NEAR(t->position().z, 7, 1e-4);
  TransformExtensions::SetY(t, -1);
  TransformExtensions::SetZ(t, 0);
  EXPECT_NEAR(t->position().y, -1, 1e-4);
  EXPECT_NEAR(t->position().z, 0, 1e-4);
}

}  // namespace
