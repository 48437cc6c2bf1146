// The move state's flight: smoothing, the stage walls, the height help, the animation it asks
// for and the dust puffs.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FighterTestKit.h"
#include "fighters/states/MoveStates.h"

namespace fighter_test {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr float kAirY = 300.0f;

// Runs the real move state from a scripted stick. Frame reads the stick and advances the fight,
// and the results are taken from the player's position and from the state's own velocity.
class LocomotionMoveTest : public FighterTest {
 protected:
  // Both fighters placed, the player flying with the stick at (x, y).
  void StartMoving(const engine::Vector2& playerAt, const engine::Vector2& botAt, float x, float y) {
    BuildFighters();
    Place(player, playerAt);
    Place(bot, botAt);
    Stick(x, y);
    input.Update();
    player->ChangeState(StateID::MOVE_STATE);
  }
  // Changes only the input source. The new values are read at the next input.Update, which Frame
  // calls before each tick.
  void Stick(float x, float y) {
    input.source->SetAxis("Horizontal", x);
    input.source->SetAxis("Vertical", y);
  }
  void Frame(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      input.Update();
      Tick();
    }
  }
  PlayerMoveState* Move() const {
    return static_cast<PlayerMoveState*>(player->GetState(StateID::MOVE_STATE));
  }
  engine::Vector2 Where(const BaseCharacter* f) const {
    const engine::Vector3 p = f->transform()->position();
    return {p.x, p.y};
  }

  ScriptedInput input;
};

// The speed climbs towards the top speed T as T/3, 5T/9, 19T/27 and so on; after n frames a gap of
// T × (2/3)^n is left. The position moves by the velocity already updated in the same frame, which
// is why expected is advanced before the distance is checked.
TEST_F(LocomotionMoveTest, TheVelocityClosesAThirdOfTheGapEachFrameAt60FramesPerSecond) {
  StartMoving({-600, kAirY}, {600, kAirY}, 1, 0);
  const engine::Vector2 top = player->MoveSpeed();
  ASSERT_EQ(Move()->moveSpeed, top);
  engine::Vector2 before = Where(player);
  float expected = 0;
  for (int i = 0; i < 5; ++i) {
    Frame();
    expected += (top.x - expected) / 3.0f;  // dt × 20 = 1/3
    EXPECT_NEAR(Move()->_velocity.x, expected, 1e-3f) << "frame " << i;
    EXPECT_NEAR(Where(player).x - before.x, expected * kDt, 1e-3f) << "frame " << i;
    EXPECT_FLOAT_EQ(Where(player).y, kAirY);
    before = Where(player);
  }
  // After 65 frames in all the remaining gap, (2/3)^65 of the top speed, is far below the
  // tolerance.
  Frame(60);
  EXPECT_NEAR(Move()->_velocity.x, top.x, 1e-2f);
}

TEST_F(LocomotionMoveTest, ThePlayerKeepsTheVelocityItCameInWith) {
  BuildFighters();
  Place(player, {-600, kAirY});
  Place(bot, {600, kAirY});
  // Set before the entry, because the player's move state takes its starting velocity from the
  // move handler at that moment.
  player->moveHandler->velocity = {90, -30};
  Stick(1, 0);
  input.Update();
  player->ChangeState(StateID::MOVE_STATE);
  EXPECT_EQ(Move()->_velocity, engine::Vector2(90, -30));
  Frame();
  EXPECT_NEAR(Move()->_velocity.x, 90 + (player->MoveSpeed().x - 90) / 3.0f, 1e-3f);
  // The stick asks for no vertical speed, so a third of the -30 is lost in the first frame and -20
  // remains.
  EXPECT_NEAR(Move()->_velocity.y, -30 * 2.0f / 3.0f, 1e-3f);
}

TEST_F(LocomotionMoveTest, TheBotKeepsItsVelocityBetweenStaysAndStartsWithoutAWish) {
  BuildFighters();
  Place(player, {-600, kAirY});
  Place(bot, {600, kAirY});
  bot->botControl = {};  // no brain: the state's own direction is used as set
  auto* move = static_cast<NPCMoveState*>(bot->GetState(StateID::MOVE_STATE));
  EXPECT_EQ(move->moveSpeed, bot->MoveSpeed());
  // The constructor alone gives (150, 100); the state registered with the bot has the bot's own
  // speed instead.
  EXPECT_EQ(NPCMoveState(bot).moveSpeed, engine::Vector2(150, 100));

  bot->ChangeState(StateID::MOVE_STATE);
  // Has to come after the entry, which resets the direction to (0, 0).
  move->moveDirection = {-1, 0};
  Tick(3);
  const engine::Vector2 velocity = move->_velocity;
  ASSERT_LT(velocity.x, 0.0f);
  // With the handler at zero, the velocity found after the re-entry can only be the one the state
  // itself kept. The player's state differs here and takes over the handler's value.
  bot->moveHandler->velocity = {0, 0};
  bot->ChangeState(StateID::IDLE_STATE);
  bot->ChangeState(StateID::MOVE_STATE);
  EXPECT_EQ(move->_velocity, velocity);
  EXPECT_EQ(move->moveDirection, engine::Vector2(0, 0));
}

