/*
 * Builds small scenes of box colliders, sweeps a box through them and checks what it meets first,
 * how far it travels and where it touches. Each table row carries a scene builder, the arguments
 * of the cast and the expected result; the parameterized test runs the builder, casts once and
 * compares. Colliders need a live Engine, so the fixture holds one that exists before the builder
 * runs. Two further tests cover the choice between several colliders and the sweep arithmetic
 * itself, which takes plain boxes and needs no Engine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>

#include "PhysicsTestUtil.h"
#include "engine/core/Engine.h"
#include "engine/physics2d/BoxSweep.h"
#include "engine/physics2d/Physics2D.h"

using namespace engine;
using namespace physics_test;

namespace {

// Casts stop within the touch tolerance (0.002) of the exact contact.
constexpr float kStop = 0.01f;

// When expectedHit is null, the three fields after it are not looked at, so such rows leave them
// zero or empty.
struct CastCase {
  const char* name;
  // A callback, because the table is made before the test's engine exists. The colliders are
  // created when the test body calls it.
  std::function<void()> build;
  Vector2 center;
  Vector2 size;
  float angle;
  Vector2 direction;
  float distance;
  LayerMaskBits mask;
  const char* expectedHit;  // null = no hit
  float expectedDistance;
  Vector2 point;
  Vector2 normal;
};
void PrintTo(const CastCase& c, std::ostream* os) {
  *os << c.name;
}

class BoxCastCaseTest : public ::testing::TestWithParam<CastCase> {
 protected:
  // gtest makes a new fixture for each row, so no row meets colliders left by another.
  Engine engine;
};

TEST_P(BoxCastCaseTest, StopsAtTheFirstContact) {
  const CastCase& c = GetParam();
  c.build();
  const RaycastHit2D hit = Physics2D::BoxCast(c.center, c.size, c.angle, c.direction, c.distance, c.mask);
  if (c.expectedHit == nullptr) {
    EXPECT_FALSE(hit) << "hit " << NameOf(hit.collider) << " at " << hit.distance;
    // Distance, point and normal have no meaning without a hit, so a row that expects none ends
    // here.
    return;
  }
  ASSERT_TRUE(hit);
  EXPECT_EQ(NameOf(hit.collider), c.expectedHit);
  EXPECT_NEAR(hit.distance, c.expectedDistance, kStop);
  EXPECT_NEAR(hit.point.x, c.point.x, kStop);
  EXPECT_NEAR(hit.point.y, c.point.y, kStop);
  EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-3f);
  EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-3f);
  // The direction may have any length, as in diagonal_move with (1, 1), so it is divided by this
  // length before being scaled by the distance.
  const float len = glm::length(c.direction);
  // With a zero direction or a zero distance the checks below would divide by zero.
  if (len > 0 && c.distance > 0) {
    // The fraction is measured against the length really cast, which is capped at kMaxDistance.
    // For face_to_face it is 4 / 10 = 0.4.
    EXPECT_NEAR(hit.fraction, hit.distance / std::min(c.distance, Physics2D::kMaxDistance), 1e-4f);
    // The centroid is the caster's centre where it stops, not the contact point. In diagonal_move
    // the centre goes 4√2 along (1, 1) / √2, from (0, -5) to (4, -1).
    EXPECT_NEAR(hit.centroid.x, c.center.x + c.direction.x / len * hit.distance, 1e-3f);
    EXPECT_NEAR(hit.centroid.y, c.center.y + c.direction.y / len * hit.distance, 1e-3f);
  }
}

// Spans x 5 to 7. A 2x2 caster at the origin has its right face at x = 1, which leaves 4 to
// travel.
void Wall() {
  MakeBox("wall", {6, 0}, {2, 2});
}
// Spans y 0.5 to 2.5, so a caster spanning -1 to 1 shares y 0.5 to 1 with it, and the middle of
// that is 0.75.
void HighWall() {
  MakeBox("wall", {6, 1.5f}, {2, 2});
}
void Diamond() {
  MakeBox("diamond", {6, 0}, {2, 2}, 45);
}
// The body is centred on its mirrored parent, so it still spans x 180 to 220. The wall starts at x
// = 690. A 40 wide caster at x = 0 has its right face at 20 and travels 160 to the body on layer
// 10, or 670 to the wall on layer 8 when the mask leaves the body out.
void Opponent() {
  GameObject* enemy = MakeNode("enemy", {200, 50}, {-1, 1});
  MakeBox("body", {0, 0}, {40, 100}, 0, 10, enemy->transform());
  MakeBox("wall", {700, 325}, {20, 650}, 0, 8);
}

// Half the diagonal of a 2x2 box, which is how far such a box reaches sideways when turned by 45°.
const float kR2 = std::sqrt(2.0f);

// The misses are close ones: falls_short ends 0.1 before the wall, and the caster of passes_above
// has its bottom at 1.1 over a wall top at 1. In diagonal_move the caster stops spanning y -2 to 0
// against a wall spanning -1 to 1, so the contact lies at the middle of -1 to 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoxCastCaseTest,
    ::testing::Values(
        CastCase{
            "face_to_face", Wall, {0, 0}, {2, 2}, 0, {1, 0}, 10, LayerMask::kAll, "wall", 4, {5, 0}, {-1, 0}},
        // Only the upper part of the faces meet: the point is in the middle of the shared edge part.
        CastCase{"offset_faces",
                 HighWall,
                 {0, 0},
                 {2, 2},
                 0,
                 {1, 0},
                 10,
                 LayerMask::kAll,
                 "wall",
                 4,
                 {5, 0.75f},
                 {-1, 0}},
        CastCase{"falls_short", Wall, {0, 0}, {2, 2}, 0, {1, 0}, 3.9f, LayerMask::kAll, nullptr, 0, {}, {}},
        CastCase{"passes_above", Wall, {0, 2.1f}, {2, 2}, 0, {1, 0}, 10, LayerMask::kAll, nullptr, 0, {}, {}},
        CastCase{"moving_away", Wall, {0, 0}, {2, 2}, 0, {-1, 0}, 10, LayerMask::kAll, nullptr, 0, {}, {}},
        // The diamond's left corner (6 - √2) meets the caster's right face.
        CastCase{"face_meets_corner",
                 Diamond,
                 {0, 0},
                 {2, 2},
                 0,
                 {1, 0},
                 10,
                 LayerMask::kAll,
                 "diamond",
                 6 - kR2 - 1,
                 {6 - kR2, 0},
                 {-1, 0}},
        // A turned caster's corner meets the wall's face.
        CastCase{"corner_meets_face",
                 Wall,
                 {0, 0},
                 {2, 2},
                 45,
                 {1, 0},
                 10,
                 LayerMask::kAll,
                 "wall",
                 5 - kR2,
                 {5, 0},
                 {-1, 0}},
        CastCase{"diagonal_move",
                 Wall,
                 {0, -5},
                 {2, 2},
                 0,
                 {1, 1},
                 20,
                 LayerMask::kAll,
                 "wall",
                 4 * kR2,
                 {5, -0.5f},
                 {-1, 0}},
        // Attack movement: a fighter's body box dashes at a mirrored opponent and stops at its body.
        CastCase{"dash_to_opponent",
                 Opponent,
                 {0, 50},
                 {40, 100},
                 0,
                 {1, 0},
                 1000,
                 LayerMask::kAll,
                 "body",
                 160,
                 {180, 50},
                 {-1, 0}},
        CastCase{"dash_ignores_body_layer",
                 Opponent,
                 {0, 50},
                 {40, 100},
                 0,
                 {1, 0},
                 1000,
                 LayerMask::FromLayer(8),
                 "wall",
                 670,
                 {690, 50},
                 {-1, 0}},
        // Overlapping at the start: distance 0, point in the middle of the overlap of both bounds.
        CastCase{"starts_overlapping",
                 [] {
                   // The wall spans x 1 to 5 and the caster -2 to 2. They share x 1 to 2, hence
                   // the point at 1.5. The expected normal is the reverse of the cast direction.
                   MakeBox("wall", {3, 0}, {4, 4});
                 },
                 {0, 0},
                 {4, 4},
                 0,
                 {1, 0},
                 10,
                 LayerMask::kAll,
                 "wall",
                 0,
                 {1.5f, 0},
                 {-1, 0}},
        CastCase{"zero_distance",
                 [] {
                   // The same scene without any travel: the cast still has to report what the box
                   // overlaps where it stands.
                   MakeBox("wall", {3, 0}, {4, 4});
                 },
                 {0, 0},
                 {4, 4},
                 0,
                 {1, 0},
                 0,
                 LayerMask::kAll,
                 "wall",
                 0,
                 {1.5f, 0},
                 {-1, 0}},
        CastCase{"zero_direction",
                 [] {
                   // The shared area is x 1 to 2 and y -1 to 2, with its middle at (1.5, 0.5).
                   // Without a direction there is nothing to reverse, so the normal is zero.
                   MakeBox("wall", {3, 1}, {4, 4});
                 },
                 {0, 0},
                 {4, 4},
                 0,
                 {0, 0},
                 10,
                 LayerMask::kAll,
                 "wall",
                 0,
                 {1.5f, 0.5f},
                 {0, 0}},
        CastCase{"zero_distance_apart",
                 [] {
                   // The wall starts at x = 3, one unit past the caster's face, so a cast that
                   // does not move finds nothing.
                   MakeBox("wall", {5, 0}, {4, 4});
                 },
                 {0, 0},
                 {4, 4},
                 0,
                 {1, 0},
                 0,
                 LayerMask::kAll,
                 nullptr,
                 0,
                 {},
                 {}},
        CastCase{"zero_distance_touching",
                 [] {
                   // The boxes share just the edge x = 2. Touching counts as overlapping, and the
                   // point lies on that edge.
                   MakeBox("wall", {4, 0}, {4, 4});
                 },
                 {0, 0},
                 {4, 4},
                 0,
                 {0, 0},
                 0,
                 LayerMask::kAll,
                 "wall",
                 0,
                 {2, 0},
                 {0, 0}},
        CastCase{"zero_distance_masked_out",
                 [] {
                   // The boxes overlap, but the collider is on layer 5 and the mask holds layer 4:
                   // the mask applies to casts of zero length too.
                   MakeBox("wall", {3, 0}, {4, 4}, 0, 5);
                 },
                 {0, 0},
                 {4, 4},
                 0,
                 {1, 0},
                 0,
                 LayerMask::FromLayer(4),
                 nullptr,
                 0,
                 {},
                 {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The far box is created first, so creation order cannot win over distance. nearA and nearB both
// have their left face at x = 9, and this tie goes to nearA, the one created earlier. Disabling
// each winner in turn reveals the next one.
TEST(BoxCastOrder, NearestFirstThenLowestId) {
  Engine engine;
  BoxCollider2D* far = MakeBox("far", {50, 0}, {2, 2});
  BoxCollider2D* nearA = MakeBox("nearA", {10, 0}, {2, 2});
  BoxCollider2D* nearB = MakeBox("nearB", {10, 0.5f}, {2, 2});
  EXPECT_EQ(Physics2D::BoxCast({0, 0}, {2, 2}, 0, {1, 0}, 100).collider, nearA);
  nearA->SetEnabled(false);
  EXPECT_EQ(Physics2D::BoxCast({0, 0}, {2, 2}, 0, {1, 0}, 100).collider, nearB);
  nearB->SetEnabled(false);
  EXPECT_EQ(Physics2D::BoxCast({0, 0}, {2, 2}, 0, {1, 0}, 100).collider, far);
}

TEST(BoxSweepMaths, ReportsStartTouchingAndMisses) {
  const SweepBox mover{{0, 0}, {1, 0}, {1, 1}};
  const SweepBox target{{3, 0}, {1, 0}, {1, 1}};
  SweepHit hit;
  // The time is a fraction of the motion: the faces at x = 1 and x = 2 are 1 apart and the motion
  // is 10 long, which gives 0.1.
  ASSERT_TRUE(SweepBoxes(mover, {10, 0}, target, 0, hit));
  EXPECT_FALSE(hit.startedTouching);
  EXPECT_NEAR(hit.time, 0.1f, 1e-6f);
  EXPECT_EQ(hit.normal, Vector2(-1, 0));

  // Its left face lies at x = 1, on the mover's right face, so the contact exists before any
  // motion and the time is exactly 0.
  const SweepBox close{{2, 0}, {1, 0}, {1, 1}};
  ASSERT_TRUE(SweepBoxes(mover, {10, 0}, close, 0, hit));
  EXPECT_TRUE(hit.startedTouching);
  EXPECT_EQ(hit.time, 0.0f);

  // Passing by within reach of the tolerance only.
  const SweepBox beside{{5, 2.05f}, {1, 0}, {1, 1}};
  // The mover's top is at y = 1 and this box's bottom at 1.05. The gap of 0.05 is more than a
  // tolerance of 0.01 and less than one of 0.1.
  EXPECT_FALSE(SweepBoxes(mover, {10, 0}, beside, 0.01f, hit));
  EXPECT_TRUE(SweepBoxes(mover, {10, 0}, beside, 0.1f, hit));
}

}  // namespace
