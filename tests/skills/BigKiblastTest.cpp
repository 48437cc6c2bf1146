// The big ki blast: four strikes and a final one on a fighter, crashes into beams and balls, and
// the opposing blasts it wipes out on its way.

#include "BlastTestKit.h"
#include "skills/BigKiblast.h"
#include "skills/KiBlast.h"

namespace skill_test {
namespace {

using BigKiblastTest = BlastTest;

bool ExplosionShows(const BigKiblast* blast) {
  const engine::GameObject* look = blast->COLLISION_OBJ.Get();
  return look != nullptr && look->activeSelf();
}

TEST_F(BigKiblastTest, PressedAgainstAFighterItStrikesFourTimesThenWithTheFinalHitAndIsGone) {
  BigKiblast* blast = Launch<BigKiblast>("Skills/TestBigKiblast", player, {-100, 94, 0}, {1, 0, 0});
  ASSERT_NE(blast, nullptr);
  EXPECT_FALSE(ExplosionShows(blast));

  // Game time of each strike, polled frame by frame.
  std::vector<double> normal, final;
  for (int frame = 0; frame < 320 && !InPool(blast); ++frame) {
    const int normalBefore = HitsOn(bot, "SPECIAL_SKILL_NORMAL");
    const int finalBefore = HitsOn(bot, "SPECIAL_SKILL_END");
    TickExact();
    if (HitsOn(bot, "SPECIAL_SKILL_NORMAL") > normalBefore) normal.push_back(engine::Time::timeAsDouble());
    if (HitsOn(bot, "SPECIAL_SKILL_END") > finalBefore) final.push_back(engine::Time::timeAsDouble());
    if (normal.size() == 1 && final.empty()) {
      EXPECT_FLOAT_EQ(blast->currentSpd, 30);
      EXPECT_TRUE(ExplosionShows(blast));
    }
  }
  EXPECT_TRUE(InPool(blast));
  ASSERT_EQ(normal.size(), 4u);
  ASSERT_EQ(final.size(), 1u);
  // Pressed against the bot, each strike comes on the first frame the spacing allows.
  for (std::size_t i = 1; i < normal.size(); ++i) {
    EXPECT_GT(normal[i] - normal[i - 1], 0.15);
    EXPECT_LE(normal[i] - normal[i - 1], 0.15 + kExactFrame);
  }
  EXPECT_GT(final[0] - normal.back(), 0.1);
  EXPECT_LE(final[0] - normal.back(), 0.1 + kExactFrame);

  // A spark where each normal strike touched the body's near edge (x 80), one at the blast for
  // the final hit.
  const auto sparks = Spawned(kSpark);
  ASSERT_EQ(sparks.size(), 5u);
  int atTheEdge = 0;
  for (const engine::Transform* spark : sparks) {
    EXPECT_NEAR(spark->position().y, 94, 1e-3f);
    EXPECT_FLOAT_EQ(spark->position().z, 0);
    atTheEdge += std::abs(spark->position().x - 80) < 1e-3f ? 1 : 0;
  }
  EXPECT_EQ(atTheEdge, 4);
}

TEST_F(BigKiblastTest, CrashingIntoABeamOrBallStopsItShowsTheExplosionAndItGoesASecondLater) {
  struct Case {
    const char* name;
    KI_MOVE_TYPE type;
    bool opponents;
    bool pausedAfterTheCrash;  // the wait runs on regardless
  };
  const Case cases[] = {
      {"the opponent's beam", KI_MOVE_TYPE::KI_BEAM, true, false},
      {"an own beam", KI_MOVE_TYPE::KI_BEAM, false, true},
      {"the opponent's ball", KI_MOVE_TYPE::KI_BALL, true, true},
      {"an own ball", KI_MOVE_TYPE::KI_BALL, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    trace.clear();
    StandInSkill* other = MakeStandIn(c.type, c.opponents ? Fighter(bot) : Fighter(player), {100, 400});
    BigKiblast* blast = Launch<BigKiblast>("Skills/TestBigKiblast", player, {-100, 400, 0}, {1, 0, 0});
    ASSERT_NE(blast, nullptr);
    int frames = 0;
    while (!blast->endSkill && frames++ < 64)
      TickExact();
    ASSERT_TRUE(blast->endSkill);
    EXPECT_EQ(other->beamHits, c.type == KI_MOVE_TYPE::KI_BEAM ? 1 : 0);
    EXPECT_EQ(other->specialHits, c.type == KI_MOVE_TYPE::KI_BALL ? 1 : 0);
    EXPECT_EQ(other->destroyed, 0);
    ASSERT_EQ(SkillRecords("destroyed").size(), 1u);
    EXPECT_EQ(SkillRecords("destroyed")[0].value("other", ""), "StandInSkill");

    if (c.pausedAfterTheCrash) PauseBattle(true);
    const engine::Vector3 stopped = blast->transform()->position();
    TickExact(63);  // just short of 1 s
    EXPECT_FALSE(InPool(blast));
    EXPECT_TRUE(ExplosionShows(blast));
    EXPECT_EQ(blast->transform()->position(), stopped);
    EXPECT_EQ(other->beamHits + other->specialHits, 1);
    TickExact();
    EXPECT_TRUE(InPool(blast));
    PauseBattle(false);
    engine::Object::DestroyImmediate(other->gameObject());
  }
}

TEST_F(BigKiblastTest, ItWipesOutOpposingBlastsOnItsWayAndLeavesItsTeamsAlone) {
  // Both small blasts hold still (paused), so only the big one acts.
  KiBlast* opposing = Launch<KiBlast>("Skills/TestKiBlast", bot, {0, 400, 0}, {-1, 0, 0});
  KiBlast* own = Launch<KiBlast>("Skills/TestKiBlast", player, {100, 400, 0}, {1, 0, 0});
  ASSERT_NE(opposing, nullptr);
  ASSERT_NE(own, nullptr);
  opposing->_isPause = true;
  own->_isPause = true;
  BigKiblast* blast = Launch<BigKiblast>("Skills/TestBigKiblast", player, {-200, 400, 0}, {1, 0, 0});
  ASSERT_NE(blast, nullptr);
  TickExact(48);  // 0.75 s at 500: well past both
  EXPECT_TRUE(InPool(opposing));
  EXPECT_FALSE(InPool(own));
  EXPECT_FALSE(InPool(blast));
  EXPECT_FALSE(blast->endSkill);
  EXPECT_NEAR(blast->transform()->position().x, -200 + 500 * 0.75f, 1e-2f);
  const auto destroyed = SkillRecords("destroyed");
  ASSERT_EQ(destroyed.size(), 1u);
  EXPECT_EQ(destroyed[0].value("skill", ""), "KiBlast");
  EXPECT_EQ(destroyed[0].value("other", ""), "BigKiblast");
}

}  // namespace
}  // namespace skill_test
