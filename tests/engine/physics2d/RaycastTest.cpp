/*
 * Checks ray queries against boxes placed by hand, comparing hits with positions worked out from
 * the box edges. A table of rays drives the single-hit query, a second table feeds unusable rays
 * to both the single and the list query, and the remaining tests cover the list query's order,
 * ties and reuse of a caller's vector. Every fixture owns an engine, which has to exist before any
 * box is made, so the tables hold functions or plain numbers and objects are created only inside
 * the test body.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>

#include "PhysicsTestUtil.h"
#include "engine/core/Engine.h"
#include "engine/physics2d/Physics2D.h"

using namespace engine;
using namespace physics_test;

namespace {

constexpr float kEps = 1e-3f;

struct RayCase {
  const char* name;
  // Called from the test body, once the fixture's engine exists; the parameter table itself
  // creates no objects.
  std::function<void()> build;
  Vector2 origin;
  Vector2 direction;
  float distance;
  LayerMaskBits mask;
  const char* expectedHit;  // null = no hit
  Vector2 point;
  Vector2 normal;
};
// GoogleTest finds this by argument-dependent lookup and shows the case name instead of the raw
// bytes of the struct.
void PrintTo(const RayCase& c, std::ostream* os) {
  *os << c.name;
}

class RaycastCaseTest : public ::testing::TestWithParam<RayCase> {
 protected:
  // GoogleTest makes a new fixture object for every test, so boxes from one case cannot show up in
  // the next one's engine.
  Engine engine;
};

TEST_P(RaycastCaseTest, FindsTheExpectedFirstHit) {
  const RayCase& c = GetParam();
  c.build();
  const RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction, c.distance, c.mask);
  // A miss has no point, normal or distance to compare, so the case ends here and its empty
  // vectors are never read.
  if (c.expectedHit == nullptr) {
    EXPECT_FALSE(hit) << "hit " << NameOf(hit.collider);
    return;
  }
  // A fatal check, because the comparisons below mean nothing without a hit.
  ASSERT_TRUE(hit);
  EXPECT_EQ(NameOf(hit.collider), c.expectedHit);
  EXPECT_NEAR(hit.point.x, c.point.x, kEps);
  EXPECT_NEAR(hit.point.y, c.point.y, kEps);
  EXPECT_NEAR(hit.normal.x, c.normal.x, kEps);
  EXPECT_NEAR(hit.normal.y, c.normal.y, kEps);
  // Distance is derived from the expected point, not from the reported one. For "plain_face" that
  // is 80 from the origin, giving a fraction of 80 / 1000 = 0.08; a ray that starts inside a box
  // gives 0 for both.
  const float travelled = glm::length(c.point - c.origin);
  EXPECT_NEAR(hit.distance, travelled, kEps);
  // An infinite request is measured against kMaxDistance. Dividing by infinity instead would make
  // the expected fraction 0 wherever the ray hit.
  EXPECT_NEAR(hit.fraction, travelled / std::min(c.distance, Physics2D::kMaxDistance), kEps);
  // The direction must be normalised first: with {25, 0} and a hit at distance 80 the centroid is
  // at x = 80, where the raw direction would give 2000.
  const Vector2 unit = glm::normalize(c.direction);
  EXPECT_NEAR(hit.centroid.x, c.origin.x + unit.x * hit.distance, kEps);
}

// Sine and cosine of 45°, about 0.7071: the size of each component of the diamond's face normal.
const float kS = std::sqrt(0.5f);

// The near box covers x 80 to 120 and the far one x 180 to 220, both y -50 to 50. A ray from the
// origin of length 79.5 therefore stops half a unit short, and one at y = 60 passes above both.
// The separate layers let a mask pick either box.
void TwoBodies() {
  MakeBox("near", {100, 0}, {40, 100}, 0, 9);
  MakeBox("far", {200, 0}, {40, 100}, 0, 10);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastCaseTest,
    ::testing::Values(
        RayCase{"plain_face", TwoBodies, {0, 0}, {1, 0}, 1000, LayerMask::kAll, "near", {80, 0}, {-1, 0}},
        RayCase{"unnormalised_direction",
                TwoBodies,
                {0, 0},
                {25, 0},
                1000,
                LayerMask::kAll,
                "near",
                {80, 0},
                {-1, 0}},
        RayCase{"mask_skips_near",
                TwoBodies,
                {0, 0},
                {1, 0},
                1000,
                LayerMask::FromLayer(10),
                "far",
                {180, 0},
                {-1, 0}},
        RayCase{"mask_matches_nothing",
                TwoBodies,
                {0, 0},
                {1, 0},
                1000,
                LayerMask::FromLayer(3),
                nullptr,
                {},
                {}},
        RayCase{"too_short", TwoBodies, {0, 0}, {1, 0}, 79.5f, LayerMask::kAll, nullptr, {}, {}},
        RayCase{"infinite_distance",
                TwoBodies,
                {0, 0},
                {1, 0},
                Physics2D::kInfinity,
                LayerMask::kAll,
                "near",
                {80, 0},
                {-1, 0}},
        RayCase{
            "from_above", TwoBodies, {100, 300}, {0, -1}, 1000, LayerMask::kAll, "near", {100, 50}, {0, 1}},
        RayCase{"misses_past_the_top", TwoBodies, {0, 60}, {1, 0}, 1000, LayerMask::kAll, nullptr, {}, {}},
        // A 20x20 square turned 45°: the ray at y = 5 meets the face x - y = 100 - 10√2.
        RayCase{"rotated_box",
                [] {
                  // Half the diagonal is 10√2, about 14.14, so the left corner is at x = 85.86.
                  // Five units up, the upper left face has moved right by 5, to x = 90.86.
                  MakeBox("diamond", {100, 0}, {20, 20}, 45);
                },
                {0, 5},
                {1, 0},
                1000,
                LayerMask::kAll,
                "diamond",
                {100 - 10 * std::sqrt(2.0f) + 5, 5},
                {-kS, kS}},
        // The mirrored parent puts the box at 200 - 30 = 170, not 230.
        RayCase{"mirrored_parent",
                [] {
                  GameObject* fighter = MakeNode("fighter", {200, 0}, {-1, 1});
                  // The collider covers x 160 to 180, so a ray coming from the left meets it at
                  // 160.
                  MakeBox("hand", {0, 0}, {20, 20}, 0, 0, fighter->transform(), {30, 0});
                },
                {0, 0},
                {1, 0},
                1000,
                LayerMask::kAll,
                "hand",
                {160, 0},
                {-1, 0}},
        RayCase{"ray_to_the_left",
                [] {
                  // Same box as in "mirrored_parent", now met from the right at x = 180 with the
                  // normal pointing right. A collider whose mirrored extents were swapped would
                  // fail one of the two cases.
                  GameObject* fighter = MakeNode("fighter", {200, 0}, {-1, 1});
                  MakeBox("hand", {0, 0}, {20, 20}, 0, 0, fighter->transform(), {30, 0});
                },
                {400, 0},
                {-1, 0},
                1000,
                LayerMask::kAll,
                "hand",
                {180, 0},
                {1, 0}},
        // Touching counts: a ray ending exactly on the face hits it.
        RayCase{"ends_on_face",
                [] {
                  // The wall covers x 2 to 4, so a ray of length 2 ends on its left face.
                  MakeBox("wall", {3, 0}, {2, 2});
                },
                {0, 0},
                {1, 0},
                2.0f,
                LayerMask::kAll,
                "wall",
                {2, 0},
                {-1, 0}},
        RayCase{"ends_short_of_face",
                [] {
                  // The same wall with its face at x = 2, which a ray of length 1.9 misses by 0.1.
                  MakeBox("wall", {3, 0}, {2, 2});
                },
                {0, 0},
                {1, 0},
                1.9f,
                LayerMask::kAll,
                nullptr,
                {},
                {}},
        // Starting inside reports the box it starts in, at the origin.
        RayCase{
            "starts_inside", TwoBodies, {100, 0}, {1, 0}, 1000, LayerMask::kAll, "near", {100, 0}, {-1, 0}},
        RayCase{
            "starts_on_edge", TwoBodies, {80, 0}, {-1, 0}, 1000, LayerMask::kAll, "near", {80, 0}, {1, 0}},
        RayCase{"starts_inside_masked_out",
                TwoBodies,
                {100, 0},
                {1, 0},
                1000,
                LayerMask::FromLayer(10),
                "far",
                {180, 0},
                {-1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

struct DegenerateRay {
  const char* name;
  Vector2 origin;
  Vector2 direction;
  float distance;
};
void PrintTo(const DegenerateRay& c, std::ostream* os) {
  *os << c.name;
}

class DegenerateRayTest : public ::testing::TestWithParam<DegenerateRay> {
 protected:
  Engine engine;
};

// These must never reach Box2D (it aborts on a zero-length ray), even from inside a box.
TEST_P(DegenerateRayTest, HitsNothing) {
  // The box covers -20 to 20 on both axes. A usable ray from x = -50 along +x with length 100
  // would hit it after 30 units, so for the rays starting there an empty answer comes from the bad
  // input and not from the layout.
  MakeBox("box", {0, 0}, {40, 40});
  const DegenerateRay& r = GetParam();
  EXPECT_FALSE(Physics2D::Raycast(r.origin, r.direction, r.distance));
  EXPECT_TRUE(Physics2D::RaycastAll(r.origin, r.direction, r.distance).empty());
}

// In "tiny_far_away" the length is positive, but neighbouring floats near 1e6 are 0.0625 apart, so
// adding 1e-7 gives the start point again and the segment has no length. Testing the distance
// against zero alone would let it through.
INSTANTIATE_TEST_SUITE_P(Cases, DegenerateRayTest,
                         ::testing::Values(DegenerateRay{"zero_direction", {-50, 0}, {0, 0}, 100},
                                           DegenerateRay{"zero_distance", {-50, 0}, {1, 0}, 0},
                                           DegenerateRay{"negative_distance", {-50, 0}, {1, 0}, -5},
                                           DegenerateRay{"zero_inside", {0, 0}, {1, 0}, 0},
                                           DegenerateRay{"tiny_far_away", {1e6f, 0}, {1, 0}, 1e-7f},
                                           DegenerateRay{"nan_origin", {NAN, 0}, {1, 0}, 100},
                                           DegenerateRay{"nan_distance", {-50, 0}, {1, 0}, NAN},
                                           DegenerateRay{"infinite_direction", {-50, 0}, {INFINITY, 0}, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

class RaycastAllTest : public ::testing::Test {
 protected:
  Engine engine;
};

// Boxes are created in the order c, a, b, so creation order cannot pass for distance order.
TEST_F(RaycastAllTest, SortedByDistanceEachColliderOnce) {
  MakeBox("c", {300, 0}, {20, 20});
  MakeBox("a", {0, 0}, {40, 40});  // the ray starts inside this one
  MakeBox("b", {100, 0}, {20, 20});
  MakeBox("off_axis", {200, 100}, {20, 20});
  const auto hits = Physics2D::RaycastAll({0, 0}, {1, 0}, 1000);
  // The fourth box covers y 90 to 110 and the ray runs along y = 0, which leaves three hits.
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(NameOf(hits[0].collider), "a");
  EXPECT_FLOAT_EQ(hits[0].distance, 0);
  EXPECT_EQ(NameOf(hits[1].collider), "b");
  EXPECT_NEAR(hits[1].distance, 90, kEps);
  EXPECT_EQ(NameOf(hits[2].collider), "c");
  // The left face is at 300 - 10 = 290, and 290 / 1000 gives the fraction 0.29.
  EXPECT_NEAR(hits[2].distance, 290, kEps);
  EXPECT_NEAR(hits[2].fraction, 0.29f, kEps);
}

// Both boxes fill the same space, so both are hit at distance 90 and only the tie rule decides.
// The single query and the list must agree on the winner.
TEST_F(RaycastAllTest, EqualDistancesGoToTheLowerInstanceId) {
  BoxCollider2D* first = MakeBox("first", {100, 0}, {20, 20});
  BoxCollider2D* second = MakeBox("second", {100, 0}, {20, 20});
  // Re-adding the first puts it after the second inside Box2D; the answer must not change.
  first->SetEnabled(false);
  first->SetEnabled(true);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 1000).collider, first);
  const auto hits = Physics2D::RaycastAll({0, 0}, {1, 0}, 1000);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider, first);
  EXPECT_EQ(hits[1].collider, second);
}

// The out form gives what the returning form gives, in the same order, into a reused vector:
// stale entries go, and a vector that is large enough keeps its buffer.
TEST_F(RaycastAllTest, TheOutFormReusesItsVector) {
  MakeBox("far", {300, 0}, {20, 20}, 0, 1);
  MakeBox("start", {0, 0}, {40, 40});
  MakeBox("near", {100, 0}, {20, 20});
  MakeBox("twin", {100, 0}, {20, 20});
  // Starts with one default hit, a stale entry that the first query has to remove.
  std::vector<RaycastHit2D> out(1);
  out.reserve(8);
  // Taken after reserve, which may move the storage. Eight slots exceed the four possible hits, so
  // no later query has a reason to reallocate.
  const RaycastHit2D* buffer = out.data();
  // The masks give 4 hits, then 3 on layer 0, then 1 on layer 1, so the vector shrinks each time
  // and leftovers would show up in its size.
  for (LayerMaskBits mask : {LayerMask::kAll, LayerMaskBits{1u << 0}, LayerMaskBits{1u << 1}}) {
    const auto expected = Physics2D::RaycastAll({0, 0}, {1, 0}, 1000, mask);
    EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 1000, out, mask), static_cast<int>(expected.size()));
    ASSERT_EQ(out.size(), expected.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
      EXPECT_EQ(out[i].collider, expected[i].collider) << i;
      EXPECT_FLOAT_EQ(out[i].distance, expected[i].distance) << i;
      EXPECT_EQ(out[i].point, expected[i].point) << i;
    }
    EXPECT_EQ(out.data(), buffer);
  }
  // Growing from 1 entry back to 4, with the mask left to its default. The middle two entries tie
  // at distance 90, so only the ends are checked by name.
  ASSERT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 1000, out), 4);
  EXPECT_EQ(NameOf(out[0].collider), "start");
  EXPECT_EQ(NameOf(out[3].collider), "far");
  // A rejected ray must still empty the vector; otherwise the caller would read the four hits of
  // the previous query.
  EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {0, 0}, 1000, out), 0);
  EXPECT_TRUE(out.empty());
}

}  // namespace
