// The guard states of both fighters: block, the counter stance and the counter strike. Blocked and
// countered hits are reported to the state the way the hit resolution does it (RefreshState with
// no parameter), and frames are 1/64 s so that the state clock lands exactly on its times.
//
// The test form "TestMelee": the counter stance lasts 0.75 s (48 frames) with its window open
// until 0.375 s (frame 24); the strike lasts 0.5 s (32 frames) and shows "FX/TestSpark" after
// 0.125 s and "FX/TestBlock" after 0.25 s. COUNTER_MOVE below moves 4 units a frame for 8 frames.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "FighterTestKit.h"
#include "fighters/AnimationIndex.h"
#include "fighters/states/BlockStates.h"
#include "fighters/states/CounterActiveStates.h"
#include "fighters/states/CounterStates.h"

namespace fighter_test {
namespace {

using RecordingPlayer = Recording<PlayerControl>;
using RecordingBot = Recording<NpcControl>;

class GuardTest : public FighterTest {
 protected:
  void SetUp() override {
    FighterTest::SetUp();
    battle.pushData = {
        {PushType::NONE, 0, 0, 0},
        {PushType::COUNTER_MOVE, 256, 0, 0.125f},
    };
    BuildFighters<RecordingPlayer, RecordingBot>("TestMelee", "TestMelee");
    GiveEveryAnimation(player);
    GiveEveryAnimation(bot);
    Place(player, {-100, kFloorY});
    Place(bot, {100, kFloorY});
    Probe(player, StateID::IDLE_STATE);
    Probe(bot, StateID::IDLE_STATE);
  }

  void Frames(int frames = 1) { TickExact(frames, &input); }

  // Frames until `fighter` leaves `id` (at most `limit`); the count at the leaving frame.
  int FramesUntilLeaving(BaseCharacter* fighter, StateID id, int limit = 300) {
    for (int frame = 1; frame <= limit; ++frame) {
      Frames();
      if (fighter->currentStateID() != id) return frame;
    }
    return -1;
  }

  template <typename State>
  static State& StateOf(BaseCharacter* fighter, StateID id) {
    return *static_cast<State*>(fighter->GetState(id));
  }

  // Active spawned instances of the effect template named `name` in the battle's effect pool.
  std::vector<engine::Transform*> Spawned(const std::string& name) const {
    std::vector<engine::Transform*> found;
    engine::Transform* root = pool->transform();
    for (int i = 0; i < root->childCount(); ++i) {
      engine::Transform* child = root->GetChild(i);
      if (child->gameObject()->name() == name && pool->IsSpawned(child)) found.push_back(child);
    }
    return found;
  }

