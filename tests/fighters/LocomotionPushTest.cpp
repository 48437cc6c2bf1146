// The push move: the rush and its decay, the two ways it ends, the trail and the camera shake.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FighterTestKit.h"
#include "fighters/states/PushMoveStates.h"

namespace fighter_test {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// Runs the real push state with a probe in place of the strong attack it leads to. Tests report
// contact by calling RefreshState on the current state, and the next Tick lets the push act on it.
class LocomotionPushTest : public FighterTest {
 protected:
  void SetUpFight(const engine::Vector2& playerAt = {-300, 300}, const engine::Vector2& botAt = {300, 300}) {
    // For STRONG_MOVE these are a starting speed of 600, a friction of 2 and a time of 0.25 s. The
    // NORMAL_ATTACK entry differs in each number, so picking the wrong one would show.
    battle.pushData = {PushData{PushType::NORMAL_ATTACK, 50, 0, 1},
                       PushData{PushType::STRONG_MOVE, 600, 2, 0.25f}};
    BuildFighters();
    Place(player, playerAt);
    Place(bot, botAt);
    followUp = Probe(player, StateID::ATTACK_STRONG_STATE);
  }
  void Push(PushType type = PushType::STRONG_MOVE) {
    // The queue names the state that contact leads to, while the parameter only selects the push
    // data. No parameter is queued for the follow-up.
    player->queueState = StateID::ATTACK_STRONG_STATE;
    player->ChangeState(StateID::PUSH_MOVE_STATE, std::make_shared<PushMoveSatetParam>(type));
  }
  PushMoveStateBase* PushState() const {
    return static_cast<PushMoveStateBase*>(player->GetState(StateID::PUSH_MOVE_STATE));
  }
  float X() const { return player->transform()->position().x; }

  ProbeState* followUp = nullptr;
};

TEST_F(LocomotionPushTest, TheRushHeadsForTheOpponentAndSlowsByItsFriction) {
  SetUpFight();
  Push();
  EXPECT_EQ(PushState()->pushData.pushType, PushType::STRONG_MOVE);
  std::vector<float> steps;
  float x = X();
  for (int i = 0; i < 4; ++i) {
    Tick();
    steps.push_back(X() - x);
    x = X();
  }
  // At 600 units per second the first frame covers 10 units. Friction 2 takes 2/60 of the speed
  // each frame, so the next steps are about 9.67, 9.34 and 9.03.
  EXPECT_NEAR(steps[0], 600 * kDt, 1e-3f);
  for (std::size_t i = 1; i < steps.size(); ++i)
    EXPECT_NEAR(steps[i] / steps[i - 1], 1 - 2 * kDt, 1e-4f);
  EXPECT_FLOAT_EQ(player->transform()->position().y, 300.0f);
}

struct PushHeightCase {
  const char* name;
  float playerY;
  float opHeight;
  int rise;  // sign of the vertical step
};
void PrintTo(const PushHeightCase& c, std::ostream* os) {
  *os << c.name;
}

class PushHeightTest : public LocomotionPushTest, public ::testing::WithParamInterface<PushHeightCase> {};

TEST_P(PushHeightTest, TheRushLeansTowardsTheOpponentsHeight) {
  const PushHeightCase& c = GetParam();
  SetUpFight({-300, c.playerY}, {300, c.playerY + c.opHeight});
  Push();
  const float y = player->transform()->position().y;
  Tick();
  const float step = player->transform()->position().y - y;
  // The two comparisons give 1 for a rise, -1 for a fall and 0 for a step smaller than 1e-4, which
  // allows for rounding.
  EXPECT_EQ((step > 1e-4f) - (step < -1e-4f), c.rise);
}

// On the floor a difference of 1 counts as level, while in the air even -1.5 makes the rush sink.
// Unlike the height help of the player's move state, the lean also lifts the player off the floor.
INSTANTIATE_TEST_SUITE_P(Cases, PushHeightTest,
                         ::testing::Values(PushHeightCase{"GroundOpponentAbove", kFloorY, 100, 1},
                                           PushHeightCase{"GroundOpponentLevel", kFloorY, 1, 0},
                                           PushHeightCase{"AirOpponentBelowALittle", 300, -1.5f, -1},
                                           PushHeightCase{"AirOpponentFarBelow", 300, -250, -1}),
                         [](const ::testing::TestParamInfo<PushHeightCase>& info) {
                           return std::string(info.param.name);
                         });

struct EndCase {
  const char* name;
  float pushTime;
  int contactFrame;  // 0: never
  int endFrame;
  bool intoFollowUp;
  const char* traced;
};
void PrintTo(const EndCase& c, std::ostream* os) {
  *os << c.name;
}

class PushEndTest : public LocomotionPushTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(PushEndTest, ContactHandsOverAtOnceAndTimeRunningOutEndsInIdle) {
  const EndCase& c = GetParam();
  SetUpFight();
  // Index 1 is the STRONG_MOVE entry. It has to be changed before Push, so that the push starts
  // with the case's time.
  battle.pushData[1].pushTime = c.pushTime;
  std::vector<engine::Json> records;
  BattleTrace::SetSink([&records](const engine::Json& r) {
    if (r["event"] == "push") records.push_back(r);
  });
  Push();
  int endedAt = 0;
  for (int frame = 1; frame <= 40 && endedAt == 0; ++frame) {
    // Contact is reported before the tick of that frame, so the same tick must already hand over
    // without another step forward.
    if (frame == c.contactFrame) player->currentState->RefreshState(nullptr);
    const float x = X();
    Tick();
    if (frame == c.contactFrame) {
      EXPECT_FLOAT_EQ(X(), x);  // no rush once the opponent is reached
    }
    if (player->currentStateID() != StateID::PUSH_MOVE_STATE) endedAt = frame;
  }
  EXPECT_EQ(endedAt, c.endFrame);
  if (c.intoFollowUp) {
    EXPECT_EQ(player->currentState, followUp);
    EXPECT_EQ(player->queueState, StateID::NULL_STATE);
  } else {
    EXPECT_EQ(player->currentStateID(), StateID::IDLE_STATE);
    EXPECT_EQ(player->queueState, StateID::ATTACK_STRONG_STATE);  // left for whoever queues next
  }
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["result"], c.traced);
}

