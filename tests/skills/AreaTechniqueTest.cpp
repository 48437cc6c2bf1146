// The area techniques: strikes against a fighter, the explosion, KengZang's self-arming and the
// clashes with the other kinds of skill.

#include <gtest/gtest.h>

#include "TechniqueTestKit.h"
#include "engine/audio/AudioSource.h"
#include "skills/BigBang.h"
#include "skills/EnergyBall.h"
#include "skills/KengZang.h"

namespace skill_test {
namespace {

using AreaTechniqueTest = TechniqueTest;

// The bot's body spans x 80..120, y 48..140; a 40 × 40 technique at y 50 flying right runs into it.
const engine::Vector3 kInFrontOfTheBot{0, 50, 0};

// The fixture's frame is 1/64 s, so the ten frames before the release come to 0.156 s, just past
// the strike delay. An empty strike list at that point therefore shows that an unreleased
// technique does not strike, however long it has been pressed against the bot.
TEST_F(AreaTechniqueTest, ABigBangPressedAgainstAFighterStrikesFourTimesSlowingThenExplodes) {
  auto* bang = Launch<BigBang>("Skills/TestBigBang", player, {70, 50, 0}, {1, 0, 0}, false);
  ASSERT_NE(bang, nullptr);
  TickExact(10);  // the first strike waits for 0.15 s of game time
  EXPECT_TRUE(StrikeTimes().empty());
  bang->OnActiveSkill(true);
  EXPECT_FLOAT_EQ(bang->currentSpeed, 200);

  ASSERT_TRUE(TickUntil([&] { return StrikeTimes().size() == 1; }));
  EXPECT_FLOAT_EQ(bang->currentSpeed, 100);
  // The position is read after the tick of the first strike, so the next tick moves wholly at the
  // halved speed: 100 / 64 = 1.5625 units.
  const float x = bang->transform()->position().x;
  TickExact();
  EXPECT_NEAR(bang->transform()->position().x - x, 100 * kFrame, 1e-4);

  // StrikeTimes without a name counts strikes of either kind; asking again by name shows that none
  // of these four was already the final one.
  ASSERT_TRUE(TickUntil([&] { return StrikeTimes().size() == 4; }));
  const std::vector<double> normal = StrikeTimes("SPECIAL_SKILL_NORMAL");
  ASSERT_EQ(normal.size(), 4u);
  for (std::size_t i = 1; i < normal.size(); ++i)
    EXPECT_GT(normal[i] - normal[i - 1], 0.15);
  // This has to be checked before the next tick, because the explosion is recorded exactly one
  // frame after the fourth strike.
  EXPECT_TRUE(SkillRecords("exploded").empty());

  TickExact();
  ASSERT_EQ(SkillRecords("exploded").size(), 1u);
  EXPECT_NEAR(SkillRecords("exploded")[0].value("time", 0.0) - normal.back(), kFrame, 1e-6);
  EXPECT_TRUE(bang->endSkill);
  // Kept to prove, once the explosion is over, that the technique stayed where it burst.
  const engine::Vector3 stopped = bang->transform()->position();

  // The source is taken from the player's audio handle and not from the technique, so the sound
  // can go on after the technique is back in the pool.
  engine::AudioSource* boom = player->audioHandle->Find(SoundIndex::SPECIAL_SKILL_EXPLOSION)->source.Get();
  ASSERT_TRUE(TickUntil([&] { return !StrikeTimes("SPECIAL_SKILL_END").empty(); }));
  EXPECT_NEAR(StrikeTimes("SPECIAL_SKILL_END")[0] - SkillRecords("exploded")[0].value("time", 0.0), 0.25,
              kFrame + 1e-6);
  EXPECT_TRUE(boom->isPlaying());
  EXPECT_TRUE(InPool(bang));
  EXPECT_EQ(bang->transform()->position(), stopped);
  EXPECT_FLOAT_EQ(bang->transform()->localScale().x, 2);
  // Four normal strikes and one final one; the fighter must have taken exactly as many hits as the
  // trace has strikes.
  EXPECT_EQ(StrikeTimes().size(), 5u);
  EXPECT_EQ(HitsOn(bot), 5);
}

TEST_F(AreaTechniqueTest, EachKindStrikesItsOwnNumberOfTimesAtItsOwnSpacing) {
  struct Case {
    const char* prefab;
    std::size_t normalStrikes;
    double normalSpacing;    // more than this between the first strikes
    double endAfterLast;     // the final strike this long after the last first strike, ± a frame
    double endAfterAtLeast;  // and more than this
  };
  const Case cases[] = {
      // The explosion of 0.25 s starts at the test that follows the fourth strike.
      {"Skills/TestBigBang", 4, 0.15, 0.25, 0.2},
      {"Skills/TestEnergyBall", 4, 0.15, 0.25, 0.2},
      // The next frame: no spacing for the final blow.
      {"Skills/TestDragonPunch", 4, 0.15, kFrame, 0},
      // 0.07 s after the first strike: the fifth frame of 1/64 s.
      {"Skills/TestKengZang", 1, 0, 5 * kFrame, 0.07},
  };
  // All the techniques start from the same spot with the bot in their way, so only the prefab
  // differs from case to case. The trace is emptied first, since the strike times are read from it
  // and would otherwise include the previous case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefab);
    trace.clear();
    BaseSkill* skill = Launch<BaseSkill>(c.prefab, player, kInFrontOfTheBot, {1, 0, 0}, false);
    ASSERT_NE(skill, nullptr);
    skill->OnActiveSkill(true);
    TickExact(64 * 3);  // its whole life of 2 s and more

    EXPECT_TRUE(InPool(skill));
    const std::vector<double> normal = StrikeTimes("SPECIAL_SKILL_NORMAL");
    const std::vector<double> end = StrikeTimes("SPECIAL_SKILL_END");
    ASSERT_EQ(normal.size(), c.normalStrikes);
    ASSERT_EQ(end.size(), 1u);
    // The loop starts at the second strike because it compares neighbours; with KengZang's single
    // strike it has nothing to compare.
    for (std::size_t i = 1; i < normal.size(); ++i)
      EXPECT_GT(normal[i] - normal[i - 1], c.normalSpacing);
    EXPECT_NEAR(end[0] - normal.back(), c.endAfterLast, kFrame + 1e-6);
    // The tolerance of a whole frame is too loose by itself. For the DragonPunch it would accept a
    // final blow in the same frame as the last strike (0 s), and for KengZang one on the fourth
    // frame (0.0625 s); the lower bound rules both out.
    EXPECT_GT(end[0] - normal.back(), c.endAfterAtLeast);
    for (const engine::Json& r : SkillRecords("struck"))
      EXPECT_EQ(r.value("other", ""), bot->gameObject()->name());
  }
}

// The launch asks for a released skill, but KengZang still starts as merely placed. The wait must
// be exceeded, not just reached: after 32 frames it is still unarmed, and the 33rd arms it.
TEST_F(AreaTechniqueTest, AKengZangNeverReleasedArmsItselfAfterActiveTimeAndOnlyThenFlies) {
  auto* disc = Launch<KengZang>("Skills/TestKengZang", player, {0, 300, 0}, {1, 0, 0}, true);
  ASSERT_NE(disc, nullptr);
  EXPECT_FALSE(disc->IsActivedSkill());  // always placed, whatever the launcher asks
  const engine::Vector3 placed = disc->transform()->position();

  TickExact(32);  // exactly its activeTime of 0.5 s
  EXPECT_FALSE(disc->IsActivedSkill());
  EXPECT_EQ(disc->transform()->position(), placed);

  TickExact();
  EXPECT_TRUE(disc->IsActivedSkill());
  // Arming and flying fall in different frames. On the arming frame the run time is still zero and
  // the disc has not moved; the first step comes on the next tick.
  EXPECT_FLOAT_EQ(disc->runTime, 0);
  EXPECT_EQ(disc->transform()->position(), placed);
  ASSERT_EQ(SkillRecords("released").size(), 1u);

  TickExact();
  // One frame at 200 units a second is 3.125 units. The launch direction was level, so a step with
  // a downward part can only come from aiming at the bot.
  const engine::Vector3 step = disc->transform()->position() - placed;
  EXPECT_NEAR(glm::length(step), 200 * kFrame, 1e-4);
  EXPECT_GT(step.x, 0);  // toward the bot, below and to the right
  EXPECT_LT(step.y, 0);
}

TEST_F(AreaTechniqueTest, AClashFollowsTheOtherSkillsKindAndTeam) {
  struct Case {
    const char* name;
    const char* prefab;
    KI_MOVE_TYPE other;
    bool otherIsTheBots;
    bool stops;
    int beamHits, specialHits, blastsDestroyed;
    // BigBang and EnergyBall stand still for 1 s and then swell for 0.25 s, which gives 1.25;
    // DragonPunch and KengZang are gone after 1 s.
    double vanishesAfter;  // seconds from the clash, when it stops
  };
  const Case cases[] = {
      {"BigBang breaks a beam and swells away", "Skills/TestBigBang", KI_MOVE_TYPE::KI_BEAM, true, true, 1, 0,
       0, 1.25},
      {"EnergyBall stops at its own team's ball", "Skills/TestEnergyBall", KI_MOVE_TYPE::KI_BALL, false, true,
       0, 1, 0, 1.25},
      {"DragonPunch stops at a ball", "Skills/TestDragonPunch", KI_MOVE_TYPE::KI_BALL, true, true, 0, 1, 0,
       1.0},
      {"KengZang breaks its own team's beam", "Skills/TestKengZang", KI_MOVE_TYPE::KI_BEAM, false, true, 1, 0,
       0, 1.0},
      {"KengZang stops at the other team's ball", "Skills/TestKengZang", KI_MOVE_TYPE::KI_BALL, true, true, 0,
       1, 0, 1.0},
      {"KengZang passes its own team's ball", "Skills/TestKengZang", KI_MOVE_TYPE::KI_BALL, false, false, 0,
       0, 0, 0},
      {"an opposing blast is destroyed", "Skills/TestEnergyBall", KI_MOVE_TYPE::KI_BLAST, true, false, 0, 0,
       1, 0},
      {"a blast of its own team is passed", "Skills/TestDragonPunch", KI_MOVE_TYPE::KI_BLAST, false, false, 0,
       0, 0, 0},
  };
  const engine::Vector3 where{0, 300, 0};  // far above both fighters
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    trace.clear();
    StandInSkill* other =
        PlaceStandIn(c.other, c.otherIsTheBots ? static_cast<BaseCharacter*>(bot) : player, where);
    BaseSkill* skill = Launch<BaseSkill>(c.prefab, player, where, {1, 0, 0}, false);
    ASSERT_NE(skill, nullptr);
    skill->OnActiveSkill(true);
    TickExact();

    EXPECT_EQ(skill->endSkill, c.stops);
    EXPECT_EQ(other->beamHits, c.beamHits);
    EXPECT_EQ(other->specialHits, c.specialHits);
    EXPECT_EQ(other->destroyed, c.blastsDestroyed);
    // A meeting leaves one "destroyed" record, whether the technique stopped or only wiped out a
    // blast and flew on; passing a skill of its own team leaves none.
    const bool met = c.stops || c.blastsDestroyed > 0;
    EXPECT_EQ(SkillRecords("destroyed").size(), met ? 1u : 0u);
    const engine::Vector3 after = skill->transform()->position();
    if (c.stops) {
      // The clash happened in the tick just run, so the present time is its time, and the wait
      // below is measured from there.
      const double clash = engine::Time::timeAsDouble();
      ASSERT_TRUE(TickUntil([&] { return InPool(skill); }));
      EXPECT_NEAR(engine::Time::timeAsDouble() - clash, c.vanishesAfter, kFrame + 1e-6);
      EXPECT_EQ(skill->transform()->position(), after);
      // A technique stopped by another skill may swell, but that does not count as an explosion
      // and gives no final strike.
      EXPECT_TRUE(SkillRecords("exploded").empty());
    } else {
      // Techniques that were not stopped must still be out of the pool and moving a few frames
      // later.
      TickExact(4);
      EXPECT_FALSE(InPool(skill));
      EXPECT_NE(skill->transform()->position(), after);
    }
    EXPECT_TRUE(StrikeTimes().empty());
    skill->GetDestroy();
    other->gameObject()->SetActive(false);
    TickExact(64);
  }
}

