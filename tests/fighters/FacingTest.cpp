// Facing the opponent and the geometric queries.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "FighterTestKit.h"

namespace fighter_test {
namespace {

using FacingTest = FighterTest;

// Compares each component with a small tolerance, since normalised and rotated vectors carry float
// rounding that an exact comparison would reject.
void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Runs one pair of fighters through all cases, setting both positions and the grounded flag anew
// each time so that no case leans on the one before. The mirror follows the opponent's side in
// every case, while the tilt needs the air or a forced call.
TEST_F(FacingTest, TheBodyMirrorsTowardsTheOpponentAndTiltsOnlyWhenAllowed) {
  struct Case {
    const char* name;
    engine::Vector3 opponent;
    bool grounded;
    bool force;
    bool facingRight;
    engine::Vector3 right;  // expected right axis of the body
  };
  const engine::Vector3 me{0, 100, 0};
  // The offset from (0, 100) to (300, 500) is (300, 400), with length 500, which gives (0.6, 0.8).
  const engine::Vector3 upRight = glm::normalize(engine::Vector3(300, 400, 0));
  // A mirrored body's right axis points away from the opponent. For the one up left the direction
  // is (-0.6, 0.8), so the axis is (0.6, -0.8); for the one down left it is (0.6, 0.8).
  const Case cases[] = {
      {"ground, opponent right", {200, 100, 0}, true, false, true, {1, 0, 0}},
      {"ground, opponent left", {-200, 100, 0}, true, false, false, {1, 0, 0}},
      {"ground, opponent above", {300, 500, 0}, true, false, true, {1, 0, 0}},
      {"same x counts as left", {0, 300, 0}, true, false, false, {1, 0, 0}},
      {"air, opponent up right", {300, 500, 0}, false, false, true, upRight},
      {"air, opponent up left", {-300, 500, 0}, false, false, false, {upRight.x, -upRight.y, 0}},
      {"forced on the ground", {300, 500, 0}, true, true, true, upRight},
      {"forced, opponent down left", {-300, -300, 0}, true, true, false, {upRight.x, upRight.y, 0}},
  };
  BuildFighters();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player->transform()->SetPosition(me);
    bot->transform()->SetPosition(c.opponent);
    Ground(player, c.grounded);
    if (c.force) {
      player->ForceFacingEnemy();
    } else {
      player->UpdateFacingEnemy();
    }
    EXPECT_EQ(player->isFacingRight, c.facingRight);
    EXPECT_EQ(player->bodyTrans->localScale(), engine::Vector3(c.facingRight ? 1.0f : -1.0f, 1, 1));
    ExpectNear(player->bodyTrans->right(), c.right);
  }
}

TEST_F(FacingTest, StopFacingRemovesTheTiltAndKeepsTheMirror) {
  BuildFighters();
  bot->transform()->SetPosition({-400, 400, 0});
  Ground(player, false);
  player->UpdateFacingEnemy();
  // Resets the rotation only: the right axis returns to (1, 0, 0) while the x scale stays -1.
  player->StopFacingEnemy();
  EXPECT_FALSE(player->isFacingRight);
  EXPECT_EQ(player->bodyTrans->localScale(), engine::Vector3(-1, 1, 1));
  ExpectNear(player->bodyTrans->right(), {1, 0, 0});
}

// Heights are the opponent's y minus one's own, 160 - 200 = -40 for the player. The offset (30,
// -40) has length 50, hence (0.6, -0.8).
TEST_F(FacingTest, OpponentQueriesUseBothRoots) {
  BuildFighters();
  player->transform()->SetPosition({0, 200, 0});
  bot->transform()->SetPosition({30, 160, 0});
  EXPECT_FLOAT_EQ(player->GetOpHight(), -40.0f);
  EXPECT_FLOAT_EQ(bot->GetOpHight(), 40.0f);
  ExpectNear(player->GetOpDirection(), {0.6f, -0.8f, 0});
  ExpectNear(bot->GetSkillDirection(), {-0.6f, 0.8f, 0});
  // With both at one point there is no direction, and the result must be zero, not the NaN that
  // normalising a zero vector gives.
  bot->transform()->SetPosition({0, 200, 0});
  ExpectNear(player->GetOpDirection(), {0, 0, 0});
}

TEST_F(FacingTest, TheAttackDirectionIsHorizontalOnTheGroundAndTowardsTheOpponentInTheAir) {
  BuildFighters();
  player->transform()->SetPosition({0, 20, 0});
  bot->transform()->SetPosition({-30, 60, 0});
  Ground(player, true);
  player->UpdateFacingEnemy();
  ExpectNear(player->GetAtkDirection(), {-1, 0, 0});
  // The facing is not updated again, so the air direction (-30, 40) / 50 must come out right
  // without it.
  Ground(player, false);
  ExpectNear(player->GetAtkDirection(), {-0.6f, 0.8f, 0});
}

TEST_F(FacingTest, SpawnPositionsFollowTheMirrorAndTheTilt) {
  BuildFighters();
  player->transform()->SetPosition({0, 100, 0});
  bot->transform()->SetPosition({-500, 100, 0});
  Ground(player, true);
  player->UpdateFacingEnemy();
  // The mirror turns the offset (40, 10) into (-40, 10) before the position (0, 100) is added.
  ExpectNear(player->CalculatorSpawnPosition({40, 10, 0}), {-40, 110, 0});
  bot->transform()->SetPosition({300, 400, 0});
  Ground(player, false);
  player->UpdateFacingEnemy();  // facing right, tilted 45 degrees up
  // At 45 degrees, 40 units forward become about 28.28 on each axis, so the spawn point is near
  // (28.28, 128.28).
  const float d = 40.0f / std::sqrt(2.0f);
  ExpectNear(player->CalculatorSpawnPosition({40, 0, 0}), {d, 100 + d, 0});
}

}  // namespace
}  // namespace fighter_test
