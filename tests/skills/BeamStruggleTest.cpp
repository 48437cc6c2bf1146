// Two beams locked in a struggle: the meeting, the wait for the player's tap, the bot's draw, the
// decision for both beams and the loser pushed back into its owner.

#include <functional>
#include <string>

#include "BeamTestKit.h"
#include "engine/core/Random.h"

namespace skill_test {
namespace {

using Fire = std::function<BeamSkill*()>;

// Only the QelvarGun has this flag; for an EnergyBeam the cast gives null and the answer is false.
bool WaitsForItsPower(const BeamSkill* beam) {
  const auto* qelvar = dynamic_cast<const QelvarGun*>(beam);
  return qelvar != nullptr && qelvar->WaitForGetPower;
}

// Fixture for two beams fired at each other. It plugs the scripted bar into the battle, without
// which beams pass each other. Reset assigns a new value to the same bar object, so the battle's
// pointer stays good from case to case.
class BeamStruggleTest : public BeamTest {
 protected:
  void SetUp() override {
    BeamTest::SetUp();
    battle.powerBar = &bar;
  }

  // Returns a launcher, not a beam, so that a test can choose the kind first and fire only after
  // Reset has cleared the field. The return type is spelled out because the two branches yield
  // different pointer types.
  Fire PlayerFires(bool qelvar) {
    return [this, qelvar]() -> BeamSkill* {
      if (qelvar) return PlayerBeam<QelvarGun>();
      return PlayerBeam<EnergyBeam>();
    };
  }
  Fire BotFires(bool qelvar) {
    return [this, qelvar]() -> BeamSkill* {
      if (qelvar) return BotBeam<QelvarGun>();
      return BotBeam<EnergyBeam>();
    };
  }

  // Fires both beams at each other and runs until both have stopped for the struggle.
  void Lock(const Fire& firePlayers, const Fire& fireBots) {
    // The beams are kept in members because a function that uses ASSERT must return void.
    mine = firePlayers();
    theirs = fireBots();
    ASSERT_TRUE(TickUntil([&] { return mine->isStartedPowerFight && theirs->isStartedPowerFight; }));
  }

  // Lets the bot draw, overrides its power when `botPower` ≥ 0, taps and runs to the decision.
  void Decide(int tap, int botPower) {
    // The bot draws its power one frame after its beam stops. Waiting two frames puts the override
    // after the draw, which would otherwise replace it.
    TickExact(2);
    if (botPower >= 0) theirs->skillPower = botPower;
    bar.Tap(tap);
    ASSERT_TRUE(TickUntil([&] { return mine->isEndPowerFight && theirs->isEndPowerFight; }));
  }