// Each flight starts 5 units from one side of the stage box and is steered diagonally. One axis
// meets the wall while the other shows that only the blocked axis loses its speed.
struct WallCase {
  const char* name;
  engine::Vector2 start;
  engine::Vector2 stick;
  engine::Vector2 stopsAt;  // NaN on the free axis
};
void PrintTo(const WallCase& c, std::ostream* os) {
  *os << c.name;
}

class MoveWallTest : public LocomotionMoveTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(MoveWallTest, TheStageBoxStopsTheFlightAndTheVelocityFollows) {
  const WallCase& c = GetParam();
  StartMoving(c.start, {0, 300}, c.stick.x, c.stick.y);
  // Long enough to build up speed and cover the 5 units, but the free axis must not meet a wall in
  // this time: the LeftWall case climbs from 300 with the ceiling at 650.
  Frame(20);
  const engine::Vector2 at = Where(player);
  const engine::Vector2 velocity = Move()->_velocity;
  // The test needs isnan because NaN is unequal to everything, itself included, so a comparison
  // with kFree would never match.
  if (!std::isnan(c.stopsAt.x)) {
    EXPECT_FLOAT_EQ(at.x, c.stopsAt.x);
    EXPECT_FLOAT_EQ(velocity.x, 0.0f);
  } else {
    EXPECT_NE(velocity.x, 0.0f);
  }
  if (!std::isnan(c.stopsAt.y)) {
    EXPECT_FLOAT_EQ(at.y, c.stopsAt.y);
    EXPECT_FLOAT_EQ(velocity.y, 0.0f);
  } else {
    EXPECT_NE(velocity.y, 0.0f);
  }
}

constexpr float kFree = NAN;

INSTANTIATE_TEST_SUITE_P(Cases, MoveWallTest,
                         ::testing::Values(WallCase{"LeftWall", {-695, 300}, {-1, 1}, {-700, kFree}},
                                           WallCase{"RightWall", {695, 300}, {1, -1}, {700, kFree}},
                                           WallCase{"Ceiling", {0, 645}, {1, 1}, {kFree, 650}},
                                           WallCase{"Floor", {0, kFloorY + 5}, {-1, -1}, {kFree, kFloorY}}),
                         [](const ::testing::TestParamInfo<WallCase>& info) {
                           return std::string(info.param.name);
                         });

struct HeightCase {
  const char* name;
  float playerY;
  float opHeight;  // opponent's height above the player
  engine::Vector2 stick;
  float helpedY;  // the input record's moveY after the frame
};
void PrintTo(const HeightCase& c, std::ostream* os) {
  *os << c.name;
}

