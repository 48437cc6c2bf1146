// The stage-box contact test, clipping, attack movement, dash targets and the ground shadow.

#include <gtest/gtest.h>

#include "FighterTestKit.h"
#include "engine/core/Random.h"
#include "engine/physics2d/BoxCollider2D.h"

namespace fighter_test {
namespace {

// Drives one bare FighterMoveController2D inside a stage box of x -700..700 and y 20..650.
// MakeMover builds the object, and a test then places it and takes one of two paths. Contact flags
// and the shadow are read after a Tick, because the frame step brings them up to date, while Move,
// MoveATK and the dash queries are checked straight after the call. Two sizes matter in the
// expected numbers: the 40x40 contact size and the 40x92 body box.
constexpr int kEnemyLayer = 10;

class MoveControllerTest : public FighterTest {
 protected:
  // A fighter root with a 40×92 body box on "BODY", a shadow under it, and a 40×40 contact size.
  FighterMoveController2D* MakeMover(const engine::Vector3& position) {
    engine::GameObject* root = engine::GameObject::Create("Mover");
    root->transform()->SetPosition(position);
    engine::GameObject* body = engine::GameObject::Create("BODY", root->transform());
    body->AddComponent<engine::BoxCollider2D>()->SetSize({40, 92});
    // The shadow hangs under BODY, so a tilt or mirror of the body reaches it through the
    // hierarchy; the tilt test depends on that. The member points to the shadow of the mover built
    // last.
    shadow = engine::GameObject::Create("SHADOW", body->transform());
    auto* mover = root->AddComponent<FighterMoveController2D>();
    mover->colliderSize = {40, 40};
    // The mask holds one bit per layer, so layer number 10 becomes 1 << 10 = 1024.
    // MakeOpponentBody must put its box on the same layer, or attack movement would not see it.
    mover->EnemyMask = (1u << kEnemyLayer);
    return mover;
  }

  // An opponent body box (centre `x`, y 100) on the enemy layer.
  void MakeOpponentBody(float x) {
    engine::GameObject* go = engine::GameObject::Create("Opponent");
    go->SetLayer(kEnemyLayer);
    go->transform()->SetPosition({x, 100, 0});
    go->AddComponent<engine::BoxCollider2D>()->SetSize({40, 92});
  }

