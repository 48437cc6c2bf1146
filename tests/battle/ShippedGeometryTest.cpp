// The shipped fighter templates in the real battle scene: the rush connects from any height, a
// hard-hit fighter bounces off the ceiling, and resting fighters do not stay inside each other.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ShippedBattleTest.h"
#include "battle/InGameManager.h"
#include "battle/MapInfo.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "fighters/BaseCharacter.h"
#include "fighters/BattleTrace.h"
#include "fighters/FighterMoveController2D.h"
#include "fighters/StateParam.h"
#include "flow/GameBoot.h"

namespace {

class ShippedGeometryTest : public ShippedBattleTest {
 protected:
  static void Put(BaseCharacter* fighter, float x, float y) { fighter->transform()->SetPosition({x, y, 0}); }
  static const MapInfo& Stage() { return *engine::GameObject::FindWithTag("MAP")->GetComponent<MapInfo>(); }
  static engine::Bounds2D Body(const BaseCharacter* fighter) {
    return fighter->moveHandler->bodyBoxCollider->bounds();
  }
};

struct RushCase {
  const char* name;
  float dx;  // rusher's position relative to its target's
  float dy;
};

TEST_F(ShippedGeometryTest, ThePlayersRushConnectsFromAnyHeight) {
  const RushCase cases[] = {
      {"level", -190, 0},         {"above", -150, 150},        {"below", -150, -150},
      {"high above", -60, 200},   {"far below", -60, -200},    {"shallow above", -200, 100},
      {"right, above", 150, 150}, {"right, below", 150, -150}, {"right, level", 190, 0},
      {"close, beside", -40, 30}, {"close, below", -30, -40},  {"close, straight above", -1, 130},
  };
  for (const RushCase& c : cases) {
    SCOPED_TRACE(c.name);
    const float targetY = 300;
    Put(bot(), 0, targetY);
    Put(player(), c.dx, targetY + c.dy);
    bot()->ChangeState(StateID::IDLE_STATE);
    Tick();
    records.clear();
    player()->queueState = StateID::ATTACK_STRONG_STATE;
    player()->ChangeState(StateID::PUSH_MOVE_STATE,
                          MakeStateParam<PushMoveSatetParam>(PushType::STRONG_MOVE));
    for (int frame = 0; frame < 60 && player()->currentStateID() == StateID::PUSH_MOVE_STATE; ++frame)
      Tick();
    std::string result;
    bool landed = false;
    for (const engine::Json& r : records) {
      if (r.value("event", "") == "push" && r.value("fighter", "").rfind("Player_", 0) == 0)
        result = r.value("result", "");
      if (r.value("event", "") == "hit" && r.value("indexName", "") == "STRONG_ATK_MOVE" &&
          r.value("result", "") == "landed")
        landed = true;
    }
    EXPECT_EQ(result, "contact");
    EXPECT_TRUE(landed);
    EXPECT_EQ(player()->currentStateID(), StateID::ATTACK_STRONG_STATE);
    // Let the strong attack play out before the next case.
    player()->ChangeState(StateID::IDLE_STATE);
    Tick(60);
  }
}

TEST_F(ShippedGeometryTest, AHardHitNearTheTopBouncesOffTheCeiling) {
  const MapInfo& stage = Stage();
  // The attacker below, so the struck fighter flies straight up.
  Put(player(), 0, stage.limitMoveTop - 400);
  Put(bot(), 0, stage.limitMoveTop - 150);
  Tick();
  const HitData* counter = player()->GetHitData(HitDataIndexName::COUNTER);
  ASSERT_NE(counter, nullptr);
  // A hard hit that flies the victim far, straight away from the attacker.
  HitData hard = *counter;
  hard.hitType = HitType::HARD;
  hard.pushType = PushType::HARD_HIT;
  hard.pushDirection = 0;
  bot()->OnGetHit(&hard, bot()->transform()->position(), {0, 1, 0});
  ASSERT_EQ(bot()->currentStateID(), StateID::HIT_HARD_STATE);
  float highest = bot()->transform()->position().y;
  float highestTop = Body(bot()).max.y;
  bool cameDown = false;
  for (int frame = 0; frame < 30 && bot()->currentStateID() == StateID::HIT_HARD_STATE; ++frame) {
    const float before = bot()->transform()->position().y;
    Tick();
    const float y = bot()->transform()->position().y;
    highest = std::max(highest, y);
    highestTop = std::max(highestTop, Body(bot()).max.y);
    if (y < before - 0.5f && highest > y) cameDown = true;
  }
  EXPECT_TRUE(cameDown) << "highest " << highest;
  EXPECT_LE(highestTop, stage.limitMoveTop + 0.01f);
}

// Whatever reaction came before, a fighter back in idle on the ground stands upright in its idle
// clip: the knock-down's lying pose does not linger.
TEST_F(ShippedGeometryTest, AFighterBackInIdleStandsUpFromAKnockDown) {
  const MapInfo& stage = Stage();
  Put(player(), -60, stage.limitMoveBottom + 20);
  Put(bot(), 0, stage.limitMoveBottom + 60);
  Tick();
  const HitData* counter = player()->GetHitData(HitDataIndexName::COUNTER);
  ASSERT_NE(counter, nullptr);
  HitData hard = *counter;
  hard.pushType = PushType::HARD_HIT;
  hard.pushDirection = -60;  // down into the floor: knocked down
  bot()->OnGetHit(&hard, bot()->transform()->position(), {1, 0, 0});
  ASSERT_EQ(bot()->currentStateID(), StateID::HIT_HARD_STATE);
  bool lay = false;
  engine::Transform* pelvis = bot()->transform()->Find("BODY/PELVIS");
  ASSERT_NE(pelvis, nullptr);
  for (int frame = 0; frame < 120 && bot()->currentStateID() != StateID::IDLE_STATE; ++frame) {
    Tick();
    if (bot()->animator->IsPlaying("Dead")) lay = true;
  }
  ASSERT_TRUE(lay) << "never knocked down";
  ASSERT_EQ(bot()->currentStateID(), StateID::IDLE_STATE);
  Tick(3);
  EXPECT_TRUE(bot()->animator->IsPlaying("Idle"));
  const engine::Vector3 right = bot()->bodyTrans->right();
  EXPECT_NEAR(std::abs(right.x), 1.0f, 1e-3f) << "the body is still tilted";
  EXPECT_LT(std::abs(std::remainder(pelvis->localEulerAngles().z, 360.0f)), 15.0f) << "still lying";
  EXPECT_GT(pelvis->localPosition().y, 40.0f) << "still lying";
}

TEST_F(ShippedGeometryTest, RestingFightersSlideOutOfEachOther) {
  Put(player(), 5, 300);
  Put(bot(), 0, 310);
  Tick(60);
  const engine::Bounds2D a = Body(player());
  const engine::Bounds2D b = Body(bot());
  EXPECT_LE(std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x), 0.5f);
  // Each stepped away from the other's side.
  EXPECT_GT(player()->transform()->position().x, 5.0f);
  EXPECT_LT(bot()->transform()->position().x, 0.0f);
}

}  // namespace
