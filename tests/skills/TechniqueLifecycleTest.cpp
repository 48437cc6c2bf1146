// What all five techniques share: the aim at launch, the end of a flight that touches nothing and
// the pause.

#include <gtest/gtest.h>

#include "TechniqueTestKit.h"
#include "engine/animation/Animator.h"
#include "skills/AreaTechnique.h"
#include "skills/DragonPunch.h"
#include "skills/KiGhostSpecial.h"

namespace skill_test {
namespace {

using TechniqueLifecycleTest = TechniqueTest;

void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// The flight direction of the techniques that keep one apart from their facing.
const engine::Vector3* MoveDirectionOf(const BaseSkill* skill) {
  if (const auto* punch = dynamic_cast<const DragonPunch*>(skill)) return &punch->moveDirection;
  if (const auto* ghost = dynamic_cast<const KiGhostSpecial*>(skill)) return &ghost->moveDirection;
  return nullptr;
}

TEST_F(TechniqueLifecycleTest, ALaunchAimsAtTheOpponentAndMirrorsTheFistAndTheGhostForALeftFacingOwner) {
  struct Case {
    const char* prefab;
    bool byTheBot;
    engine::Vector3 scale;
    engine::Vector3 right;
    engine::Vector3 move;  // for the fist and the ghost
  };
  // From (0, 200): the bot's feet at (100, 50) lie along (0.5547, -0.8321), the player's at
  // (-100, 50) along (-0.5547, -0.8321).
  const engine::Vector3 toBot{0.5547002f, -0.8320503f, 0};
  const engine::Vector3 toPlayer{-0.5547002f, -0.8320503f, 0};
  const Case cases[] = {
      {"Skills/TestBigBang", false, {0, 0, 1}, toBot, {}},
      {"Skills/TestEnergyBall", true, {0.5f, 0.5f, 1}, toPlayer, {}},
      {"Skills/TestKengZang", false, {0.5f, 0.5f, 1}, toBot, {}},
      {"Skills/TestDragonPunch", false, {1, 1, 1}, toBot, toBot},
      {"Skills/TestDragonPunch", true, {-1, 1, 1}, -toPlayer, toPlayer},
      {"Skills/TestKiGhostSpecial", false, {1, 1, 1}, toBot, toBot},
      {"Skills/TestKiGhostSpecial", true, {-1, 1, 1}, -toPlayer, toPlayer},
  };
  player->isFacingRight = true;
  bot->isFacingRight = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.prefab) + (c.byTheBot ? " by the bot" : " by the player"));
    BaseCharacter* owner = c.byTheBot ? static_cast<BaseCharacter*>(bot) : player;
    BaseSkill* skill = Launch<BaseSkill>(c.prefab, owner, {0, 200, 0}, {0, 1, 0}, false);
    ASSERT_NE(skill, nullptr);
    ExpectNear(skill->transform()->localScale(), c.scale);
    ExpectNear(skill->transform()->right(), c.right);
    if (const engine::Vector3* move = MoveDirectionOf(skill)) ExpectNear(*move, c.move);
    skill->GetDestroy();
    TickExact(32);
  }
}

TEST_F(TechniqueLifecycleTest, AFlightThatTouchesNothingEndsWithItsLifeTimeWithoutExploding) {
  struct Case {
    const char* prefab;
    double vanishesAt;  // seconds after launch, ± two frames
  };
  const Case cases[] = {
      {"Skills/TestBigBang", 2},
      {"Skills/TestEnergyBall", 2},
      {"Skills/TestDragonPunch", 2},
      {"Skills/TestKengZang", 2},
      // A fifth of a second to re-aim, then its life of 1 s.
      {"Skills/TestKiGhostSpecial", 1.2},
  };
  bot->transform()->SetPosition({3000, 50, 0});  // far beyond every flight
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefab);
    trace.clear();
    BaseSkill* skill = Launch<BaseSkill>(c.prefab, player, {0, 300, 0}, {1, 0, 0}, false);
    ASSERT_NE(skill, nullptr);
    skill->OnActiveSkill(true);
    const double launched = engine::Time::timeAsDouble();
    ASSERT_TRUE(TickUntil([&] { return InPool(skill); }));
    EXPECT_NEAR(engine::Time::timeAsDouble() - launched, c.vanishesAt, 2 * kFrame + 1e-6);
    EXPECT_TRUE(SkillRecords("exploded").empty());
    EXPECT_TRUE(StrikeTimes().empty());
    EXPECT_EQ(EffectsOut("TestCounter"), 0);
  }
}

TEST_F(TechniqueLifecycleTest, APausedTechniqueNeitherMovesNorAnimatesWhileItsTweensRunOn) {
  struct Case {
    const char* prefab;
    bool area;     // its animation stops too
    bool growing;  // a scale tween runs at the time of the pause
  };
  const Case cases[] = {
      {"Skills/TestBigBang", true, true},          {"Skills/TestEnergyBall", true, true},
      {"Skills/TestDragonPunch", true, false},     {"Skills/TestKengZang", true, true},
      {"Skills/TestKiGhostSpecial", false, false},
  };
  bot->transform()->SetPosition({3000, 50, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefab);
    BaseSkill* skill = Launch<BaseSkill>(c.prefab, player, {0, 300, 0}, {1, 0, 0}, false);
    ASSERT_NE(skill, nullptr);
    skill->OnActiveSkill(true);
    if (!c.area) TickExact(14);  // the ghost sets off after its re-aim
    const auto* animator = skill->GetComponentInChildren<engine::Animator>();
    ASSERT_NE(animator, nullptr);

    BattlePauseEvent().Invoke(true);
    const engine::Vector3 position = skill->transform()->position();
    const engine::Vector3 scale = skill->transform()->localScale();
    TickExact(8);
    EXPECT_EQ(skill->transform()->position(), position);
    EXPECT_EQ(animator->speed, c.area ? 0.0f : 1.0f);
    EXPECT_EQ(skill->transform()->localScale() != scale, c.growing);

    BattlePauseEvent().Invoke(false);
    TickExact();
    EXPECT_NE(skill->transform()->position(), position);
    EXPECT_EQ(animator->speed, 1.0f);
    skill->GetDestroy();
    TickExact(32);
  }
}

}  // namespace
}  // namespace skill_test