class PlayerHeightHelpTest : public LocomotionMoveTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(PlayerHeightHelpTest, InTheAirTheStickLeansTowardsTheOpponentsHeight) {
  const HeightCase& c = GetParam();
  StartMoving({-600, c.playerY}, {600, c.playerY + c.opHeight}, c.stick.x, c.stick.y);
  const float y = player->transform()->position().y;
  Frame();
  // The help is written back into the player's input record, so it can be read here after the
  // frame, while the scripted stick still says 0.
  EXPECT_NEAR(player->inputCtr.moveY, c.helpedY, 1e-6f);
  const float rise = player->transform()->position().y - y;
  if (c.helpedY > 0) {
    EXPECT_GT(rise, 0.0f);
  } else if (c.helpedY < 0) {
    EXPECT_LT(rise, 0.0f);
  } else {
    EXPECT_FLOAT_EQ(rise, 0.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerHeightHelpTest,
                         ::testing::Values(HeightCase{"AirOpponentAbove", kAirY, 100, {1, 0}, 0.2f},
                                           HeightCase{"AirOpponentBelow", kAirY, -100, {-1, 0}, -0.2f},
                                           HeightCase{"AirOpponentLevel", kAirY, 1.5f, {1, 0}, 0.0f},
                                           HeightCase{"GroundOpponentAbove", kFloorY, 100, {1, 0}, 0.0f}),
                         [](const ::testing::TestParamInfo<HeightCase>& info) {
                           return std::string(info.param.name);
                         });

// Unlike the player, the bot is lifted off the floor. Its direction is (0, 0) after the entry and
// no brain changes it, so the rise comes from the help alone and x stays at 600.
TEST_F(LocomotionMoveTest, TheBotGetsTheHeightHelpOnTheGroundAndWithoutAWish) {
  BuildFighters();
  Place(player, {-600, 400});
  Place(bot, {600, kFloorY});
  bot->botControl = {};
  bot->ChangeState(StateID::MOVE_STATE);
  Tick(3);
  EXPECT_GT(bot->transform()->position().y, kFloorY);
  EXPECT_FLOAT_EQ(bot->transform()->position().x, 600.0f);
}

struct AnimationCase {
  const char* name;
  engine::Vector2 stick;
  bool grounded;
  bool facingRight;  // the opponent is to the right
  int animation;
};
void PrintTo(const AnimationCase& c, std::ostream* os) {
  *os << c.name;
}

class MoveAnimationTest : public LocomotionMoveTest, public ::testing::WithParamInterface<AnimationCase> {};

TEST_P(MoveAnimationTest, TheStickAndTheFacingPickTheAnimation) {
  const AnimationCase& c = GetParam();
  const float y = c.grounded ? kFloorY : kAirY;
  // Both fighters share one height, so the height help stays out of the choice and the opponent's
  // side sets the facing.
  StartMoving({0, y}, {c.facingRight ? 500.0f : -500.0f, y}, c.stick.x, c.stick.y);
  GiveEveryAnimation(player);
  // Puts a different animation on first, so the DownOnTheGround case, which expects IDLE, cannot
  // pass just because IDLE was already playing.
  player->PlayAnimation(AnimationIndex::WIN);
  Frame();
  ASSERT_EQ(player->isFacingRight, c.facingRight);
  EXPECT_TRUE(player->animator->IsPlaying(c.animation));
}

// The larger stick axis decides: (0.3, 1) is up, (1, 0.5) is sideways, and the tie (1, 1) counts
// as sideways. Sideways then becomes forward or back by the facing, so the stick (1, 0) gives
// MOVE_BACK when the opponent is on the left.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveAnimationTest,
    ::testing::Values(
        AnimationCase{"Up", {0.3f, 1}, false, true, AnimationIndex::MOVE_UP},
        AnimationCase{"DownInTheAir", {-0.3f, -1}, false, true, AnimationIndex::MOVE_DOWN},
        AnimationCase{"DownOnTheGround", {0, -1}, true, true, AnimationIndex::IDLE},
        AnimationCase{"RightFacingRight", {1, 0.5f}, false, true, AnimationIndex::MOVE_FORWARD},
        AnimationCase{"LeftFacingRight", {-1, 0}, false, true, AnimationIndex::MOVE_BACK},
        AnimationCase{"RightFacingLeft", {1, 0}, false, false, AnimationIndex::MOVE_BACK},
        AnimationCase{"LeftFacingLeft", {-1, -0.5f}, false, false, AnimationIndex::MOVE_FORWARD},
        AnimationCase{"DiagonalCountsAsSideways", {1, 1}, false, true, AnimationIndex::MOVE_FORWARD}),
    [](const ::testing::TestParamInfo<AnimationCase>& info) { return std::string(info.param.name); });

// ---- Dust puffs

constexpr const char* kForwardDust = "FX/TestSpark";
// The three prefabs must have different names, as Spawned tells the puffs apart by name alone.
constexpr const char* kBackSmoke = "FX/TestBlock";
constexpr const char* kLandingPuff = "FX/TestGhost";

class MovePuffTest : public LocomotionMoveTest {
 protected:
  // Call it after StartMoving, which builds the player whose effects are changed here.
  void UsePuffs() {
    player->effectSpam->fxData.moveFXPrefab.prefab = kForwardDust;
    player->effectSpam->fxData.smokeFXPrefab.prefab = kBackSmoke;
    player->effectSpam->fxData.jumpFXPrefab.prefab = kLandingPuff;
  }
  // Instances of `prefab` out of the pool, newest last.
  std::vector<engine::Transform*> Spawned(const std::string& prefab) const {
    std::vector<engine::Transform*> out;
    // Drops the folder, so FX/TestSpark becomes TestSpark. Without a slash find returns npos, npos
    // + 1 wraps round to 0 and the whole string is kept.
    const std::string name = prefab.substr(prefab.find('/') + 1);
    engine::Transform* root = pool->transform();
    for (int i = 0; i < root->childCount(); ++i) {
      engine::Transform* child = root->GetChild(i);
      if (child->gameObject()->activeSelf() && child->gameObject()->name() == name) out.push_back(child);
    }
    return out;
  }
  // The frames (from 1) in which a new instance of `prefab` appeared.
  std::vector<int> PuffFrames(const std::string& prefab, int frames) {
    std::vector<int> at;
    std::size_t count = Spawned(prefab).size();
    for (int f = 1; f <= frames; ++f) {
      Frame();
      const std::size_t now = Spawned(prefab).size();
      // Only a rise in the number counts as a new puff. The count is carried forward every frame
      // because it also falls when older puffs stop being active.
      if (now > count) at.push_back(f);
      count = now;
    }
    return at;
  }
};

struct PuffCase {
  const char* name;
  float stickX;
  bool opponentRight;
  bool grounded;
  const char* prefab;
  float gap;  // seconds; 0 = no puffs
  bool mirrored;
};
void PrintTo(const PuffCase& c, std::ostream* os) {
  *os << c.name;
}

class MovePuffCaseTest : public MovePuffTest, public ::testing::WithParamInterface<PuffCase> {};

TEST_P(MovePuffCaseTest, PuffsComeAtMostOncePerGapAndOnlyOnTheGround) {
  const PuffCase& c = GetParam();
  const float y = c.grounded ? kFloorY : kAirY;
  const float x = c.opponentRight ? -600.0f : 600.0f;
  StartMoving({x, y}, {-x, y}, c.stickX, 0);
  UsePuffs();
  const std::vector<int> frames = PuffFrames(c.prefab, 60);
  // The other kind must not appear either. This compares pointers, so the cases have to use the
  // constants above and not equal literals.
  EXPECT_TRUE(Spawned(c.prefab == kForwardDust ? kBackSmoke : kForwardDust).empty());
  if (c.gap == 0) {
    EXPECT_TRUE(frames.empty());
    return;
  }
  ASSERT_GE(frames.size(), 3u);
  for (std::size_t i = 1; i < frames.size(); ++i) {
    // A puff can only appear on a frame, so a little lateness is allowed: for a gap of 0.1 s, 6 to
    // 8 frames between puffs are accepted, for 0.2 s 12 to 14.
    const float seconds = static_cast<float>(frames[i] - frames[i - 1]) * kDt;
    EXPECT_GE(seconds, c.gap - 1e-4f);
    EXPECT_LE(seconds, c.gap + 2 * kDt + 1e-4f);
  }
  for (engine::Transform* puff : Spawned(c.prefab))
    EXPECT_EQ(puff->localScale().x < 0, c.mirrored);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MovePuffCaseTest,
    ::testing::Values(PuffCase{"ForwardFacingRight", 1, true, true, kForwardDust, 0.1f, false},
                      PuffCase{"ForwardFacingLeftIsMirrored", -1, false, true, kForwardDust, 0.1f, true},
                      PuffCase{"BackFacingRight", -1, true, true, kBackSmoke, 0.2f, false},
                      PuffCase{"BackFacingLeft", 1, false, true, kBackSmoke, 0.2f, false},
                      PuffCase{"ForwardInTheAir", 1, true, false, kForwardDust, 0, false},
                      PuffCase{"BackInTheAir", -1, true, false, kBackSmoke, 0, false}),
    [](const ::testing::TestParamInfo<PuffCase>& info) { return std::string(info.param.name); });

TEST_F(MovePuffTest, ForwardAndBackPuffsShareOneTimer) {
  StartMoving({-600, kFloorY}, {600, kFloorY}, 1, 0);
  UsePuffs();
  const std::vector<int> forward = PuffFrames(kForwardDust, 20);
  ASSERT_FALSE(forward.empty());
  // Walk on until the next forward puff is just out, then turn round at once.
  for (int guard = 0; PuffFrames(kForwardDust, 1).empty(); ++guard)
    ASSERT_LT(guard, 20);
  // The turn comes right after a forward puff, so the time to the first smoke shows which gap is
  // in force. The forward 0.1 s still has to run out, and the smoke's 0.2 s applies from the first
  // smoke on.
  Stick(-1, 0);
  const std::vector<int> back = PuffFrames(kBackSmoke, 30);
  ASSERT_GE(back.size(), 2u);
  // The first smoke waits for the forward gap, not the smoke gap and not nothing.
  const float first = static_cast<float>(back[0]) * kDt;
  EXPECT_GE(first, 0.1f - 1e-4f);
  EXPECT_LE(first, 0.1f + 2 * kDt + 1e-4f);
  EXPECT_GE(static_cast<float>(back[1] - back[0]) * kDt, 0.2f - 1e-4f);
}

TEST_F(MovePuffTest, LandingMakesOnePuff) {
  // The start is 6 above the floor with the stick held down. The 20 frames include time spent on
  // the floor with the stick still down, so a puff repeated there would show in the count.
  StartMoving({0, kFloorY + 6}, {500, kFloorY + 6}, 0, -1);
  UsePuffs();
  Frame(20);
  ASSERT_FLOAT_EQ(player->transform()->position().y, kFloorY);
  EXPECT_EQ(Spawned(kLandingPuff).size(), 1u);
}

}  // namespace
}  // namespace fighter_test
