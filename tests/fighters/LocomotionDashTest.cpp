// The dash: its timeline, where the teleport lands, the hand-over to the queued state and the
// queue left behind by an interrupted dash.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FighterTestKit.h"
#include "fighters/states/DashStates.h"

namespace fighter_test {
namespace {

// The dash state stays real while the state queued behind it becomes a probe. Dash starts the
// move, Tick runs its frames, and the returned probe shows when the dash hands over and with which
// parameter.
class LocomotionDashTest : public FighterTest {
 protected:
  void SetUpFight() {
    BuildFighters();
    Place(player, {-200, 300});
    Place(bot, {200, 260});
    GiveEveryAnimation(player);
    GiveEveryAnimation(bot);
  }
  // Starts a dash of `fighter` with a follow-up queued.
  template <typename Fighter>
  ProbeState* Dash(Fighter* fighter, Direction direction, float dashTime) {
    ProbeState* followUp = Probe(fighter, StateID::DASH_ATTACK_STATE);
    auto param = std::make_shared<DashSatetParam>(direction, dashTime);
    // The queue is filled before the dash is entered. One object serves as the entry parameter and
    // as the queued one, so a test can recognise by pointer what reaches the follow-up.
    fighter->queueState = StateID::DASH_ATTACK_STATE;
    fighter->queueParam = param;
    fighter->ChangeState(StateID::DASH_STATE, param);
    return followUp;
  }
  // Valid only while DASH_STATE has not been replaced by a probe, since the cast is unchecked.
  static DashStateBase* DashOf(BaseCharacter* fighter) {
    return static_cast<DashStateBase*>(fighter->GetState(StateID::DASH_STATE));
  }
};

// Expected frames for one dash time at 1/60 s per frame. A time of 0.06 s is over after 4 frames
// (0.067 s), and the teleport shows in frame 5. The end comes once 0.06 + 0.08 = 0.14 s have
// passed since the entry, which is in frame 9 (0.15 s).
struct TimelineCase {
  const char* name;
  float dashTime;
  int teleportFrame;  // counted from 1, the first frame after the entry
  int endFrame;
};
void PrintTo(const TimelineCase& c, std::ostream* os) {
  *os << c.name;
}

class DashTimelineTest : public LocomotionDashTest, public ::testing::WithParamInterface<TimelineCase> {};

TEST_P(DashTimelineTest, TeleportAfterTheDashTimeThenEnd0_08SecondsLater) {
  const TimelineCase& c = GetParam();
  SetUpFight();
  for (BaseCharacter* fighter : {static_cast<BaseCharacter*>(player), static_cast<BaseCharacter*>(bot)}) {
    SCOPED_TRACE(fighter == player ? "player" : "bot");
    ProbeState* followUp =
        fighter == player ? Dash(player, Direction::UP, c.dashTime) : Dash(bot, Direction::UP, c.dashTime);
    ASSERT_TRUE(fighter->animator->IsPlaying(AnimationIndex::DASH));
    const engine::Vector3 start = fighter->transform()->position();
    int teleportedAt = 0;
    int endedAt = 0;
    // 30 frames are well beyond the latest expected end, 13, so a dash that never hands over
    // leaves endedAt at 0 and fails below instead of looping forever.
    for (int frame = 1; frame <= 30 && endedAt == 0; ++frame) {
      Tick();
      const bool moved = fighter->transform()->position() != start;
      if (moved && teleportedAt == 0) {
        teleportedAt = frame;
        EXPECT_TRUE(DashOf(fighter)->isDashed);
        EXPECT_TRUE(fighter->animator->IsPlaying(AnimationIndex::DASH_END));
      }
      // Until the jump the fighter must not drift at all: moved compares exact positions and would
      // take the slightest motion for the teleport.
      if (!moved) {
        EXPECT_FALSE(DashOf(fighter)->isDashed);
        EXPECT_TRUE(fighter->animator->IsPlaying(AnimationIndex::DASH));
      }
      if (fighter->currentState == followUp) endedAt = frame;
    }
    EXPECT_EQ(teleportedAt, c.teleportFrame);
    EXPECT_EQ(endedAt, c.endFrame);
    // Back where it started for the other fighter's run.
    Place(fighter, {start.x, start.y});
    fighter->ChangeState(StateID::IDLE_STATE);
  }
}

// Frame times are multiples of 1/60 s; the dash times stay clear of them.
INSTANTIATE_TEST_SUITE_P(Cases, DashTimelineTest,
                         ::testing::Values(TimelineCase{"ZeroWaitsOneFrame", 0.0f, 2, 5},
                                           TimelineCase{"Short", 0.06f, 5, 9},
                                           TimelineCase{"Longer", 0.13f, 9, 13}),
                         [](const ::testing::TestParamInfo<TimelineCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(LocomotionDashTest, TheTeleportLandsAtTheOpponentsDashPointAndFacesIt) {
  for (Direction direction : {Direction::LEFT, Direction::RIGHT, Direction::UP, Direction::RIGHT_DOWN}) {
    SCOPED_TRACE(static_cast<int>(direction));
    SetUpFight();
    Dash(player, direction, 0);
    // With a dash time of 0 the teleport comes in frame 2 and the end in frame 5, so after two
    // frames the fighter stands at its landing point and is still in the dash.
    Tick(2);
    ASSERT_TRUE(DashOf(player)->isDashed);
    const engine::Vector3 at = player->transform()->position();
    // The point lies around the opponent, so the opponent's move handler is asked for it. It is
    // computed after the dash, which means the bot has to stand still in the meantime.
    const engine::Vector3 expected = bot->moveHandler->CalDashAtkPosition(direction);
    EXPECT_FLOAT_EQ(at.x, expected.x);
    EXPECT_FLOAT_EQ(at.y, expected.y);
    const engine::Vector3 op = bot->transform()->position();
    EXPECT_NEAR(glm::length(engine::Vector2(at.x - op.x, at.y - op.y)), FighterMoveController2D::dashWidth,
                1e-3f);
    // Directly above or below the opponent there is no side to face, so the facing is checked only
    // when the x positions differ.
    if (at.x != op.x) {
      EXPECT_EQ(player->isFacingRight, at.x < op.x);
    }
  }
}

// Direction NONE leaves the side to chance, so no exact point can be expected. The distance of
// dashWidth must hold whichever side comes up, and repeating the dash gives different sides a
// chance.
TEST_F(LocomotionDashTest, ARandomDashStillLandsNextToTheOpponent) {
  SetUpFight();
  for (int i = 0; i < 5; ++i) {
    Place(player, {-200, 300});
    Dash(player, Direction::NONE, 0);
    Tick(2);
    const engine::Vector3 at = player->transform()->position();
    const engine::Vector3 op = bot->transform()->position();
    EXPECT_NEAR(glm::length(engine::Vector2(at.x - op.x, at.y - op.y)), FighterMoveController2D::dashWidth,
                1e-3f);
  }
}

TEST_F(LocomotionDashTest, TheQueueHandsOverWithItsParameterOrTheDashEndsInIdle) {
  SetUpFight();
  ProbeState* followUp = Dash(player, Direction::LEFT, 0);
  // Copied beforehand because the hand-over empties the queue; the follow-up must then hold this
  // same object.
  const StateParamPtr queued = player->queueParam;
  Tick(5);
  EXPECT_EQ(player->currentState, followUp);
  EXPECT_EQ(followUp->lastEnterParam, queued);
  EXPECT_EQ(player->queueState, StateID::NULL_STATE);
  EXPECT_EQ(player->queueParam, nullptr);

  player->ChangeState(StateID::DASH_STATE, std::make_shared<DashSatetParam>(Direction::UP, 0));
  Tick(5);
  EXPECT_EQ(player->currentStateID(), StateID::IDLE_STATE);
}

TEST_F(LocomotionDashTest, AnInterruptedDashLeavesItsQueueForTheNextDash) {
  SetUpFight();
  ProbeState* hit = Probe(player, StateID::HIT_NORMAL_STATE);
  ProbeState* counterStrike = Probe(player, StateID::COUNTER_ACTIVE_STATE);
  ProbeState* dashAttack = Probe(player, StateID::DASH_ATTACK_STATE);
  auto staleParam = std::make_shared<DashSatetParam>(Direction::RIGHT, 0.05f);
  player->queueState = StateID::COUNTER_ACTIVE_STATE;
  player->queueParam = staleParam;
  player->ChangeState(StateID::DASH_STATE, staleParam);
  // Two frames are 0.033 s, less than the dash time of 0.05 s, so the fighter is struck before the
  // teleport.
  Tick(2);
  player->ChangeState(StateID::HIT_NORMAL_STATE);  // struck mid-dash
  ASSERT_EQ(player->currentState, hit);
  EXPECT_EQ(player->queueState, StateID::COUNTER_ACTIVE_STATE);

  // A dash whose starter queues nothing ends in the stale state.
  player->ChangeState(StateID::DASH_STATE, std::make_shared<DashSatetParam>(Direction::UP, 0));
  Tick(5);
  EXPECT_EQ(player->currentState, counterStrike);
  EXPECT_EQ(counterStrike->lastEnterParam, staleParam);

  // Another interrupted dash, then the teleport button, which queues only the state: the dash
  // attack gets the stale parameter.
  auto secondStale = std::make_shared<DashSatetParam>(Direction::LEFT_DOWN, 0.05f);
  player->queueState = StateID::COUNTER_ACTIVE_STATE;
  player->queueParam = secondStale;
  player->ChangeState(StateID::DASH_STATE, secondStale);
  Tick(2);
  player->ChangeState(StateID::HIT_NORMAL_STATE);
  player->ChangeState(StateID::IDLE_STATE);
  // The stick has to be at rest here: with a deflected one idle would choose to move before it
  // looked at the teleport button.
  player->inputCtr = InputManager();
  player->inputCtr.counter = true;
  player->currentState->CheckNextState();
  ASSERT_EQ(player->currentStateID(), StateID::DASH_STATE);
  // This dash takes its time from the level's data, not from a number in the test, so a generous
  // 20 frames are run to reach its end.
  Tick(20);
  EXPECT_EQ(player->currentState, dashAttack);
  EXPECT_EQ(dashAttack->lastEnterParam, secondStale);
}

TEST_F(LocomotionDashTest, TheDashCostsNoKiAndTheTraceReportsTheTeleport) {
  SetUpFight();
  std::vector<engine::Json> records;
  BattleTrace::SetSink([&records](const engine::Json& r) {
    if (r["event"] == "dash") records.push_back(r);
  });
  const float ki = player->KI();
  const engine::Vector3 from = player->transform()->position();
  Dash(player, Direction::RIGHT_UP, 0);
  Tick(5);
  EXPECT_FLOAT_EQ(player->KI(), ki);
  ASSERT_EQ(records.size(), 1u);
  const engine::Vector3 to = bot->moveHandler->CalDashAtkPosition(Direction::RIGHT_UP);
  EXPECT_EQ(records[0]["fighter"], player->gameObject()->name());
  EXPECT_FLOAT_EQ(records[0]["from"][0].get<float>(), from.x);
  EXPECT_FLOAT_EQ(records[0]["from"][1].get<float>(), from.y);
  EXPECT_FLOAT_EQ(records[0]["to"][0].get<float>(), to.x);
  EXPECT_FLOAT_EQ(records[0]["to"][1].get<float>(), to.y);
  EXPECT_EQ(records[0]["direction"], static_cast<int>(Direction::RIGHT_UP));
}

// The dash still finishes within five frames, as one with a dash time of 0 does, and goes to idle
// because nothing is queued.
TEST_F(LocomotionDashTest, ADashWithoutItsParameterIsReportedAndStillEnds) {
  SetUpFight();
  player->ChangeState(StateID::DASH_STATE);
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "DashSatetParam"));
  Tick(5);
  EXPECT_EQ(player->currentStateID(), StateID::IDLE_STATE);
}

}  // namespace
}  // namespace fighter_test