// A push of 0.25 s lasts 15 full frames and ends in the 16th; 0.11 s is 6.6 frames and ends in the
// 7th. Contact ends it in the very frame it is reported, even the first.
INSTANTIATE_TEST_SUITE_P(Cases, PushEndTest,
                         ::testing::Values(EndCase{"TimeOut", 0.25f, 0, 16, false, "timeout"},
                                           EndCase{"ShortTimeOut", 0.11f, 0, 7, false, "timeout"},
                                           EndCase{"ContactEarly", 0.25f, 3, 3, true, "contact"},
                                           EndCase{"ContactInTheFirstFrame", 0.25f, 1, 1, true, "contact"}),
                         [](const ::testing::TestParamInfo<EndCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(LocomotionPushTest, ContactWithNothingQueuedEndsInIdle) {
  SetUpFight();
  Push();
  // Undoes the queue entry that Push made, which leaves contact with no state to go to.
  player->ClearQueueState();
  player->currentState->RefreshState(nullptr);
  Tick();
  EXPECT_EQ(player->currentStateID(), StateID::IDLE_STATE);
}

TEST_F(LocomotionPushTest, TheTrailRunsInTheGhostColourUntilThePushIsLeftAnyWay) {
  SetUpFight();
  GhostEffect* ghost = player->ghostEffect.Get();
  ASSERT_NE(ghost, nullptr);
  Probe(player, StateID::HIT_NORMAL_STATE);
  const engine::Color colour = player->levelPowerInfo->ghostColor;
  for (StateID leaveTo : {StateID::IDLE_STATE, StateID::HIT_NORMAL_STATE}) {
    Push();
    EXPECT_TRUE(ghost->isActive);
    EXPECT_EQ(ghost->color, colour);
    EXPECT_FLOAT_EQ(ghost->alpha, colour.a);
    Tick();
    EXPECT_TRUE(ghost->isActive);
    // Leaves the push from outside, before its time is up. The trail must stop here too, so its
    // end has to be tied to leaving the state and not to the push's own two endings.
    player->ChangeState(leaveTo);
    EXPECT_FALSE(ghost->isActive);
  }
}

TEST_F(LocomotionPushTest, EachPushAsksForOneLightCameraShake) {
  SetUpFight();
  Push();
  Tick(3);
  // Three frames of one push still count one shake, so it is asked for per push and not per frame.
  // The second push below starts before the first has run out.
  EXPECT_EQ(battle.lightShakes, 1);
  Push();
  Tick(3);
  EXPECT_EQ(battle.lightShakes, 2);
  EXPECT_EQ(battle.strongShakes, 0);
}

TEST_F(LocomotionPushTest, APushWithoutItsParameterIsReportedAndEndsNextFrame) {
  SetUpFight();
  const float x = X();
  player->ChangeState(StateID::PUSH_MOVE_STATE);
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "PushMoveSatetParam"));
  Tick();
  EXPECT_EQ(player->currentStateID(), StateID::IDLE_STATE);
  EXPECT_FLOAT_EQ(X(), x);
}

// A bot whose rush runs out of time drops the strong attack it was for and chooses anew, instead of
// starting the same rush again from idle on the next frame.
TEST_F(LocomotionPushTest, ABotRushThatRunsOutOfTimeDropsItsTask) {
  SetUpFight();
  // A probe in place of idle keeps the bot's real idle from asking the brain for something new
  // once the push is over.
  Probe(bot, StateID::IDLE_STATE);
  bot->queueState = StateID::ATTACK_STRONG_STATE;
  bot->ChangeState(StateID::PUSH_MOVE_STATE, std::make_shared<PushMoveSatetParam>(PushType::STRONG_MOVE));
  // The limit of 40 is above the 16 frames that a push of 0.25 s takes, and it stops the loop if
  // the push never ends.
  for (int frame = 0; frame < 40 && bot->currentStateID() == StateID::PUSH_MOVE_STATE; ++frame)
    Tick();
  EXPECT_EQ(bot->currentStateID(), StateID::IDLE_STATE);
  EXPECT_EQ(Brain()->Count("CompleteTask"), 1);
}

}  // namespace
}  // namespace fighter_test