  BeamSkill* mine = nullptr;
  BeamSkill* theirs = nullptr;
};

TEST_F(BeamStruggleTest, EnergyBeamsMeetHalfwayWithTheirTipsInEachOtherAndWaitForTheTap) {
  Lock(PlayerFires(false), BotFires(false));
  // Each tip reaches kMeetOverlap past the meeting point, so the tips lie twice that far apart,
  // the player's beyond the bot's.
  EXPECT_NEAR(mine->GetBeamEndPoint().x - theirs->GetBeamEndPoint().x, 2 * BeamSkill::kMeetOverlap, 1e-3f);
  EXPECT_EQ(SkillRecords("struggle").size(), 2u);
  EXPECT_TRUE(static_cast<EnergyBeam*>(mine)->BEAM_FIGHT_OBJ->activeSelf());
  EXPECT_TRUE(static_cast<EnergyBeam*>(theirs)->BEAM_FIGHT_OBJ->activeSelf());
  EXPECT_TRUE(bar.shown);

  const float mineLength = mine->currentDistance;
  const float theirsLength = theirs->currentDistance;
  // Twenty seconds without a tap: the lengths hold, the bar stays up, and nothing is decided,
  // since the struggle has no time limit of its own within that span.
  TickExact(64 * 20);
  EXPECT_FLOAT_EQ(mine->currentDistance, mineLength);
  EXPECT_FLOAT_EQ(theirs->currentDistance, theirsLength);
  EXPECT_TRUE(bar.shown);
  EXPECT_EQ(bar.activations, 1);
  EXPECT_TRUE(bar.result.empty());
  EXPECT_FALSE(mine->isEndPowerFight);
  EXPECT_FALSE(theirs->isEndPowerFight);
  // The one message is the start of the struggle; it must not be sent again while the beams stay
  // locked.
  EXPECT_EQ(playerUltimate->messages.size(), 1u);
  EXPECT_EQ(botUltimate->messages.size(), 1u);
  EXPECT_TRUE(SkillRecords("struck").empty());
}

TEST_F(BeamStruggleTest, TheBotsPowerIsDrawnOneFrameAfterItsBeamStopped) {
  struct Case {
    const char* name;
    bool qelvar;
    std::uint64_t seed;
  };
  const Case cases[] = {
      {"energy beam, seed 1", false, 1},
      {"energy beam, seed 77", false, 77},
      {"qelvar gun, seed 5", true, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    // The expected power is drawn first from the same seed. Seeding again right before the tick
    // that draws makes the bot's draw repeat it, provided nothing else takes a random number
    // earlier in that tick.
    engine::Random::InitState(c.seed);
    const int expected = engine::Random::Range(600, 1000);
    mine = PlayerFires(c.qelvar)();
    theirs = BotFires(c.qelvar)();
    // Stops on the very frame the bot's beam locks, when its power is still 0. Lock would wait for
    // both beams and could run past the draw.
    ASSERT_TRUE(TickUntil([&] { return theirs->isStartedPowerFight; }));
    EXPECT_EQ(theirs->GetSkillPower(), 0);
    EXPECT_EQ(WaitsForItsPower(theirs), c.qelvar);
    engine::Random::InitState(c.seed);
    TickExact();
    EXPECT_EQ(theirs->GetSkillPower(), expected);
    EXPECT_FALSE(WaitsForItsPower(theirs));
    // Thirty more frames show that the power is drawn once and then kept.
    TickExact(30);
    EXPECT_EQ(theirs->GetSkillPower(), expected);
  }
}

TEST_F(BeamStruggleTest, ThePlayersTapDecidesForBothBeamsAndThePlayerWinsTies) {
  struct Case {
    const char* name;
    bool playerQelvar;
    bool botQelvar;
    int tap;
    int botPower;  // -1: as drawn
    const char* result;
    bool playerWins;
  };
  const Case cases[] = {
      {"a tie", false, false, 600, 600, "WIN", true},
      {"an empty bar", false, false, 0, -1, "LOSE", false},
      {"one short", false, false, 700, 701, "LOSE", false},
      {"a full bar", false, false, 999, 998, "WIN", true},
      {"qelvar guns", true, true, 650, 640, "WIN", true},
      {"against a qelvar gun", false, true, 0, -1, "LOSE", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    Lock(PlayerFires(c.playerQelvar), BotFires(c.botQelvar));
    EXPECT_EQ(playerUltimate->Of(kBegin).size(), 1u);
    EXPECT_EQ(botUltimate->Of(kBegin).size(), 1u);
    TickExact(2);
    if (c.botPower >= 0) theirs->skillPower = c.botPower;
    // Read after the override, so that the expected score also fits the cases that keep the drawn
    // power. With a tap of 700 against 701 the bar must show "700 VS 701" and "LOSE".
    const int botPower = theirs->skillPower;
    bar.Tap(c.tap);
    ASSERT_TRUE(TickUntil([&] { return !bar.result.empty(); }));
    EXPECT_EQ(bar.score, std::to_string(c.tap) + " VS " + std::to_string(botPower));
    EXPECT_EQ(bar.result, c.result);

    // Counts the frames between the result appearing and the struggle ending. The limit of 200
    // keeps a struggle that never ends from hanging the test.
    int framesShown = 0;
    for (; !mine->isEndPowerFight && framesShown < 200; ++framesShown)
      TickExact();
    EXPECT_EQ(framesShown, 64);  // 1 s
    EXPECT_FALSE(bar.shown);
    EXPECT_EQ(mine->isWinPowerFight, c.playerWins);
    EXPECT_TRUE(theirs->isEndPowerFight);
    EXPECT_EQ(theirs->isWinPowerFight, !c.playerWins);
    ASSERT_EQ(SkillRecords("won").size(), 1u);
    EXPECT_EQ(SkillRecords("won").at(0).value("fighter", ""),
              (c.playerWins ? player : static_cast<BaseCharacter*>(bot))->gameObject()->name());
    EXPECT_EQ(SkillRecords("lost").size(), 1u);
  }
}

TEST_F(BeamStruggleTest, TheWinnerPushesTheLoserBackUntilItsOwnerTakesTheLosingHit) {
  struct Case {
    const char* name;
    bool qelvar;
    int tap;
    int botPower;
    bool playerWins;
    // The length below which the loser counts as pushed back into its owner: the muzzle's 20 units
    // for an energy beam, the launch length of 40 for a qelvar gun.
    float retreatLimit;
  };
  const Case cases[] = {
      {"energy beams, the bot's loses", false, 700, 600, true, kMuzzle},
      {"energy beams, the player's loses", false, 0, -1, false, kMuzzle},
      {"qelvar guns, the bot's loses", true, 700, 600, true, kQelvarStart},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    Lock(PlayerFires(c.qelvar), BotFires(c.qelvar));
    Decide(c.tap, c.botPower);
    BeamSkill* winner = c.playerWins ? mine : theirs;
    BeamSkill* loser = c.playerWins ? theirs : mine;
    BaseCharacter* loserOwner = c.playerWins ? static_cast<BaseCharacter*>(bot) : player;
    UltimateProbe* loserState = c.playerWins ? botUltimate : playerUltimate;
    UltimateProbe* winnerState = c.playerWins ? playerUltimate : botUltimate;

    // The decision only sets the flags; the speeds are checked a frame later, when both beams move
    // at the push speed, the loser's negative so that it shrinks.
    TickExact();
    EXPECT_FLOAT_EQ(winner->currentSpeed, BeamSkill::kPushSpeed);
    EXPECT_FLOAT_EQ(loser->currentSpeed, -BeamSkill::kPushSpeed);
    // Holds the length from the frame before the losing hit. With it the test can show that the
    // hit came on the first frame below the limit and not later.
    float before = loser->currentDistance;
    for (int i = 0; i < 2000 && loserState->Of(kLost).empty(); ++i) {
      before = loser->currentDistance;
      TickExact();
    }
    ASSERT_EQ(loserState->Of(kLost).size(), 1u);
    EXPECT_GE(before, c.retreatLimit);
    EXPECT_LT(loser->currentDistance, c.retreatLimit);
    EXPECT_TRUE(winnerState->Of(kLost).empty());
    // One message when the limit was crossed and one for each of these two frames make three.
    TickExact(2);  // again each frame while the owner stays in the state
    EXPECT_EQ(loserState->Of(kLost).size(), 3u);

    // The owner's ultimate state leaves and takes the beam with it; the winner rushes on.
    loserOwner->ChangeState(StateID::IDLE_STATE);
    loser->GetDestroy();
    TickExact(2);
    // Still three: once the beam is gone its former owner gets no more messages.
    EXPECT_EQ(loserState->Of(kLost).size(), 3u);
    // With nothing left to push against, the winner adds the push speed to its normal speed until
    // it strikes the loser's owner.
    EXPECT_FLOAT_EQ(winner->currentSpeed, kMoveSpeed + BeamSkill::kPushSpeed);
    ASSERT_TRUE(TickUntil([&] { return !SkillRecords("struck").empty(); }));
    EXPECT_EQ(SkillRecords("struck").at(0).value("other", ""), loserOwner->gameObject()->name());
  }
}

TEST_F(BeamStruggleTest, ABeamLeftAloneInAStruggleWinsIt) {
  struct Case {
    const char* name;
    bool playersLeaves;
  };
  const Case cases[] = {{"the bot's beam leaves", false}, {"the player's beam leaves", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    Lock(PlayerFires(false), BotFires(false));
    TickExact(2);
    BeamSkill* leaver = c.playersLeaves ? mine : theirs;
    BeamSkill* stayer = c.playersLeaves ? theirs : mine;
    // The bar has not been tapped, so the beam that stays can only win because its opponent is
    // gone. The bar must close as well, although it never got a result.
    leaver->GetDestroy();
    TickExact();
    EXPECT_TRUE(stayer->isEndPowerFight);
    EXPECT_TRUE(stayer->isWinPowerFight);
    EXPECT_FALSE(bar.shown);
    ASSERT_EQ(SkillRecords("won").size(), 1u);
    EXPECT_EQ(SkillRecords("won").at(0).value("fighter", ""), stayer->m_Owner->gameObject()->name());
    TickExact(2);
    EXPECT_FLOAT_EQ(stayer->currentSpeed, kMoveSpeed + BeamSkill::kPushSpeed);
  }
}

}  // namespace
}  // namespace skill_test
