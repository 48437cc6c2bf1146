// The homing ghost: its release, its flight, its one strike and what it does to other skills.

#include <gtest/gtest.h>

#include "TechniqueTestKit.h"
#include "skills/KiGhostSpecial.h"
#include "skills/TechniqueAim.h"

namespace skill_test {
namespace {

using KiGhostSpecialTest = TechniqueTest;

// The template: 300 units per second at launch, 64 more each second.
constexpr float kStartSpeed = 300;

TEST_F(KiGhostSpecialTest, AReleasePlaysActiveThenReaimsAFifthOfASecondLaterAndAccelerates) {
  auto* ghost = Launch<KiGhostSpecial>("Skills/TestKiGhostSpecial", player, {0, 300, 0}, {1, 0, 0}, false);
  ASSERT_NE(ghost, nullptr);
  ghost->OnActiveSkill(false);  // released whatever the argument
  EXPECT_TRUE(ghost->anim->IsPlaying("active"));
  bot->transform()->SetPosition({300, 50, 0});  // the ghost re-aims at where the bot is then

  TickExact(12);  // 0.1875 s
  EXPECT_FALSE(ghost->IsActivedSkill());
  EXPECT_EQ(ghost->transform()->position(), engine::Vector3(0, 300, 0));
  TickExact();
  EXPECT_TRUE(ghost->IsActivedSkill());
  const engine::Vector3 toBot = UnitVector(engine::Vector3(300, -250, 0));
  EXPECT_NEAR(ghost->moveDirection.x, toBot.x, 1e-5f);
  EXPECT_NEAR(ghost->moveDirection.y, toBot.y, 1e-5f);

  TickExact(4);  // each frame one unit per second faster: 301, 302, 303, 304
  const float flown = (4 * kStartSpeed + 1 + 2 + 3 + 4) * kFrame;
  EXPECT_NEAR(glm::length(ghost->transform()->position() - engine::Vector3(0, 300, 0)), flown, 1e-3f);
  EXPECT_NEAR(ghost->currentSpd, kStartSpeed + 4, 1e-4f);
}

TEST_F(KiGhostSpecialTest, ItStrikesTheFighterOnceWithTheEndHitAndLeavesItsHitEffectWhereItStopped) {
  auto* ghost = Launch<KiGhostSpecial>("Skills/TestKiGhostSpecial", player, {0, 94, 0}, {1, 0, 0}, false);
  ASSERT_NE(ghost, nullptr);
  bot->transform()->SetPosition({100, 94, 0});  // straight ahead: the ray meets the body side on
  ghost->OnActiveSkill(true);
  ASSERT_TRUE(TickUntil([&] { return InPool(ghost); }));

  const std::vector<engine::Json> struck = SkillRecords("struck");
  ASSERT_EQ(struck.size(), 1u);
  EXPECT_EQ(struck[0].value("indexName", ""), "SPECIAL_SKILL_END");
  EXPECT_EQ(struck[0].value("other", ""), bot->gameObject()->name());
  EXPECT_EQ(HitsOn(bot), 1);
  // It stops in front of the body (x 80): the strike is tested before the move.
  EXPECT_LT(ghost->transform()->position().x, 80);
  EXPECT_GT(ghost->transform()->position().x, 80 - 310 * kFrame);
  EXPECT_EQ(EffectsOut("TestCounter"), 1);
}

TEST_F(KiGhostSpecialTest, OnlyAnOpposingKiBlastStopsIt) {
  struct Case {
    const char* name;
    KI_MOVE_TYPE type;
    bool theBots;
    bool bothGone;
  };
  const Case cases[] = {
      {"an opposing blast: both gone", KI_MOVE_TYPE::KI_BLAST, true, true},
      {"a blast of its own team", KI_MOVE_TYPE::KI_BLAST, false, false},
      {"an opposing ball", KI_MOVE_TYPE::KI_BALL, true, false},
      {"an opposing beam", KI_MOVE_TYPE::KI_BEAM, true, false},
  };
  bot->transform()->SetPosition({3000, 300, 0});  // straight ahead, far away
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    trace.clear();
    StandInSkill* other =
        PlaceStandIn(c.type, c.theBots ? static_cast<BaseCharacter*>(bot) : player, {40, 300, 0});
    auto* ghost = Launch<KiGhostSpecial>("Skills/TestKiGhostSpecial", player, {0, 300, 0}, {1, 0, 0}, false);
    ASSERT_NE(ghost, nullptr);
    ghost->OnActiveSkill(true);
    TickExact(13 + 20);  // re-aim, then 20 frames: past the stand-in at x 40

    EXPECT_EQ(InPool(ghost), c.bothGone);
    EXPECT_EQ(other->destroyed, c.bothGone ? 1 : 0);
    EXPECT_EQ(SkillRecords("destroyed").size(), c.bothGone ? 1u : 0u);
    if (!c.bothGone) {
      EXPECT_GT(ghost->transform()->position().x, 60);
    }
    EXPECT_EQ(other->beamHits + other->specialHits, 0);
    EXPECT_TRUE(StrikeTimes().empty());
    ghost->GetDestroy();
    other->gameObject()->SetActive(false);
  }
}

}  // namespace
}  // namespace skill_test