// The balls start 20 units apart, already released and flying at each other, so the first tick
// brings them together. Each records the clash from its own side, hence two records.
TEST_F(AreaTechniqueTest, TwoKiBallsThatMeetBothStopAndVanishAfterOneSecond) {
  auto* mine = Launch<EnergyBall>("Skills/TestEnergyBall", player, {-10, 300, 0}, {1, 0, 0}, true);
  auto* theirs = Launch<EnergyBall>("Skills/TestEnergyBall", bot, {10, 300, 0}, {-1, 0, 0}, true);
  ASSERT_NE(mine, nullptr);
  ASSERT_NE(theirs, nullptr);
  TickExact();
  EXPECT_TRUE(mine->endSkill);
  EXPECT_TRUE(theirs->endSkill);
  ASSERT_EQ(SkillRecords("destroyed").size(), 2u);
  EXPECT_EQ(SkillRecords("destroyed")[0].value("other", ""), "EnergyBall");

  // Counting the clash frame, 1 + 63 = 64 frames make 1 s, and both balls must still be there. The
  // next 16 frames are the 0.25 s of swelling, after which both are pooled at twice their size.
  TickExact(63);  // 1 s after the clash: the swell of 0.25 s begins
  EXPECT_FALSE(InPool(mine));
  EXPECT_FALSE(InPool(theirs));
  TickExact(16);
  EXPECT_TRUE(InPool(mine));
  EXPECT_TRUE(InPool(theirs));
  EXPECT_FLOAT_EQ(mine->transform()->localScale().x, 2);
  EXPECT_TRUE(StrikeTimes().empty());
}

}  // namespace
}  // namespace skill_test
