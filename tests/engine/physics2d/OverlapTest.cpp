/*
 * Checks which colliders the overlap queries, rays and box casts find, and in which order. The
 * first tables cover shapes, masks and the border between touching and apart. Later ones change a
 * collider between two queries, by moving, disabling, destroying or reparenting it, and expect the
 * second query to see the new state with no frame needed in between. The last tests cover changes
 * of layer, the order of results, and queries after one Engine replaces another or with none
 * alive. Scenes are built inside the tests, as colliders belong to the Engine of the running test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>

#include "PhysicsTestUtil.h"
#include "TestNames.h"
#include "engine/core/Engine.h"
#include "engine/physics2d/Physics2D.h"

using namespace engine;
using namespace physics_test;

namespace {

// Keeps the order of the query, so comparing two name lists checks the order of the results too.
std::vector<std::string> Names(const std::vector<BoxCollider2D*>& colliders) {
  std::vector<std::string> out;
  for (const BoxCollider2D* c : colliders)
    out.push_back(NameOf(c));
  return out;
}

using NameList = std::vector<std::string>;

// The expected names are listed in result order, and the first one is also the answer expected
// from the single-result query.
struct OverlapCase {
  const char* name;
  Vector2 center;
  Vector2 size;
  float angle;
  LayerMaskBits mask;
  NameList expected;
};
void PrintTo(const OverlapCase& c, std::ostream* os) {
  *os << c.name;
}

class OverlapBoxCaseTest : public ::testing::TestWithParam<OverlapCase> {
 protected:
  void SetUp() override {
    // The top of the ground is at y = 0, where the fighter's body, spanning y 0 to 100, stands on
    // it.
    MakeBox("ground", {0, -10}, {1400, 20}, 0, 8);
    GameObject* fighter = MakeNode("fighter", {100, 50}, {-1, 1});  // facing left
    MakeBox("body", {0, 0}, {40, 100}, 0, 9, fighter->transform());
    // The parent's scale of -1 turns the offset of 40 into 100 - 40 = 60, so the fist spans x 50
    // to 70 and y 65 to 75, apart from the body that starts at x = 80.
    MakeBox("fist", {0, 0}, {20, 10}, 0, 11, fighter->transform(), {40, 20});  // mirrored: at x = 60
    MakeBox("blade", {300, 150}, {100, 4}, 45, 13);
  }
  Engine engine;
};

TEST_P(OverlapBoxCaseTest, FindsExactlyTheOverlappingColliders) {
  const OverlapCase& c = GetParam();
  EXPECT_EQ(Names(Physics2D::OverlapBoxAll(c.center, c.size, c.angle, c.mask)), c.expected);
  BoxCollider2D* first = Physics2D::OverlapBox(c.center, c.size, c.angle, c.mask);
  EXPECT_EQ(NameOf(first), c.expected.empty() ? "<none>" : c.expected.front());
}

// beside_the_blade is (30, 10) from the blade's centre, which is 20 / √2, about 14, off its line,
// while blade and probe together reach about 3.4. In turned_query the centre is 45 off the line
// and the box reaches 30 towards it, leaving 15, or 13 after the blade's half thickness.
INSTANTIATE_TEST_SUITE_P(
    Cases, OverlapBoxCaseTest,
    ::testing::Values(
        OverlapCase{
            "everything_big", {0, 0}, {2000, 2000}, 0, LayerMask::kAll, {"ground", "body", "fist", "blade"}},
        OverlapCase{"mask_body_and_blade",
                    {0, 0},
                    {2000, 2000},
                    0,
                    LayerMask::FromLayer(9) | LayerMask::FromLayer(13),
                    {"body", "blade"}},
        OverlapCase{"mask_none", {0, 0}, {2000, 2000}, 0, LayerMask::kNone, {}},
        // The fist of a left-facing fighter sits on the left of the body.
        OverlapCase{"mirrored_fist_left", {60, 70}, {4, 4}, 0, LayerMask::kAll, {"fist"}},
        OverlapCase{"nothing_where_unmirrored_fist_would_be", {140, 70}, {4, 4}, 0, LayerMask::kAll, {}},
        OverlapCase{"feet_touch_ground", {100, 0}, {10, 1}, 0, LayerMask::kAll, {"ground", "body"}},
        // The blade runs along the 45° diagonal through (300, 150).
        OverlapCase{"on_the_blade", {330, 180}, {2, 2}, 0, LayerMask::kAll, {"blade"}},
        OverlapCase{"beside_the_blade", {330, 160}, {2, 2}, 0, LayerMask::kAll, {}},
        // A turned query box beside the blade misses it; turned across it, it hits.
        OverlapCase{"turned_query",
                    {300 + 45 / std::sqrt(2.0f), 150 - 45 / std::sqrt(2.0f)},
                    {2, 60},
                    45,
                    LayerMask::kAll,
                    {}},
        OverlapCase{"turned_query_across",
                    {300 + 30 / std::sqrt(2.0f), 150 + 30 / std::sqrt(2.0f)},
                    {2, 60},
                    -45,
                    LayerMask::kAll,
                    {"blade"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct GapCase {
  const char* name;
  float gap;  // between the facing edges; negative = overlapping
  bool overlaps;
};
void PrintTo(const GapCase& c, std::ostream* os) {
  *os << c.name;
}

// The parameter combines the gap, the base position and the angle, so each gap is tried at every
// place and turn.
class TouchingTest : public ::testing::TestWithParam<std::tuple<GapCase, float, float>> {
 protected:
  Engine engine;
};

// Two 2x2 boxes side by side at distance 2 + gap between centres, placed near `base` and turned
// by `angle`: touching (gap 0) overlaps, just apart does not.
TEST_P(TouchingTest, EdgesCountJustApartDoesNot) {
  const auto& [g, base, angle] = GetParam();
  const float rad = angle * kDegToRad;
  // The width axis of both boxes. Moving the probe along it keeps the gap exactly between two
  // facing edges at any angle.
  const Vector2 ux(std::cos(rad), std::sin(rad));
  const Vector2 at(base, base * 0.5f);
  MakeBox("box", at, {2, 2}, angle);
  // Each box reaches 1 from its centre, so centres 2 apart touch and the gap is added to that.
  const Vector2 probe = at + ux * (2.0f + g.gap);
  EXPECT_EQ(Physics2D::OverlapBox(probe, {2, 2}, angle) != nullptr, g.overlaps)
      << g.name << " base " << base << " angle " << angle;
  // Casting from farther away along the same line stops at the same place.
  const RaycastHit2D hit = Physics2D::BoxCast(at + ux * 10.0f, {2, 2}, angle, -ux, 8.0f - g.gap);
  // The cast starts 10 away and covers 8 - gap, so it ends 2 + gap from the box, where the probe
  // stood. A cast that just reaches the box has to agree with the overlap test.
  EXPECT_EQ(static_cast<bool>(hit), g.overlaps) << g.name << " base " << base << " angle " << angle;
}

// Large bases bring in float rounding. Near 700 neighbouring floats are about 0.00006 apart, so
// touching boxes rarely line up exactly, yet a gap of 0.01 must still count as apart.
INSTANTIATE_TEST_SUITE_P(
    Cases, TouchingTest,
    ::testing::Combine(::testing::Values(GapCase{"overlap_0_1", -0.1f, true}, GapCase{"touching", 0.0f, true},
                                         GapCase{"apart_0_01", 0.01f, false},
                                         GapCase{"apart_0_1", 0.1f, false}),
                       ::testing::Values(0.0f, 700.0f, -650.0f), ::testing::Values(0.0f, 30.0f, 90.0f)),
    [](const ::testing::TestParamInfo<std::tuple<GapCase, float, float>>& info) {
      // gtest accepts just letters, digits and underscores in test names, so numbers such as -650
      // cannot go in as plain text.
      return testnames::TestName(std::get<0>(info.param).name, "base", std::get<1>(info.param), "angle",
                                 std::get<2>(info.param));
    });

// The 1.9 / 2.0 pair in the game's terms: 2x2 boxes 1.9 apart (centres) overlap, 2.0 touch, 2.1 do not.
TEST(TouchingCentres, OneNineTwoZeroTwoOne) {
  Engine engine;
  MakeBox("box", {0, 0}, {2, 2});
  EXPECT_NE(Physics2D::OverlapBox({1.9f, 0}, {2, 2}, 0), nullptr);
  EXPECT_NE(Physics2D::OverlapBox({2.0f, 0}, {2, 2}, 0), nullptr);
  EXPECT_EQ(Physics2D::OverlapBox({2.1f, 0}, {2, 2}, 0), nullptr);
  EXPECT_NE(Physics2D::OverlapPoint({1.0f, 1.0f}), nullptr);  // the corner itself
  EXPECT_EQ(Physics2D::OverlapPoint({1.01f, 0}), nullptr);
  // A circle of radius 1 around x = 2 meets the box's face at x = 1 exactly, so touching counts
  // for circles as well.
  EXPECT_NE(Physics2D::OverlapCircle({2.0f, 0}, 1.0f), nullptr);
  EXPECT_EQ(Physics2D::OverlapCircle({2.1f, 0}, 1.0f), nullptr);
}

// The change has to take the box out of the queries by one route and leave the collider behind it
// alone.
struct LiveCase {
  const char* name;
  std::function<void(GameObject* parent, BoxCollider2D* box)> change;
};
void PrintTo(const LiveCase& c, std::ostream* os) {
  *os << c.name;
}

class LiveColliderTest : public ::testing::TestWithParam<LiveCase> {
 protected:
  Engine engine;
};

// Inactive objects, inactive parents, disabled and destroyed colliders are not hit.
TEST_P(LiveColliderTest, OnlyLiveCollidersAreHit) {
  GameObject* parent = MakeNode("parent", {0, 0});
  BoxCollider2D* box = MakeBox("box", {100, 0}, {20, 20}, 0, 0, parent->transform());
  // Created without the parent, so switching off or destroying the parent does not affect it.
  MakeBox("behind", {200, 0}, {20, 20});
  // Shows that the box hides the one behind it. Without this the checks below could pass for a box
  // that was never hit.
  ASSERT_EQ(NameOf(Physics2D::Raycast({0, 0}, {1, 0}, 1000).collider), "box");
  GetParam().change(parent, box);
  // The change may have destroyed the box, so names are compared from here on and its pointer is
  // not used.
  EXPECT_EQ(NameOf(Physics2D::Raycast({0, 0}, {1, 0}, 1000).collider), "behind");
  EXPECT_EQ(Physics2D::OverlapPoint({100, 0}), nullptr);
  // The query spans x 0 to 300 and covers both boxes, so a box that was still live would appear in
  // the list.
  EXPECT_EQ(Names(Physics2D::OverlapBoxAll({150, 0}, {300, 10}, 0)), NameList{"behind"});
  EXPECT_EQ(NameOf(Physics2D::BoxCast({0, 0}, {10, 10}, 0, {1, 0}, 1000).collider), "behind");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LiveColliderTest,
    ::testing::Values(
        LiveCase{"object_inactive", [](GameObject*, BoxCollider2D* b) { b->gameObject()->SetActive(false); }},
        LiveCase{"parent_inactive", [](GameObject* p, BoxCollider2D*) { p->SetActive(false); }},
        LiveCase{"collider_disabled", [](GameObject*, BoxCollider2D* b) { b->SetEnabled(false); }},
        LiveCase{"destroyed_in_a_frame",
                 [](GameObject*, BoxCollider2D* b) {
                   // The callback runs later, inside the frame, so it holds the object through a
                   // Ref instead of a raw pointer.
                   Ref<GameObject> go(b->gameObject());
                   Engine::Current()->onRender.Subscribe([go] { Object::Destroy(go.Get()); });
                   // Runs the frame in which the callback destroys the object. The queries that
                   // follow must already miss it.
                   Engine::Current()->Tick(1.0f / 60);
                 }},
        LiveCase{"collider_destroyed", [](GameObject*, BoxCollider2D* b) { Object::Destroy(b); }},
        LiveCase{"parent_destroyed", [](GameObject* p, BoxCollider2D*) { Object::Destroy(p); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The parent's active state and the collider's enabled flag are separate switches. The collider is
// hit again when both are on, and turning one on does not turn on the other.
TEST(LiveColliderReturns, ReactivatedCollidersAreHitAgain) {
  Engine engine;
  GameObject* parent = MakeNode("parent", {0, 0});
  BoxCollider2D* box = MakeBox("box", {100, 0}, {20, 20}, 0, 0, parent->transform());
  parent->SetActive(false);
  box->SetEnabled(false);
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 1000));
  parent->SetActive(true);
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 1000));  // still disabled
  box->SetEnabled(true);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 1000).collider, box);
}

// The box is 20 wide at x = 100 before the change, so the ray first meets it at 90.
struct SyncCase {
  const char* name;
  std::function<void(GameObject* parent, BoxCollider2D* box)> change;
  float expectedHitX;  // where a ray from the left along y = 0 meets the box now
};
void PrintTo(const SyncCase& c, std::ostream* os) {
  *os << c.name;
}

class SyncTest : public ::testing::TestWithParam<SyncCase> {
 protected:
  Engine engine;
};

// Changes since the last query are picked up by the next one, without a frame in between.
TEST_P(SyncTest, NextQuerySeesTheChange) {
  GameObject* parent = MakeNode("parent", {0, 0});
  BoxCollider2D* box = MakeBox("box", {100, 0}, {20, 20}, 0, 0, parent->transform());
  // This first query makes the physics world take in the box at its old place. Without it the test
  // would not show that a later change is noticed.
  ASSERT_NEAR(Physics2D::Raycast({-500, 0}, {1, 0}, 2000).point.x, 90, 1e-3f);
  GetParam().change(parent, box);
  const RaycastHit2D hit = Physics2D::Raycast({-500, 0}, {1, 0}, 2000, LayerMask::FromLayer(0));
  ASSERT_TRUE(hit) << GetParam().name;
  EXPECT_NEAR(hit.point.x, GetParam().expectedHitX, 1e-3f) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SyncTest,
    ::testing::Values(SyncCase{"moved_self",
                               [](GameObject*, BoxCollider2D* b) {
                                 // The left face is half a width before the centre: 150 - 10 =
                                 // 140.
                                 b->transform()->SetLocalPosition({150, 0, 0});
                               },
                               140},
                      SyncCase{"moved_parent",
                               [](GameObject* p, BoxCollider2D*) {
                                 // The child keeps its local 100, so its centre goes to 50 and its
                                 // left face to 40.
                                 p->transform()->SetLocalPosition({-50, 0, 0});
                               },
                               40},
                      SyncCase{"parent_mirrored",
                               [](GameObject* p, BoxCollider2D*) {
                                 // The centre flips from 100 to -100. The box is as wide as
                                 // before, so its left face is at -110 and not at -90.
                                 p->transform()->SetLocalScale({-1, 1, 1});
                               },
                               -110},
                      SyncCase{"scaled",
                               [](GameObject*, BoxCollider2D* b) {
                                 // Scaling makes the box 60 wide around the same centre, which
                                 // gives 100 - 30 = 70.
                                 b->transform()->SetLocalScale({3, 1, 1});
                               },
                               70},
                      SyncCase{"turned_45",
                               [](GameObject*, BoxCollider2D* b) { b->transform()->SetLocalEulerZ(45); },
                               100 - 10 * std::sqrt(2.0f)},
                      SyncCase{"resized",
                               [](GameObject*, BoxCollider2D* b) {
                                 // Reaches the same 70 through the collider's own size, with the
                                 // transform unchanged.
                                 b->SetSize({60, 20});
                               },
                               70},
                      SyncCase{"offset",
                               [](GameObject*, BoxCollider2D* b) {
                                 // The offset moves the centre to 70 while the object stays at
                                 // 100.
                                 b->SetOffset({-30, 0});
                               },
                               60},
                      SyncCase{"moved_back_and_forth",
                               [](GameObject*, BoxCollider2D* b) {
                                 // Many moves with queries in between (past Box2D's move-buffer flush).
                                 for (int i = 0; i < 1000; ++i) {
                                   // The position cycles through 0, 50 and so on up to 300, so the
                                   // box keeps leaving and entering the probed point.
                                   b->transform()->SetLocalPosition({static_cast<float>(i % 7) * 50, 0, 0});
                                   Physics2D::OverlapPoint({0, 0});
                                 }
                                 // The last move alone decides the result: 20 - 10 = 10.
                                 b->transform()->SetLocalPosition({20, 0, 0});
                               },
                               10},
                      SyncCase{"reparented",
                               [](GameObject*, BoxCollider2D* b) {
                                 GameObject* other = MakeNode("other", {300, 0});
                                 // With false the local position is kept, so the centre becomes
                                 // 300 + 100 = 400 and the face 390. Keeping the world position
                                 // would leave it at 90.
                                 b->transform()->SetParent(other->transform(), false);
                               },
                               390}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LayerChanges, ApplyToTheNextQuery) {
  Engine engine;
  BoxCollider2D* box = MakeBox("box", {0, 0}, {10, 10}, 0, 9);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, LayerMask::FromLayer(9)), box);
  // The layer is set on the game object, and the collider has to follow it without being created
  // again.
  box->gameObject()->SetLayer(10);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, LayerMask::FromLayer(9)), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, LayerMask::FromLayer(10)), box);
  box->gameObject()->SetLayer(40);  // outside 0..31: no mask matches it
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

TEST(OverlapOrder, ByInstanceIdNotByInsertion) {
  Engine engine;
  BoxCollider2D* a = MakeBox("a", {0, 0}, {10, 10});
  MakeBox("b", {0, 0}, {10, 10});
  MakeBox("c", {0, 0}, {10, 10});
  // Turning a off and on again puts it into the physics world after b and c. It must still come
  // first, so results cannot simply follow the order of insertion.
  a->SetEnabled(false);
  a->SetEnabled(true);
  std::vector<BoxCollider2D*> out{nullptr, nullptr};  // cleared by the call
  // This overload fills the caller's vector and returns the number of colliders found.
  EXPECT_EQ(Physics2D::OverlapBoxAll({0, 0}, {1, 1}, 0, out), 3);
  EXPECT_EQ(Names(out), (NameList{"a", "b", "c"}));
  EXPECT_EQ(Physics2D::OverlapBox({0, 0}, {1, 1}, 0), a);
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 1)), (NameList{"a", "b", "c"}));
}

TEST(EngineSwitch, EachEngineQueriesOnlyItsOwnColliders) {
  {
    // Destroyed at the end of this block together with its colliders, before the second engine is
    // created.
    Engine first;
    MakeBox("old", {0, 0}, {10, 10});
    EXPECT_NE(Physics2D::OverlapPoint({0, 0}), nullptr);
  }
  // Starts with an empty world. A hit at the origin here would come from the box of the first
  // engine.
  Engine second;
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  BoxCollider2D* fresh = MakeBox("new", {0, 0}, {10, 10});
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), fresh);
}

// No Engine is created here, so there is no world to search. Queries have to return an empty
// result instead of failing.
TEST(NoEngine, QueriesAnswerNothing) {
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 10));
  EXPECT_EQ(Physics2D::OverlapBox({0, 0}, {1, 1}, 0), nullptr);
  EXPECT_FALSE(Physics2D::BoxCast({0, 0}, {1, 1}, 0, {1, 0}, 10));
}

}  // namespace
