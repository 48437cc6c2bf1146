/*
 * Checks that a box collider ends up at the right place in the world and that it can be read from
 * prefab JSON. The table tests put a collider under a moved, scaled or turned parent, compare its
 * world box with the expected one, then probe the physics world at the same spots to see that both
 * agree. The prefab tests splice field text into a small JSON body and instantiate it. They check
 * the values read, or that a bad field rejects the whole prefab and is named in the log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "PhysicsTestUtil.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/PhysicsComponents.h"
#include "engine/resources/Prefab.h"

using namespace engine;
using namespace physics_test;

namespace {

// Slack for float rounding after trigonometry and matrix products.
constexpr float kEps = 1e-3f;

// Same rectangle whatever the corner order: compare centre, size and the width axis up to sign.
void ExpectSameBox(const OrientedBox2D& got, const OrientedBox2D& want, const std::string& label) {
  EXPECT_NEAR(got.center.x, want.center.x, kEps) << label;
  EXPECT_NEAR(got.center.y, want.center.y, kEps) << label;
  EXPECT_NEAR(got.size.x, want.size.x, kEps) << label;
  EXPECT_NEAR(got.size.y, want.size.y, kEps) << label;
  // The angles are compared through the dot product of the two width axes, which equals cos(a -
  // b). Its absolute value is 1 for 90° against -90°, but 0 for a quarter turn, so width and
  // height cannot be swapped unnoticed.
  const float a = got.angleDeg * kDegToRad;
  const float b = want.angleDeg * kDegToRad;
  // Width axes parallel (a box turned by 180° is the same box).
  EXPECT_NEAR(std::abs(std::cos(a) * std::cos(b) + std::sin(a) * std::sin(b)), 1.0f, kEps) << label;
}

// The parent's placement comes first, then the child's, then the collider's own size and offset,
// in the order in which they are combined.
struct WorldBoxCase {
  const char* name;
  Vector2 parentPos;
  Vector2 parentScale;
  float parentAngle;
  Vector2 childPos;
  float childAngle;
  Vector2 size;
  Vector2 offset;
  OrientedBox2D expected;
};
void PrintTo(const WorldBoxCase& c, std::ostream* os) {
  *os << c.name;
}

class WorldBoxTest : public ::testing::TestWithParam<WorldBoxCase> {
 protected:
  Engine engine;
};

TEST_P(WorldBoxTest, FollowsTheTransformChain) {
  const WorldBoxCase& c = GetParam();
  GameObject* parent = MakeNode("parent", c.parentPos, c.parentScale, c.parentAngle);
  // The 0 after the angle is the layer; the parent and the offset follow it.
  BoxCollider2D* box = MakeBox("box", c.childPos, c.size, c.childAngle, 0, parent->transform(), c.offset);
  ExpectSameBox(box->worldBox(), c.expected, c.name);

  // The physics world sees the same box: its centre is inside, a point just past a face is not.
  const OrientedBox2D wb = box->worldBox();
  EXPECT_EQ(Physics2D::OverlapPoint(wb.center), box) << c.name;
  const float rad = wb.angleDeg * kDegToRad;
  // Unit vector along the box's width, so the probes below cross the correct face even when the
  // box is turned.
  const Vector2 ux(std::cos(rad), std::sin(rad));
  // Edges count as hit, so the probes keep 0.05 away from the face on either side, where rounding
  // cannot change the answer.
  EXPECT_EQ(Physics2D::OverlapPoint(wb.center + ux * (wb.size.x * 0.5f - 0.05f)), box) << c.name;
  EXPECT_EQ(Physics2D::OverlapPoint(wb.center + ux * (wb.size.x * 0.5f + 0.05f)), nullptr) << c.name;
}

// In scaled_parent the child lands at x = 10 + 2 * 5 = 20 and the scaled offset adds 2 * 1, giving
// 22, while the size becomes 20x30. In rotated the offset (10, 0) turns with the box to (0, 10).
// In negative_size a width of -8 gives a box 8 wide.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorldBoxTest,
    ::testing::Values(
        WorldBoxCase{"plain", {0, 0}, {1, 1}, 0, {100, 50}, 0, {40, 100}, {0, 0}, {{100, 50}, {40, 100}, 0}},
        WorldBoxCase{
            "offset", {0, 0}, {1, 1}, 0, {100, 50}, 0, {40, 100}, {10, 50}, {{110, 100}, {40, 100}, 0}},
        WorldBoxCase{"rotated", {0, 0}, {1, 1}, 0, {0, 0}, 90, {40, 10}, {10, 0}, {{0, 10}, {40, 10}, 90}},
        WorldBoxCase{
            "scaled_parent", {10, 0}, {2, 3}, 0, {5, 0}, 0, {10, 10}, {1, 1}, {{22, 3}, {20, 30}, 0}},
        // A parent mirrored in x flips the child's position and offset to the other side.
        WorldBoxCase{
            "mirrored_parent", {200, 0}, {-1, 1}, 0, {0, 0}, 0, {20, 20}, {30, 5}, {{170, 5}, {20, 20}, 0}},
        // ... and turns a child's rotation the other way.
        WorldBoxCase{"mirrored_rotated_child",
                     {0, 0},
                     {-1, 1},
                     0,
                     {0, 0},
                     30,
                     {60, 10},
                     {0, 0},
                     {{0, 0}, {60, 10}, -30}},
        WorldBoxCase{"rotated_parent", {0, 0}, {1, 1}, 90, {10, 0}, 0, {4, 2}, {0, 0}, {{0, 10}, {4, 2}, 90}},
        WorldBoxCase{"negative_size", {0, 0}, {1, 1}, 0, {0, 0}, 0, {-8, 4}, {0, 0}, {{0, 0}, {8, 4}, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BoxCollider2DBounds, CoverTheTurnedCorners) {
  Engine engine;
  BoxCollider2D* box = MakeBox("box", {10, 20}, {2, 2}, 45);
  const Bounds2D b = box->bounds();
  // A 2x2 box turned by 45° has its corners straight above, below and beside its centre, √2 away,
  // so the bounds are wider than the box's own size.
  const float r = std::sqrt(2.0f);
  EXPECT_NEAR(b.min.x, 10 - r, kEps);
  EXPECT_NEAR(b.max.x, 10 + r, kEps);
  EXPECT_NEAR(b.min.y, 20 - r, kEps);
  EXPECT_NEAR(b.max.y, 20 + r, kEps);
  for (const Vector2& corner : box->WorldCorners()) {
    EXPECT_NEAR(glm::length(corner - Vector2(10, 20)), r, kEps);
    EXPECT_TRUE(b.Contains(corner));
  }
}

// Builds one game object on layer 9 with a single BoxCollider2D. The tests supply just the JSON
// fields of that collider.
class BoxColliderPrefabTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterPhysicsComponents();
    // The log is shared, so it is emptied for the error checks to see messages of this test alone.
    Log::Clear();
  }
  // The text goes directly behind the type's value inside the component object, so it has to begin
  // with a comma. The result is null when the prefab is rejected.
  GameObject* Build(const std::string& fields) {
    auto prefab = Prefab::FromJson(
        Json::parse(R"({"name": "Body", "layer": 9, "components": [{"type": "BoxCollider2D")" + fields +
                    "}]}"),
        "test://Body");
    return prefab != nullptr ? Instantiate(prefab.get()) : nullptr;
  }
  Engine engine;
};

TEST_F(BoxColliderPrefabTest, ReadsItsFields) {
  GameObject* go = Build(R"(, "size": [40, 100], "offset": [0, 50], "isTrigger": true)");
  ASSERT_NE(go, nullptr);
  auto* box = go->GetComponent<BoxCollider2D>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->size(), Vector2(40, 100));
  EXPECT_EQ(box->offset(), Vector2(0, 50));
  EXPECT_TRUE(box->isTrigger);
  EXPECT_TRUE(box->enabled());
  EXPECT_EQ(box->layer(), 9);
  // The box spans y 0 to 100, from offset 50 and height 100. At y = 99 a hit needs both fields:
  // without the offset the top would be at 50.
  EXPECT_EQ(Physics2D::OverlapPoint({0, 99}, LayerMask::FromLayer(9)), box);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 99}, LayerMask::FromLayer(8)), nullptr);
}

TEST_F(BoxColliderPrefabTest, DisabledInThePrefabStaysOutOfQueries) {
  GameObject* go = Build(R"(, "size": [10, 10], "enabled": false)");
  ASSERT_NE(go, nullptr);
  EXPECT_FALSE(go->GetComponent<BoxCollider2D>()->enabled());
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  // The collider was still created with its size, so enabling it later is enough for queries to
  // find it.
  go->GetComponent<BoxCollider2D>()->SetEnabled(true);
  EXPECT_NE(Physics2D::OverlapPoint({0, 0}), nullptr);
}

// The path is the text that the logged error has to contain.
struct BadField {
  const char* name;
  const char* fields;
  const char* path;
};
void PrintTo(const BadField& c, std::ostream* os) {
  *os << c.name;
}

// Takes the prefab fixture over as it is and adds the table parameter to it.
class BoxColliderBadFieldTest : public BoxColliderPrefabTest,
                                public ::testing::WithParamInterface<BadField> {};

TEST_P(BoxColliderBadFieldTest, NamesTheFileAndField) {
  // One bad field is enough to refuse the whole prefab; no object with default values comes back.
  EXPECT_EQ(Build(GetParam().fields), nullptr);
  EXPECT_TRUE(Log::Contains(LogLevel::Error, "test://Body")) << GetParam().name;
  EXPECT_TRUE(Log::Contains(LogLevel::Error, GetParam().path)) << GetParam().name;
}

// A negative size is an error in a prefab, although a collider set up from code accepts one and
// uses its absolute value. An unknown key such as "sise" is an error as well, not something to
// skip.
INSTANTIATE_TEST_SUITE_P(Cases, BoxColliderBadFieldTest,
                         ::testing::Values(BadField{"size_scalar", R"(, "size": 4)", "size"},
                                           BadField{"size_three", R"(, "size": [1, 2, 3])", "size"},
                                           BadField{"size_negative", R"(, "size": [-1, 2])", "size"},
                                           BadField{"offset_text", R"(, "offset": ["a", 0])", "offset"},
                                           BadField{"trigger_text", R"(, "isTrigger": "yes")", "isTrigger"},
                                           BadField{"unknown", R"(, "sise": [1, 1])", "sise"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
