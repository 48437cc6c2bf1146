// Beams on their own: drawing, growth, strikes, what they do to other skills, pause and breaking.

#include <functional>

#include "BeamTestKit.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"

namespace skill_test {
namespace {

StandInSkill* PlaceSkill(KI_MOVE_TYPE type, BaseCharacter* owner, const engine::Vector3& at) {
  return PlaceStandIn(type, owner, at, {10, 10});
}

TEST_F(BeamTest, TheThreePiecesAreLaidOutForTheLengthAsTheBeamGrows) {
  struct Case {
    const char* name;
    std::function<BeamSkill*()> fire;
    int frames;
    float length;     // launch length + 10 units a frame
    // At launch the energy beam is 50 long, of which muzzle and head take 40, so the body is
    // stretched to 10 / 10 = 1; at 90 it is 50 / 10 = 5. The qelvar gun leaves out 25 instead,
    // which gives 1.5 at launch and 5.5 when grown.
    float bodyScale;  // (length - what the body leaves out) / body width
    float tipX;
  };
  const Case cases[] = {
      {"energy beam at launch", [&] { return PlayerBeam<EnergyBeam>(); }, 0, 50, (50 - 40) / kBody, -10},
      {"energy beam grown", [&] { return PlayerBeam<EnergyBeam>(); }, 4, 90, (90 - 40) / kBody, 30},
      {"energy beam to the left", [&] { return BotBeam<EnergyBeam>(); }, 4, 90, (90 - 40) / kBody, -30},
      {"qelvar gun at launch", [&] { return PlayerBeam<QelvarGun>(); }, 0, 40, (40 - 25) / kBody, -20},
      {"qelvar gun grown", [&] { return PlayerBeam<QelvarGun>(); }, 4, 80, (80 - 25) / kBody, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    BeamSkill* beam = c.fire();
    ASSERT_NE(beam, nullptr);
    // At 640 units a second a frame adds 10 units, so four frames take the energy beam from 50 to
    // 90 and its tip from x -10 to 30.
    TickExact(c.frames);
    EXPECT_FLOAT_EQ(beam->currentDistance, c.length);
    EXPECT_FLOAT_EQ(beam->midPoint->transform()->localScale().x, c.bodyScale);
    EXPECT_NEAR(beam->GetBeamEndPoint().x, c.tipX, 1e-3f);
    EXPECT_NEAR(beam->GetBeamEndPoint().y, kHandsY, 1e-3f);
    EXPECT_FLOAT_EQ(beam->boxCollider2D->size().x, c.length);
    // The box starts at the hands and covers the whole length, so its centre lies half the length
    // ahead: 45 for a beam of 90.
    EXPECT_FLOAT_EQ(beam->boxCollider2D->offset().x, c.length / 2);
  }
}

TEST_F(BeamTest, ABeamReachingTheOpponentStrikesFiveTimesThenGivesTheFinalBlow) {
  struct Case {
    const char* name;
    std::function<BeamSkill*()> fire;
    int framesToFinalBlow;  // after the fifth strike
  };
  // Strikes come more than 0.15 s apart (10 frames of 1/64 s), the energy beam's final blow more
  // than 0.1 s after the fifth (7 frames), the qelvar gun's on the next test.
  const Case cases[] = {
      {"energy beam", [&] { return PlayerBeam<EnergyBeam>(); }, 7},
      {"qelvar gun", [&] { return PlayerBeam<QelvarGun>(); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    BeamSkill* beam = c.fire();
    // The finishing message comes last, so by then all six strikes are in the trace.
    ASSERT_TRUE(TickUntil([&] { return !playerUltimate->Of(kFinished).empty(); }));
    const std::vector<engine::Json> strikes = SkillRecords("struck");
    ASSERT_EQ(strikes.size(), 6u);
    for (std::size_t i = 0; i < strikes.size(); ++i) {
      EXPECT_EQ(strikes[i].value("indexName", ""), i < 5 ? "ULTIMATE_MOVE_1" : "ULTIMATE_MOVE_0") << i;
      EXPECT_EQ(strikes[i].value("other", ""), bot->gameObject()->name());
    }
    // Covers the gaps between the first five strikes only. Nine frames are 0.141 s and not yet
    // enough, so each gap is ten. The gap before the final blow differs by kind and is checked
    // after the loop.
    for (std::size_t i = 1; i < 5; ++i)
      EXPECT_EQ(strikes[i].value("frame", 0) - strikes[i - 1].value("frame", 0), 10) << i;
    EXPECT_EQ(strikes[5].value("frame", 0) - strikes[4].value("frame", 0), c.framesToFinalBlow);
    EXPECT_EQ(HitsOn(bot, "ULTIMATE_MOVE_1"), 5);
    EXPECT_EQ(HitsOn(bot, "ULTIMATE_MOVE_0"), 1);

    // Squashed over 0.1 s (its first frame included), then finished, once.
    const double finishedAt = SkillRecords("finished").at(0).value("time", 0.0);
    EXPECT_NEAR(finishedAt - strikes[5].value("time", 0.0), 0.1, kExactFrame);
    EXPECT_TRUE(beam->endSkill);
    EXPECT_NEAR(beam->transform()->localScale().y, 0.1f, 1e-4f);
    // Half a second later there must be neither a second message nor a seventh strike.
    TickExact(30);
    EXPECT_EQ(playerUltimate->messages.size(), 1u);
    EXPECT_EQ(SkillRecords("struck").size(), 6u);
  }
}

// A struggle needs three things together: both beams aimed at a fighter, and a power bar in the
// battle. The cases take away one at a time and expect the beams to cross without locking.
TEST_F(BeamTest, BeamsPassEachOtherUnlessBothAreAimedAtAFighterAndTheBattleHasABar) {
  struct Case {
    const char* name;
    std::function<BeamSkill*()> firePlayers;
    bool hasBar;
    bool botAimsAtThePlayer;  // else straight up, crossing the player's beam
    bool struggle;
    bool playerStrikes;  // the player's beam strikes the bot through the crossing
  };
  const Case cases[] = {
      {"both aimed", [&] { return PlayerBeam<EnergyBeam>(); }, true, true, true, false},
      {"the bot's aimed upwards", [&] { return PlayerBeam<EnergyBeam>(); }, true, false, false, false},
      {"no bar", [&] { return PlayerBeam<EnergyBeam>(); }, false, true, false, false},
      {"qelvar gun through a crossing beam", [&] { return PlayerBeam<QelvarGun>(); }, true, false, false,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    // Set anew for each case, because Reset renews the bar itself but not the battle's pointer to
    // it.
    battle.powerBar = c.hasBar ? &bar : nullptr;
    BeamSkill* mine = c.firePlayers();
    // The upward beam starts at x 60, below the height of the hands, and rises through the line of
    // the player's beam. The null pointer passed to PrefabOf only selects the overload that names
    // the prefab.
    BeamSkill* theirs = c.botAimsAtThePlayer ? static_cast<BeamSkill*>(BotBeam<EnergyBeam>())
                                             : Launch<EnergyBeam>(PrefabOf(static_cast<EnergyBeam*>(nullptr)),
                                                                  bot, {60, 20, 0}, {0, 1, 0});
    TickExact(64);
    EXPECT_EQ(SkillRecords("struggle").size(), c.struggle ? 2u : 0u);  // one for each beam
    EXPECT_EQ(playerUltimate->Of(kBegin).size(), c.struggle ? 1u : 0u);
    EXPECT_EQ(botUltimate->Of(kBegin).size(), c.struggle ? 1u : 0u);
    EXPECT_EQ(bar.activations, c.struggle ? 1 : 0);
    if (!c.struggle) {
      // After 64 frames at full speed the bot's beam has grown by 640, so the crossing did not
      // slow it. The player's beam still notes the contact, and yet only the qelvar gun gets
      // through to strike the bot.
      EXPECT_FLOAT_EQ(theirs->currentDistance, 50 + kMoveSpeed);
      EXPECT_TRUE(mine->isHittingKiBeam);
    }
    EXPECT_EQ(!SkillRecords("struck").empty(), c.playerStrikes);
    EXPECT_EQ(HitsOn(player), 0);
  }
}

TEST_F(BeamTest, KiBlastsTouchingABeamAreDestroyedKiBallsAreNot) {
  struct Case {
    const char* name;
    std::function<BeamSkill*()> fire;
    KI_MOVE_TYPE type;
    bool ownTeam;
    int destroyed;
  };
  const Case cases[] = {
      {"energy beam, opposing blast", [&] { return PlayerBeam<EnergyBeam>(); }, KI_MOVE_TYPE::KI_BLAST, false,
       1},
      {"energy beam, own blast", [&] { return PlayerBeam<EnergyBeam>(); }, KI_MOVE_TYPE::KI_BLAST, true, 1},
      {"energy beam, ball", [&] { return PlayerBeam<EnergyBeam>(); }, KI_MOVE_TYPE::KI_BALL, false, 0},
      {"qelvar gun, opposing blast", [&] { return PlayerBeam<QelvarGun>(); }, KI_MOVE_TYPE::KI_BLAST, false,
       1},
      {"qelvar gun, ball", [&] { return PlayerBeam<QelvarGun>(); }, KI_MOVE_TYPE::KI_BALL, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    StandInSkill* standing =
        PlaceSkill(c.type, c.ownTeam ? static_cast<BaseCharacter*>(player) : bot, {10, kHandsY, 0});
    BeamSkill* beam = c.fire();
    TickExact(8);
    EXPECT_EQ(standing->destroyed, c.destroyed);
    EXPECT_FALSE(beam->isHittingKiBeam);
    // Destroying a blast or passing a ball must neither slow the beam nor count as meeting another
    // beam.
    EXPECT_FLOAT_EQ(beam->currentSpeed, kMoveSpeed);
    standing->gameObject()->SetActive(false);
  }
}

TEST_F(BeamTest, APausedBeamNeitherGrowsNorAnimates) {
  // Both beams are launched before the loop body first runs, so the second has already grown
  // during the first one's turn. That is why the length is read afresh and not compared with a
  // fixed number. The bot's beam points up to keep clear of the player's.
  for (BeamSkill* beam : {static_cast<BeamSkill*>(PlayerBeam<EnergyBeam>()),
                          static_cast<BeamSkill*>(BotBeam<QelvarGun>({0, 1, 0}))}) {
    SCOPED_TRACE(beam->KindName());
    TickExact(2);
    const float length = beam->currentDistance;
    battle.RequestPause(true);
    TickExact(10);
    EXPECT_FLOAT_EQ(beam->currentDistance, length);
    EXPECT_FLOAT_EQ(beam->GetComponent<engine::Animator>()->speed, 0.0f);
    battle.RequestPause(false);
    TickExact(1);
    // One frame after the pause the beam is 10 units longer, so the ten paused frames are not made
    // up for.
    EXPECT_FLOAT_EQ(beam->currentDistance, length + 10);
    EXPECT_FLOAT_EQ(beam->GetComponent<engine::Animator>()->speed, 1.0f);
  }
}

TEST_F(BeamTest, ABigBlastBreaksAnEnergyBeamAndLeavesAQelvarGunAlone) {
  // Both beams point straight up, so neither meets the other or a fighter, and only the calls to
  // SpecialHitBeam can end them.
  auto* energy = BotBeam<EnergyBeam>({0, 1, 0});
  auto* qelvar = PlayerBeam<QelvarGun>({0, 1, 0});
  TickExact(2);
  energy->SpecialHitBeam();
  qelvar->SpecialHitBeam();
  EXPECT_TRUE(energy->endSkill);
  EXPECT_TRUE(energy->BEAM_FIGHT_OBJ->activeSelf());
  ASSERT_EQ(SkillRecords("broken").size(), 1u);
  EXPECT_EQ(SkillRecords("broken").at(0).value("skill", ""), "EnergyBeam");
  // A broken beam stops growing at once; this length must still hold when it has been squashed.
  const float length = energy->currentDistance;

  TickExact(63);  // nearly 1 s: still showing the clash
  EXPECT_TRUE(botUltimate->messages.empty());
  EXPECT_FLOAT_EQ(energy->transform()->localScale().y, 1.0f);
  // 63 + 8 = 71 frames are 1.11 s, just past the 1 s of the clash and the 0.1 s of squashing, so
  // the owner has its single finishing message by now.
  TickExact(8);  // then squashed over 0.1 s
  ASSERT_EQ(botUltimate->messages.size(), 1u);
  EXPECT_EQ(botUltimate->Of(kFinished).size(), 1u);
  EXPECT_NEAR(energy->transform()->localScale().y, 0.1f, 1e-4f);
  EXPECT_FLOAT_EQ(energy->currentDistance, length);

  EXPECT_FALSE(qelvar->endSkill);
  // The qelvar gun grew through all 2 + 63 + 8 = 73 frames, from 40 to 770, as if it had not been
  // hit.
  EXPECT_FLOAT_EQ(qelvar->currentDistance, kQelvarStart + 73 * 10);
  EXPECT_TRUE(playerUltimate->messages.empty());
}

TEST_F(BeamTest, ABeamLaunchedAgainFromThePoolStartsAfreshAfterASquashedEnding) {
  struct Case {
    const char* name;
    std::function<BeamSkill*()> fire;
    // Brings the beam to its end. The energy beam has to be broken, as it is aimed at nothing; the
    // qelvar gun strikes the bot and finishes by itself, so its step is empty.
    std::function<void(BeamSkill*)> end;
    float length;
  };
  const Case cases[] = {
      {"energy beam, broken",
       [&] {
         return BotBeam<EnergyBeam>({0, 1, 0});
       },
       [](BeamSkill* beam) { beam->SpecialHitBeam(); }, kMuzzle + kHead},
      {"qelvar gun, final blow", [&] { return PlayerBeam<QelvarGun>(); }, [](BeamSkill*) {}, kQelvarStart},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    BeamSkill* first = c.fire();
    c.end(first);
    ASSERT_TRUE(TickUntil([&] { return !SkillRecords("finished").empty(); }));
    EXPECT_NEAR(first->transform()->localScale().y, 0.1f, 1e-4f);
    first->GetDestroy();
    BeamSkill* again = c.fire();
    // The pool must hand back the same object, or the checks below would say nothing about what a
    // launch resets.
    ASSERT_EQ(again, first);
    EXPECT_FALSE(again->endSkill);
    EXPECT_EQ(again->hitTime, 0);
    // The first flight left the height at a tenth, so a full height here comes from the new
    // launch.
    EXPECT_FLOAT_EQ(again->transform()->localScale().y, 1.0f);
    EXPECT_FLOAT_EQ(again->currentDistance, c.length);
    // Only the energy beam has this clash object. Breaking the beam switched it on, and a new
    // launch must switch it off again.
    if (auto* energy = dynamic_cast<EnergyBeam*>(again)) {
      EXPECT_FALSE(energy->BEAM_FIGHT_OBJ->activeSelf());
    }
  }
}

}  // namespace
}  // namespace skill_test