  ScriptedInput input;
};

// ---- Block

TEST_F(GuardTest, BothBlocksStartWithTheBlockPoseAndSound) {
  for (BaseCharacter* fighter : {static_cast<BaseCharacter*>(player), static_cast<BaseCharacter*>(bot)}) {
    fighter->ChangeState(StateID::BLOCK_STATE);
    EXPECT_TRUE(fighter->animator->IsPlaying(AnimationIndex::BLOCK));
  }
  EXPECT_EQ(static_cast<RecordingPlayer*>(player)->sounds, std::vector<SoundIndex>{SoundIndex::JUMP});
  EXPECT_EQ(static_cast<RecordingBot*>(bot)->sounds, std::vector<SoundIndex>{SoundIndex::JUMP});
}

TEST_F(GuardTest, ThePlayersBlockEndsInTheFirstFrameTheButtonIsUp) {
  input.source->Press("BLOCK");
  player->ChangeState(StateID::BLOCK_STATE);
  Frames(20);
  EXPECT_EQ(player->currentStateID(), StateID::BLOCK_STATE);
  player->currentState->RefreshState(nullptr);  // a blocked hit does not end it
  Frames(100);
  EXPECT_EQ(player->currentStateID(), StateID::BLOCK_STATE);
  input.source->Release("BLOCK");
  Frames();
  EXPECT_EQ(player->currentStateID(), StateID::IDLE_STATE);
}

TEST_F(GuardTest, ABlockedHitTurnsTheBlockerToTheAttacker) {
  for (BaseCharacter* fighter : {static_cast<BaseCharacter*>(player), static_cast<BaseCharacter*>(bot)}) {
    SCOPED_TRACE(fighter->gameObject()->name());
    BaseCharacter* other = fighter->opponent.Get();
    fighter->ForceFacingEnemy();
    const bool facingBefore = fighter->isFacingRight;
    fighter->ChangeState(StateID::BLOCK_STATE);
    // The attacker has come round to the other side.
    const engine::Vector3 at = fighter->transform()->position();
    const float side = facingBefore ? -1.0f : 1.0f;
    Place(other, {at.x + side * 50, at.y + 30});
    fighter->currentState->RefreshState(nullptr);
    EXPECT_NE(fighter->isFacingRight, facingBefore);
    // Turned and tilted towards the attacker although the blocker stands on the ground.
    EXPECT_NE(fighter->bodyTrans->eulerZ(), 0.0f);
    Place(other, {at.x - side * 200, at.y});
  }
}

struct BotBlockCase {
  const char* name;
  float brainTimeAtEntry;
  int refreshAfter;  // frames; 0: no blocked hit
  float brainTimeAtRefresh;
  int leavingFrame;
};

void PrintTo(const BotBlockCase& c, std::ostream* os) {
  *os << c.name;
}

class BotBlockTest : public GuardTest, public ::testing::WithParamInterface<BotBlockCase> {};

TEST_P(BotBlockTest, TheBotsBlockIsLengthenedNeverShortenedByBlockedHits) {
  const BotBlockCase& c = GetParam();
  FakeBrain* brain = Brain();
  brain->blockTime = c.brainTimeAtEntry;
  bot->ChangeState(StateID::BLOCK_STATE);
  Frames(c.refreshAfter);
  if (c.refreshAfter > 0) {
    brain->blockTime = c.brainTimeAtRefresh;
    bot->currentState->RefreshState(nullptr);
  }
  EXPECT_EQ(c.refreshAfter + FramesUntilLeaving(bot, StateID::BLOCK_STATE), c.leavingFrame);
  EXPECT_EQ(bot->currentStateID(), StateID::IDLE_STATE);
  EXPECT_EQ(brain->Count("CompleteTask"), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, BotBlockTest,
                         ::testing::Values(BotBlockCase{"NoHit", 0.5f, 0, 0, 33},
                                           // 22/64 s left when the hit comes; 16/64 s would shorten it.
                                           BotBlockCase{"ShorterTimeAtAHit", 0.5f, 10, 0.25f, 33},
                                           BotBlockCase{"LongerTimeAtAHit", 0.5f, 10, 1.0f, 10 + 65}),
                         [](const ::testing::TestParamInfo<BotBlockCase>& info) {
                           return std::string(info.param.name);
                         });

// The bot's block is lengthened, never shortened: a block cut short carries what it had left
// into the next one when that is longer than the brain's new time.
TEST_F(GuardTest, ABotBlockAfterAnInterruptedOneLastsTheLongerOfTheTwo) {
  struct Case {
    float firstTime;
    float nextTime;
    int leavingFrame;
  };
  FakeBrain* brain = Brain();
  // 123/64 s left and out in the first frame below 0; 11/64 s left, less than the new 1 s.
  for (const Case& c : {Case{2.0f, 0.25f, 124}, Case{0.25f, 1.0f, 65}}) {
    SCOPED_TRACE(::testing::Message() << c.firstTime << " then " << c.nextTime);
    brain->blockTime = c.firstTime;
    bot->ChangeState(StateID::BLOCK_STATE);
    Frames(5);
    bot->ChangeState(StateID::IDLE_STATE);  // knocked out of it with 5/64 s gone
    brain->blockTime = c.nextTime;
    bot->ChangeState(StateID::BLOCK_STATE);
    EXPECT_EQ(FramesUntilLeaving(bot, StateID::BLOCK_STATE), c.leavingFrame);
  }
}

// ---- Counter stance

TEST_F(GuardTest, TheCounterWindowClosesAfterCanCounterTime) {
  player->ChangeState(StateID::COUNTER_STATE);
  EXPECT_TRUE(player->canCounterAtk);
  EXPECT_TRUE(player->animator->IsPlaying(AnimationIndex::COUNTER_PREPARE));
  EXPECT_EQ(static_cast<RecordingPlayer*>(player)->sounds, std::vector<SoundIndex>{SoundIndex::COUNTER});
  Frames(25);  // the frame that starts at 0.375 s still counts
  EXPECT_TRUE(player->canCounterAtk);
  Frames();
  EXPECT_FALSE(player->canCounterAtk);
  EXPECT_EQ(player->currentStateID(), StateID::COUNTER_STATE);
}

TEST_F(GuardTest, AStanceWithoutACounterEndsInBlockOrIdle) {
  Probe(player, StateID::BLOCK_STATE);
  for (bool held : {false, true}) {
    SCOPED_TRACE(held ? "block held" : "block up");
    input.source->SetButton("BLOCK", held);
    player->ChangeState(StateID::COUNTER_STATE);
    EXPECT_EQ(FramesUntilLeaving(player, StateID::COUNTER_STATE), 49);
    EXPECT_EQ(player->currentStateID(), held ? StateID::BLOCK_STATE : StateID::IDLE_STATE);
    EXPECT_FALSE(player->canCounterAtk);
  }
  input.source->Release("BLOCK");
  bot->ChangeState(StateID::COUNTER_STATE);
  EXPECT_EQ(FramesUntilLeaving(bot, StateID::COUNTER_STATE), 49);
  EXPECT_EQ(bot->currentStateID(), StateID::IDLE_STATE);
  EXPECT_EQ(Brain()->Count("EndCurrentTask"), 1);
}

TEST_F(GuardTest, TheStanceLungesWithATrailUntilPushTime) {
  Place(player, {-100, 200});
  Place(bot, {100, 400});  // the attack direction points up and to the right
  const engine::Vector3 aim = player->GetOpDirection();
  GhostEffect* ghost = player->ghostEffect.Get();
  player->ChangeState(StateID::COUNTER_STATE);
  EXPECT_TRUE(ghost->isActive);
  EXPECT_EQ(ghost->color, player->levelPowerInfo->ghostColor);
  for (int frame = 1; frame <= 12; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    const engine::Vector3 before = player->transform()->position();
    Frames();
    const engine::Vector3 step = player->transform()->position() - before;
    if (frame <= 8) {
      EXPECT_NEAR(glm::length(step), 4.0f, 1e-3f);
      EXPECT_NEAR(glm::dot(step / glm::length(step), aim), 1.0f, 1e-4f);
      EXPECT_TRUE(ghost->isActive);
    } else {
      EXPECT_FLOAT_EQ(glm::length(step), 0.0f);
      EXPECT_FALSE(ghost->isActive);
    }
  }
}

TEST_F(GuardTest, ACounterGoesStraightToTheStrikeOrThroughADash) {
  ProbeState* dash = Probe(player, StateID::DASH_STATE);
  for (bool needDash : {false, true}) {
    SCOPED_TRACE(needDash ? "dash" : "straight");
    StateOf<CounterStateBase>(player, StateID::COUNTER_STATE).stateData.needDash = needDash;
    player->ClearQueueState();
    player->ChangeState(StateID::COUNTER_STATE);
    Frames(3);
    player->currentState->RefreshState(nullptr);
    EXPECT_FALSE(player->canCounterAtk);
    EXPECT_FALSE(player->ghostEffect->isActive);
    if (!needDash) {
      EXPECT_EQ(player->currentStateID(), StateID::COUNTER_ACTIVE_STATE);
      EXPECT_EQ(player->queueState, StateID::NULL_STATE);
      continue;
    }
    EXPECT_EQ(player->currentStateID(), StateID::DASH_STATE);
    EXPECT_EQ(player->queueState, StateID::COUNTER_ACTIVE_STATE);
    const auto* param = dynamic_cast<const DashSatetParam*>(dash->lastEnterParam.get());
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->dashDirection, Direction::LEFT);
    EXPECT_FLOAT_EQ(param->dashTime, 0.125f);
  }
}

TEST_F(GuardTest, WithADashTheStrikeStartsAfterTheTeleportAndItsRecovery) {
  StateOf<CounterStateBase>(player, StateID::COUNTER_STATE).stateData.needDash = true;
  player->ChangeState(StateID::COUNTER_STATE);
  Frames(3);
  const engine::Vector3 before = player->transform()->position();
  player->currentState->RefreshState(nullptr);
  const int frames = FramesUntilLeaving(player, StateID::DASH_STATE);
  EXPECT_EQ(player->currentStateID(), StateID::COUNTER_ACTIVE_STATE);
  EXPECT_TRUE(player->animator->IsPlaying(AnimationIndex::COUNTER));
  // The first frame after dashTime + 0.08 s, and the fighter has been moved next to the attacker.
  const float recovered = 0.125f + 0.08f;
  EXPECT_GT(static_cast<float>(frames) * kExactFrame, recovered);
  EXPECT_LE(static_cast<float>(frames - 1) * kExactFrame, recovered);
  EXPECT_GT(glm::length(player->transform()->position() - before), 100.0f);
  EXPECT_LT(glm::length(player->transform()->position() - bot->transform()->position()), 20.0f);
}

// ---- Counter strike

TEST_F(GuardTest, TheStrikesEffectsAreRegisteredAndEachIsShownOnceOnTime) {
  EXPECT_TRUE(pool->HasPrefab("TestSpark"));
  EXPECT_TRUE(pool->HasPrefab("TestBlock"));
  player->ChangeState(StateID::COUNTER_ACTIVE_STATE);
  std::vector<int> shownAt;  // frames at which an effect appeared
  std::size_t shown = 0;
  for (int frame = 1; frame <= 32; ++frame) {
    Frames();
    const std::size_t now = Spawned("TestSpark").size() + Spawned("TestBlock").size();
    for (; shown < now; ++shown)
      shownAt.push_back(frame);
    if (frame == 10) {
      EXPECT_EQ(Spawned("TestSpark").size(), 1u);
    }
    if (frame == 18) {
      EXPECT_EQ(Spawned("TestBlock").size(), 1u);
    }
  }
  // After 0.125 s and after 0.25 s (the first frames that start past those times).
  EXPECT_EQ(shownAt, (std::vector<int>{10, 18}));
  EXPECT_EQ(player->currentStateID(), StateID::COUNTER_ACTIVE_STATE);
  Frames();
  EXPECT_EQ(player->currentStateID(), StateID::IDLE_STATE);
}

TEST_F(GuardTest, EffectsListedOutOfOrderAreStillShownOnceEach) {
  std::vector<ParticleEffect>& fx =
      StateOf<CounterActiveStateBase>(player, StateID::COUNTER_ACTIVE_STATE).stateData.particleFx;
  std::swap(fx[0], fx[1]);
  player->ChangeState(StateID::COUNTER_ACTIVE_STATE);
  Frames(32);
  EXPECT_EQ(Spawned("TestSpark").size(), 1u);
  EXPECT_EQ(Spawned("TestBlock").size(), 1u);
}

struct MirrorCase {
  const char* name;
  engine::Vector2 playerAt;
  engine::Vector2 botAt;
  bool facingRight;
};

void PrintTo(const MirrorCase& c, std::ostream* os) {
  *os << c.name;
}

class StrikeEffectTest : public GuardTest, public ::testing::WithParamInterface<MirrorCase> {};

TEST_P(StrikeEffectTest, TheStrikeEffectIsMirroredByFacingAndPointsAlongTheAttack) {
  const MirrorCase& c = GetParam();
  Place(player, c.playerAt);
  Place(bot, c.botAt);
  player->UpdateFacingEnemy();
  ASSERT_EQ(player->isFacingRight, c.facingRight);
  player->ChangeState(StateID::COUNTER_ACTIVE_STATE);
  Frames(10);
  const std::vector<engine::Transform*> sparks = Spawned("TestSpark");
  ASSERT_EQ(sparks.size(), 1u);
  const engine::Transform* fx = sparks.front();
  const engine::Vector3 at = fx->position();
  const engine::Vector3 body = player->transform()->position();
  // The offset (20, 10) is body-relative: in front of the fighter.
  EXPECT_EQ(at.x > body.x, c.facingRight);
  EXPECT_GT(at.y, body.y);
  EXPECT_EQ(fx->localScale().x, c.facingRight ? 1.0f : -1.0f);
  const engine::Vector3 forward = fx->TransformPoint({1, 0, 0}) - at;
  const engine::Vector3 up = fx->TransformPoint({0, 1, 0}) - at;
  const engine::Vector3 aim = player->GetAtkDirection();
  EXPECT_NEAR(glm::dot(glm::normalize(forward), aim), 1.0f, 1e-4f);
  EXPECT_GT(up.y, 0.0f);  // never upside down
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StrikeEffectTest,
    ::testing::Values(MirrorCase{"FacingRightOnTheGround", {-100, kFloorY}, {100, kFloorY}, true},
                      MirrorCase{"FacingLeftOnTheGround", {100, kFloorY}, {-100, kFloorY}, false},
                      MirrorCase{"FacingRightInTheAir", {-100, 200}, {100, 400}, true},
                      MirrorCase{"FacingLeftInTheAir", {100, 200}, {-100, 400}, false}),
    [](const ::testing::TestParamInfo<MirrorCase>& info) { return std::string(info.param.name); });

TEST_F(GuardTest, TheBotsStrikeEndsItsTask) {
  bot->ChangeState(StateID::COUNTER_ACTIVE_STATE);
  EXPECT_EQ(FramesUntilLeaving(bot, StateID::COUNTER_ACTIVE_STATE), 33);
  EXPECT_EQ(bot->currentStateID(), StateID::IDLE_STATE);
  EXPECT_EQ(Brain()->Count("EndCurrentTask"), 1);
}

}  // namespace
}  // namespace fighter_test