  engine::GameObject* shadow = nullptr;
};

// The lower edge is y - 20 and the floor is at 20. At y 41.9 the edge is 21.9, a gap of 1.9, which
// counts as contact; at y 42 the gap is exactly 2 and does not, so the tolerance excludes its
// limit.
TEST_F(MoveControllerTest, ContactFlagsUseTheTwoUnitTolerance) {
  struct Case {
    const char* name;
    engine::Vector3 position;  // contact box 40×40 around it; stage x -700..700, y 20..650
    bool below, above, left, right;
  };
  const Case cases[] = {
      {"lower edge 1.9 above the floor", {0, 20 + 20 + 1.9f, 0}, true, false, false, false},
      {"lower edge 2.0 above the floor", {0, 20 + 20 + 2.0f, 0}, false, false, false, false},
      {"past the floor stays grounded", {0, 0, 0}, true, false, false, false},
      {"top edge 1.5 under the ceiling", {0, 650 - 20 - 1.5f, 0}, false, true, false, false},
      {"left edge 1.0 from the wall", {-700 + 20 + 1.0f, 300, 0}, false, false, true, false},
      {"right edge on the wall, on the floor", {700 - 20, 40, 0}, true, false, false, true},
  };
  FighterMoveController2D* mover = MakeMover({0, 300, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Setting the position directly bypasses the clipping in Move, which is how a row can start
    // below the floor. One mover serves all rows, so this also shows that old flags do not linger.
    mover->transform()->SetPosition(c.position);
    Tick();
    EXPECT_EQ(mover->IsGrounded(), c.below);
    EXPECT_EQ(mover->HitSky(), c.above);
    EXPECT_EQ(mover->collisionState.left, c.left);
    EXPECT_EQ(mover->collisionState.right, c.right);
    EXPECT_EQ(mover->HitWall(), c.left || c.right);
  }
}

TEST_F(MoveControllerTest, BecameGroundedIsTrueOnTheLandingFrameOnly) {
  FighterMoveController2D* mover = MakeMover({0, 200, 0});
  // This airborne frame gives the landing something to differ from. At y 41 the lower edge is 1
  // above the floor, inside the tolerance, and the second grounded Tick turns "became" into "was".
  Tick();
  EXPECT_FALSE(mover->IsGrounded());
  mover->transform()->SetPosition({0, 41, 0});
  Tick();
  EXPECT_TRUE(mover->IsGrounded());
  EXPECT_TRUE(mover->BecameGroundedThisFrame());
  EXPECT_FALSE(mover->WasGroundedLastFrame());
  Tick();
  EXPECT_TRUE(mover->IsGrounded());
  EXPECT_FALSE(mover->BecameGroundedThisFrame());
  EXPECT_TRUE(mover->WasGroundedLastFrame());
}

// Sideways and downward limits use the contact half size: 700 - 20 = 680 and 20 + 20 = 40. Upward
// the body box counts instead: 650 - 92 / 2 = 604.
TEST_F(MoveControllerTest, MovementIsClippedToTheStageBox) {
  struct Case {
    const char* name;
    engine::Vector3 start;
    engine::Vector2 delta;
    engine::Vector3 end;
  };
  const Case cases[] = {
      {"right edge stops on the limit", {670, 300, 0}, {50, 0}, {680, 300, 0}},
      {"a step inside is untouched", {600, 300, 0}, {50, 0}, {650, 300, 0}},
      {"a step away from the wall is untouched", {680, 300, 0}, {-50, 0}, {630, 300, 0}},
      {"left edge stops on the limit", {-670, 300, 0}, {-50, 0}, {-680, 300, 0}},
      {"down stops 20 units above the floor", {0, 60, 0}, {0, -100}, {0, 40, 0}},
      {"up stops the box top on the ceiling", {0, 590, 0}, {0, 50}, {0, 604, 0}},
      {"both axes clip independently", {670, 60, 0}, {50, -100}, {680, 40, 0}},
  };
  FighterMoveController2D* mover = MakeMover({0, 300, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mover->transform()->SetPosition(c.start);
    mover->Move(c.delta);
    EXPECT_NEAR(mover->transform()->position().x, c.end.x, 1e-3f);
    EXPECT_NEAR(mover->transform()->position().y, c.end.y, 1e-3f);
  }
}

TEST_F(MoveControllerTest, VelocityIsTheClippedStepOverTheFrameTime) {
  FighterMoveController2D* mover = MakeMover({670, 300, 0});
  Tick();  // a frame of 1/60 s is now the frame time
  mover->Move(engine::Vector2{50, 0});
  // From 670 a step of 50 is cut at 680, so 10 units are travelled. Over 1/60 s that is 600 units
  // per second, not the 3000 of the requested step.
  EXPECT_NEAR(mover->velocity.x, 10 * 60.0f, 1e-2f);
  EXPECT_NEAR(mover->velocity.y, 0, 1e-4f);
}

// With the opponent at 60 its left edge is at 40, so the mover's centre stops at 40 - 20 = 20. At
// 35 the edge is at 15, already inside the mover's right edge at 20, so nothing moves.
TEST_F(MoveControllerTest, AttackMovementStopsAtTheOpponentsBody) {
  struct Case {
    const char* name;
    float opponentX;  // the opponent's left edge is 20 to the left of this
    float step;
    float endX;
  };
  const Case cases[] = {
      {"already touching: no movement", 35, 30, 0},
      {"stops with the half width on the contact", 60, 30, 20},
      {"far away: the whole step", 200, 30, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FighterMoveController2D* mover = MakeMover({0, 100, 0});
    MakeOpponentBody(c.opponentX);
    mover->MoveATK(engine::Vector2{c.step, 0});
    EXPECT_NEAR(mover->transform()->position().x, c.endX, 1e-3f);
    // The next row starts a new pair at the same place. The box left at 35 would still block the
    // row with the opponent at 60.
    engine::Object::Destroy(mover->gameObject());
    engine::Object::Destroy(engine::GameObject::Find("Opponent"));
  }
}

TEST_F(MoveControllerTest, AFreeDashNearAWallEndsOnTheLimit) {
  FighterMoveController2D* mover = MakeMover({600, 300, 5});
  // The dash target may lie on the limit itself, 700, whereas Move stops the centre at 680.
  const engine::Vector3 target = mover->CalDashPosition({1, 0});
  EXPECT_FLOAT_EQ(target.x, 700);
  EXPECT_FLOAT_EQ(target.y, 300);
  EXPECT_FLOAT_EQ(target.z, 5);
  // The argument gives a direction, not a distance: a vector of length 3 still leads 200 units
  // down, from 300 to 100.
  const engine::Vector3 down = mover->CalDashPosition({0, -3});
  EXPECT_FLOAT_EQ(down.y, 100);
}

TEST_F(MoveControllerTest, DashAttackPointsSitFifteenUnitsAwayAndFollowTheMirror) {
  struct Case {
    Direction direction;
    engine::Vector2 offset;  // with the body facing right
  };
  // About 10.61 on both axes, which keeps a diagonal offset 15 long like the straight ones.
  const float d = 15.0f / std::sqrt(2.0f);
  const Case cases[] = {
      {Direction::LEFT, {-15, 0}},   {Direction::RIGHT, {15, 0}},      {Direction::UP, {0, 15}},
      {Direction::DOWN, {0, -15}},   {Direction::LEFT_UP, {-d, d}},    {Direction::LEFT_DOWN, {-d, -d}},
      {Direction::RIGHT_UP, {d, d}}, {Direction::RIGHT_DOWN, {d, -d}}, {static_cast<Direction>(42), {15, 0}},
  };
  FighterMoveController2D* mover = MakeMover({100, 300, 0});
  engine::Transform* body = mover->transform()->Find("BODY");
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.direction));
    body->SetLocalScale({1, 1, 1});
    engine::Vector3 p = mover->CalDashAtkPosition(c.direction);
    EXPECT_NEAR(p.x, 100 + c.offset.x, 1e-3f);
    EXPECT_NEAR(p.y, 300 + c.offset.y, 1e-3f);
    // Mirroring the body flips x and leaves y alone: LEFT gives 85 unmirrored and 115 mirrored.
    // The value 42, which names no direction, behaves like RIGHT in both cases.
    body->SetLocalScale({-1, 1, 1});
    p = mover->CalDashAtkPosition(c.direction);
    EXPECT_NEAR(p.x, 100 - c.offset.x, 1e-3f);
    EXPECT_NEAR(p.y, 300 + c.offset.y, 1e-3f);
  }
  // NONE picks a random direction, so just the distance of 15 can be checked. The fixed seed makes
  // the 20 draws repeatable.
  engine::Random::InitState(7);
  body->SetLocalScale({1, 1, 1});
  for (int i = 0; i < 20; ++i) {
    const engine::Vector3 p = mover->CalDashAtkPosition(Direction::NONE);
    EXPECT_NEAR(glm::length(engine::Vector2(p.x - 100, p.y - 300)), 15.0f, 1e-3f);
  }
}

TEST_F(MoveControllerTest, TheShadowShowsOnlyOnTheGroundWhileAliveAndNeverTilts) {
  FighterMoveController2D* mover = MakeMover({0, 200, 0});
  mover->transform()->Find("BODY")->SetLocalEulerZ(30);
  Tick();
  EXPECT_FALSE(shadow->activeSelf());
  mover->transform()->SetPosition({0, 40, 0});
  Tick();
  EXPECT_TRUE(shadow->activeSelf());
  // The body is turned by 30 degrees, so a world right axis of (1, 0) means the controller has
  // cancelled the inherited tilt.
  EXPECT_NEAR(shadow->transform()->right().x, 1, 1e-4f);
  EXPECT_NEAR(shadow->transform()->right().y, 0, 1e-4f);
  // The mover still stands on the floor here, so the shadow disappears because of IsLive alone.
  mover->IsLive = false;
  Tick();
  EXPECT_FALSE(shadow->activeSelf());
}

}  // namespace
}  // namespace fighter_test
