// What a struck, a beaten and a winning fighter does: the normal stagger, the hard hit's flight
// and knock-down, the fall in defeat and the victory pose, for the player's and the bot's twin.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "FighterTestKit.h"
#include "fighters/states/DeadStates.h"
#include "fighters/states/HitHardStates.h"
#include "fighters/states/HitNormalStates.h"

namespace fighter_test {
namespace {

using RecordingPlayer = Recording<PlayerControl>;
using RecordingBot = Recording<NpcControl>;

// Lets hits, defeats and victories happen to a pair of recording fighters, then steps the game
// frame by frame and compares positions, states, animations and sounds with values worked out by
// hand. Build makes the pair, Struck lands a hit straight on the victim, and Tick or TickUntil
// lets the reaction run. Push rows, game mode and saved boss progress are set before Build. The
// twin suites run one script for both fighters, with the sign of x turned round for the player.
class HitReactionTest : public FighterTest {
 protected:
  void SetUp() override {
    FighterTest::SetUp();
    // The NORMAL_HIT row starts at 300 units/s and slows for 0.2 s. The HARD_HIT row keeps 600
    // units/s for up to 1 s, which is 600 / 60 = 10 units a frame.
    battle.pushData = {PushData{PushType::NORMAL_HIT, 300, 2, 0.2f},
                       PushData{PushType::HARD_HIT, 600, 0, 1.0f}};
  }

  // Both fighters of the form "Hitter" (damage 1.5, hits in TestHitter.json), idle replaced by
  // probes, both in the air: player at (-100, 300), bot at (100, 300).
  void Build() {
    BuildFighters<RecordingPlayer, RecordingBot>("TestHitter", "TestHitter");
    Probe(player, StateID::IDLE_STATE);
    Probe(bot, StateID::IDLE_STATE);
    Place(player, {-100, 300});
    Place(bot, {100, 300});
    // Collects the entries of both fighters, so an empty list means that neither changed state. On
    // a first Build the sink comes after the setup and misses what happened there.
    BattleTrace::SetSink([this](const engine::Json& record) {
      if (record.at("event") == "state") states.push_back(record.at("fighter").get<std::string>());
    });
  }

  BaseCharacter* Fighter(bool isBot) const {
    return isBot ? static_cast<BaseCharacter*>(bot) : static_cast<BaseCharacter*>(player);
  }

  // The fighter's opponent lands the hit `index` of its form on it.
  static void Struck(BaseCharacter* victim, HitDataIndexName index) {
    // The blow skips HitOpponent, so only the victim's side is put to the test. Its direction is
    // the attacker's view of the victim, which points away from the attacker.
    BaseCharacter* attacker = victim->opponent.Get();
    victim->OnGetHit(attacker->GetHitData(index), {0, 0, 0}, attacker->GetOpDirection());
  }

  static const std::vector<int>& Animations(BaseCharacter* fighter) {
    // Only the player's type is checked. What fails the cast is taken for the bot without a check,
    // so the fighter must come from Build.
    if (auto* p = dynamic_cast<RecordingPlayer*>(fighter)) return p->animations;
    return static_cast<RecordingBot*>(fighter)->animations;
  }
  static const std::vector<SoundIndex>& Sounds(BaseCharacter* fighter) {
    if (auto* p = dynamic_cast<RecordingPlayer*>(fighter)) return p->sounds;
    return static_cast<RecordingBot*>(fighter)->sounds;
  }
  // Counts since the fighter was built, so a restarted animation shows as 2. A SoundIndex argument
  // picks the overload for sounds.
  static long Played(BaseCharacter* fighter, int animation) {
    const auto& list = Animations(fighter);
    return std::count(list.begin(), list.end(), animation);
  }
  static long Played(BaseCharacter* fighter, SoundIndex sound) {
    const auto& list = Sounds(fighter);
    return std::count(list.begin(), list.end(), sound);
  }
  static engine::Vector3 Position(BaseCharacter* fighter) { return fighter->transform()->position(); }
  static bool Grounded(BaseCharacter* fighter) { return fighter->moveHandler->IsGrounded(); }

  // Ticks until `done` holds (at most `limit` frames); the frames ticked.
  template <typename Done>
  int TickUntil(Done done, int limit = 300) {
    // The condition is tested before each tick, so 0 comes back when it already holds. Running out
    // of frames returns `limit`, hence callers assert a smaller result.
    int frames = 0;
    while (!done() && frames < limit) {
      Tick();
      ++frames;
    }
    return frames;
  }

  std::vector<std::string> states;  // fighter names of the state entries, in order
};

// ---- Normal hit

class HitNormalTwinTest : public HitReactionTest, public ::testing::WithParamInterface<bool> {};

TEST_P(HitNormalTwinTest, TheStaggerPushesAwaySlowingThenStandsIdleAfterTheStun) {
  const bool isBot = GetParam();
  Build();
  BaseCharacter* victim = Fighter(isBot);
  const float away = isBot ? 1.0f : -1.0f;
  const float x0 = Position(victim).x;

  Struck(victim, HitDataIndexName::ATK_COMBO_1);  // HIT_BACK, NORMAL_HIT push, stun 0.31 s
  ASSERT_EQ(victim->currentStateID(), StateID::HIT_NORMAL_STATE);
  EXPECT_EQ(Played(victim, AnimationIndex::HIT_NORMAL_0), 1);
  EXPECT_EQ(victim->ghostEffect->sortingLevel(), 0);
  EXPECT_EQ(Brain()->Count("ForceStopTask"), isBot ? 1 : 0);  // the bot drops its task

  // 300 units/s, losing 2 × speed × dt each frame, for 0.2 s.
  Tick();
  // The first frame moves at the full speed, 300 / 60 = 5, and the slowing shows one frame later:
  // 300 - 2 × 300 / 60 = 290 units/s.
  EXPECT_NEAR(Position(victim).x - x0, away * 5.0f, 1e-3);
  Tick();
  EXPECT_NEAR(Position(victim).x - x0, away * (5.0f + 290.0f / 60.0f), 1e-3);
  // Runs past the end of the push. Each frame keeps 29/30 of the speed, so twelve pushed frames
  // add up to about 50 units, above the 40 asked for.
  Tick(12);
  const float stopped = Position(victim).x;
  EXPECT_GT(std::abs(stopped - x0), 40.0f);
  Tick(4);  // 18 frames: 0.30 s
  EXPECT_EQ(Position(victim).x, stopped);
  EXPECT_EQ(victim->currentStateID(), StateID::HIT_NORMAL_STATE);

  Tick();  // 0.317 s > 0.31 s
  EXPECT_EQ(victim->currentStateID(), StateID::IDLE_STATE);
  EXPECT_EQ(victim->ghostEffect->sortingLevel(), isBot ? 1 : 2);
  EXPECT_EQ(Brain()->Count("CompleteTask"), isBot ? 1 : 0);  // and has none on recovering
}

INSTANTIATE_TEST_SUITE_P(Twins, HitNormalTwinTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Bot" : "Player");
                         });

// The second hit comes at frame 10 and must start the 0.31 s again. Had the first stun run on, it
// would have ended nine frames after the second hit; instead the bot is still staggered 18 frames
// after it.
TEST_F(HitReactionTest, ASecondNormalHitRestartsTheStaggerWithoutReentering) {
  Build();
  const int hp = bot->HP();
  Struck(bot, HitDataIndexName::ATK_COMBO_1);
  Tick(10);
  states.clear();
  Struck(bot, HitDataIndexName::ATK_COMBO_1);
  EXPECT_TRUE(states.empty());
  // Each hit is cut to a whole number by itself: 1.5 × 3 = 4.5 gives 4, and twice that is 8, where
  // cutting the sum would give 9.
  EXPECT_EQ(hp - bot->HP(), 8);
  EXPECT_EQ(Played(bot, AnimationIndex::HIT_NORMAL_0), 2);
  Tick(18);
  EXPECT_EQ(bot->currentStateID(), StateID::HIT_NORMAL_STATE);
  Tick();
  EXPECT_EQ(bot->currentStateID(), StateID::IDLE_STATE);
}

struct BendCase {
  const char* name;
  bool victimIsBot;
  engine::Vector2 direction;
};
void PrintTo(const BendCase& c, std::ostream* os) {
  *os << c.name;
}

class HitBendTest : public HitReactionTest, public ::testing::WithParamInterface<BendCase> {};

// At 30 degrees the push must rise for both victims: (cos 30, sin 30) = (0.866, 0.5) for the bot.
// Turning the player's push (-1, 0) by the same +30 degrees would give (-0.866, -0.5), downwards,
// so the bend has to be mirrored with the side.
TEST_P(HitBendTest, ThePushAngleBendsTheSameWayOnBothSides) {
  const BendCase& c = GetParam();
  Build();
  BaseCharacter* victim = Fighter(c.victimIsBot);
  HitData hit;
  hit.hitType = HitType::NORMAL;
  hit.hitAnimation = HitAnimation::HIT_UP;
  hit.pushType = PushType::NORMAL_HIT;
  hit.pushDirection = 30;
  hit.stunTime = 0.5f;
  victim->OnGetHit(&hit, {0, 0, 0}, victim->opponent->GetOpDirection());

  auto* state = dynamic_cast<HitNormalStateBase*>(victim->currentState);
  ASSERT_NE(state, nullptr);
  EXPECT_NEAR(state->hitDirection.x, c.direction.x, 1e-4);
  EXPECT_NEAR(state->hitDirection.y, c.direction.y, 1e-4);
  EXPECT_EQ(Played(victim, AnimationIndex::HIT_NORMAL_1), 1);
}

INSTANTIATE_TEST_SUITE_P(Sides, HitBendTest,
                         ::testing::Values(BendCase{"bot_facing_left", true, {0.8660254f, 0.5f}},
                                           BendCase{"player_facing_right", false, {-0.8660254f, 0.5f}}),
                         [](const ::testing::TestParamInfo<BendCase>& info) { return info.param.name; });

TEST_F(HitReactionTest, AStaggerWithoutAHitPushesStraightAwayFromTheOpponent) {
  Build();
  Place(bot, {100, 400});  // up and right of the player
  // No hit goes along with the change, so the state has to find the direction by itself. The bot
  // stands higher than the player, which makes both x and y count.
  bot->ChangeState(StateID::HIT_NORMAL_STATE);
  auto* state = dynamic_cast<HitNormalStateBase*>(bot->currentState);
  ASSERT_NE(state, nullptr);
  const engine::Vector3 expected = -bot->GetOpDirection();
  EXPECT_NEAR(state->hitDirection.x, expected.x, 1e-5);
  EXPECT_NEAR(state->hitDirection.y, expected.y, 1e-5);
  Tick();
  EXPECT_EQ(bot->currentStateID(), StateID::IDLE_STATE);  // no hit, no stun
}

// ---- Hard hit

class HitHardTwinTest : public HitReactionTest, public ::testing::WithParamInterface<bool> {};

// The stun of 0.61 s ends with frame 37 (0.617 s). At 10 units a frame the bot gets from x 100 to
// 470, well short of the side at 700, so no rebound disturbs the test.
TEST_P(HitHardTwinTest, TheFlightTrailsAndOpensDashAttacksUntilItEnds) {
  const bool isBot = GetParam();
  Build();
  BaseCharacter* victim = Fighter(isBot);

  Struck(victim, HitDataIndexName::ATK_COMBO_2);  // HARD, stun 0.61 s
  ASSERT_EQ(victim->currentStateID(), StateID::HIT_HARD_STATE);
  EXPECT_TRUE(victim->canBeDashAtk);
  EXPECT_TRUE(victim->ghostEffect->isActive);
  EXPECT_EQ(victim->ghostEffect->sortingLevel(), 0);
  EXPECT_EQ(Played(victim, AnimationIndex::HIT_HARD), 1);
  EXPECT_EQ(Brain()->Count("ForceStopTask"), isBot ? 1 : 0);
  // Straight away from the opponent, 10 units a frame.
  const float x0 = Position(victim).x;
  Tick();
  EXPECT_NEAR(Position(victim).x - x0, isBot ? 10.0f : -10.0f, 1e-3);

  Tick(36);  // 0.617 s
  EXPECT_EQ(victim->currentStateID(), StateID::IDLE_STATE);
  EXPECT_FALSE(victim->canBeDashAtk);
  EXPECT_FALSE(victim->ghostEffect->isActive);
  EXPECT_EQ(victim->ghostEffect->sortingLevel(), isBot ? 1 : 2);
}

INSTANTIATE_TEST_SUITE_P(Twins, HitHardTwinTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Bot" : "Player");
                         });

TEST_F(HitReactionTest, AHardHitAgainInFlightRestartsItStraightAway) {
  Build();
  Struck(bot, HitDataIndexName::ATK_COMBO_2);
  Tick(30);
  states.clear();
  Struck(bot, HitDataIndexName::ATK_COMBO_2);
  EXPECT_TRUE(states.empty());
  EXPECT_EQ(Played(bot, AnimationIndex::HIT_HARD), 2);
  auto* state = dynamic_cast<HitHardStateBase*>(bot->currentState);
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->_runStateTime, 0.0f);
  // The direction is read before more frames pass. The bot is near x 400 by now, and another 36
  // frames at 10 units would take it to the side, where the rebound turns hitDirection round.
  EXPECT_NEAR(state->hitDirection.x, -bot->GetOpDirection().x, 1e-5);
  Tick(36);
  EXPECT_EQ(bot->currentStateID(), StateID::HIT_HARD_STATE);
  Tick();
  EXPECT_EQ(bot->currentStateID(), StateID::IDLE_STATE);
}

struct BounceCase {
  const char* name;
  engine::Vector2 victimAt;
  engine::Vector2 attackerAt;
  bool vertical;  // rebounds off the ceiling (else off the side)
};
void PrintTo(const BounceCase& c, std::ostream* os) {
  *os << c.name;
}

class HitBounceTest : public HitReactionTest, public ::testing::WithParamInterface<BounceCase> {};

// The attacker stands on the side away from the edge, so the hit flings the victim outwards. At 10
// units a frame it needs three frames to pass the first bound (660 + 30 = 690, 600 + 30 = 630),
// which leaves nine frames, about 90 units, for the way back.
TEST_P(HitBounceTest, AFighterFlungIntoTheStageEdgeRebounds) {
  const BounceCase& c = GetParam();
  Build();
  Place(bot, c.victimAt);
  Place(player, c.attackerAt);
  Struck(bot, HitDataIndexName::ATK_COMBO_2);
  auto along = [&] { return c.vertical ? Position(bot).y : Position(bot).x; };

  float furthest = along();
  for (int i = 0; i < 12; ++i) {
    Tick();
    furthest = std::max(furthest, along());
  }
  // Right side at 700, ceiling at 650, with the contact margin and the half body.
  EXPECT_GE(furthest, c.vertical ? 628.0f : 683.0f);
  EXPECT_LT(along(), furthest - 30.0f);
  auto* state = dynamic_cast<HitHardStateBase*>(bot->currentState);
  ASSERT_NE(state, nullptr);
  EXPECT_LT(c.vertical ? state->hitDirection.y : state->hitDirection.x, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Edges, HitBounceTest,
                         ::testing::Values(BounceCase{"side", {660, 300}, {400, 300}, false},
                                           BounceCase{"ceiling", {100, 600}, {100, 300}, true}),
                         [](const ::testing::TestParamInfo<BounceCase>& info) { return info.param.name; });

TEST_F(HitReactionTest, ASlowFlightLeavesTheSideItReboundedFrom) {
  // One unit a frame from deep inside the contact margin: the rebound must not flip back while
  // the fighter is still within the margin.
  battle.pushData.push_back(PushData{PushType::WEAK_HIT, 60, 0, 1.0f});
  Build();
  Place(bot, {690, 300});
  Place(player, {400, 300});
  HitData hit;
  hit.hitType = HitType::HARD;
  hit.pushType = PushType::WEAK_HIT;
  hit.stunTime = 1.0f;
  bot->OnGetHit(&hit, {0, 0, 0}, {1, 0, 0});
  Tick(10);
  // 690 - 10 × 1 = 680 only comes out if the very first frame already moves left. A direction
  // turned again on each frame within the margin would leave the bot close to 690.
  EXPECT_NEAR(Position(bot).x, 680.0f, 1e-3);
  EXPECT_LT(dynamic_cast<HitHardStateBase*>(bot->currentState)->hitDirection.x, 0.0f);
}

// The bot flies along (50, -280), mostly down and a little forward. The limit of 30 frames is
// shorter than the stun of 0.61 s (37 frames), so what stops the flight here is the ground and not
// the timer.
TEST_F(HitReactionTest, AHardHitFighterIsKnockedDownWhenItReachesTheGround) {
  Build();
  Place(bot, {100, 120});
  Place(player, {50, 400});  // above and behind: the flight goes down and forward
  Struck(bot, HitDataIndexName::ATK_COMBO_2);
  const int frames = TickUntil([&] { return Played(bot, AnimationIndex::DEAD) > 0; }, 30);
  ASSERT_LT(frames, 30);
  EXPECT_TRUE(Grounded(bot));
  // The DEAD animation serves as the lying pose here: the bot is knocked down but not beaten, so
  // its state stays HIT_HARD_STATE.
  EXPECT_EQ(bot->currentStateID(), StateID::HIT_HARD_STATE);
  EXPECT_FALSE(bot->canBeDashAtk);
  EXPECT_EQ(Played(bot, SoundIndex::GROUND_SMASH), 1);

  // No more drifting along the ground, and no second knock-down.
  const float x = Position(bot).x;
  Tick(10);
  EXPECT_EQ(Position(bot).x, x);
  EXPECT_EQ(Played(bot, AnimationIndex::DEAD), 1);
  EXPECT_EQ(Played(bot, SoundIndex::GROUND_SMASH), 1);
}

// ---- Defeat

class DefeatTwinTest : public HitReactionTest, public ::testing::WithParamInterface<bool> {};

// Defeat slows first and moves afterwards, the other way round from the stagger: 500 - 300 / 60 =
// 495 units/s gives 8.25 units in the first frame. The fall works alike: 900 / 60 = 15 units/s
// gives 0.25 units down.
TEST_P(DefeatTwinTest, BeatenInTheAirTheFighterIsFlungAwayAndFallsThenLiesDownOnce) {
  const bool isBot = GetParam();
  Build();
  BaseCharacter* loser = Fighter(isBot);
  loser->UpdateFacingEnemy();
  const float away = isBot ? 1.0f : -1.0f;  // the bot stands right of the player
  const engine::Vector3 start = Position(loser);

  loser->SetHP(0);
  ASSERT_EQ(loser->currentStateID(), StateID::DEAD_STATE);
  EXPECT_EQ(Played(loser, AnimationIndex::FALL), 1);
  EXPECT_TRUE(loser->ghostEffect->isActive);
  EXPECT_FALSE(battle.startShowDeadOne);

  // 500 units/s slowing by 300 per s each second, falling with gravity 900.
  Tick();
  EXPECT_NEAR(Position(loser).x - start.x, away * (500.0f - 5.0f) / 60.0f, 1e-3);
  EXPECT_NEAR(Position(loser).y - start.y, -15.0f / 60.0f, 1e-3);
  Tick();
  EXPECT_NEAR(Position(loser).x - start.x, away * (495.0f + 490.0f) / 60.0f, 1e-2);
  EXPECT_NEAR(Position(loser).y - start.y, -(15.0f + 30.0f) / 60.0f, 1e-2);

  ASSERT_LT(TickUntil([&] { return battle.startShowDeadOne; }), 300);
  EXPECT_TRUE(Grounded(loser));
  EXPECT_FALSE(loser->ghostEffect->isActive);
  EXPECT_EQ(Played(loser, AnimationIndex::DEAD), 1);
  EXPECT_EQ(Played(loser, SoundIndex::GROUND_SMASH), 1);
  // The state has a mark of its own with the same name. The test lowers only the battle's flag, so
  // a state that reported twice would raise it again in the next 30 frames.
  EXPECT_TRUE(dynamic_cast<DeadStateBase*>(loser->currentState)->startShowDeadOne);

  // Once: the flag is not raised again and the body stays where it fell.
  battle.startShowDeadOne = false;
  const engine::Vector3 rest = Position(loser);
  Tick(30);
  EXPECT_FALSE(battle.startShowDeadOne);
  EXPECT_EQ(Position(loser), rest);
  EXPECT_EQ(Played(loser, AnimationIndex::DEAD), 1);
  EXPECT_EQ(loser->currentStateID(), StateID::DEAD_STATE);
}

// No Tick comes between SetHP and the checks: a loser already on the ground skips the fall and
// goes through pose, sound and battle flag while entering the state.
TEST_P(DefeatTwinTest, BeatenOnTheGroundTheFighterLiesDownAtOnce) {
  const bool isBot = GetParam();
  Build();
  BaseCharacter* loser = Fighter(isBot);
  Place(loser, {isBot ? 100.0f : -100.0f, kFloorY});
  loser->SetHP(0);
  EXPECT_EQ(Played(loser, AnimationIndex::DEAD), 1);
  EXPECT_EQ(Played(loser, AnimationIndex::FALL), 0);
  EXPECT_EQ(Played(loser, SoundIndex::GROUND_SMASH), 1);
  EXPECT_TRUE(battle.startShowDeadOne);
  const engine::Vector3 rest = Position(loser);
  Tick(10);
  EXPECT_EQ(Position(loser), rest);
  EXPECT_EQ(Played(loser, SoundIndex::GROUND_SMASH), 1);
}

INSTANTIATE_TEST_SUITE_P(Twins, DefeatTwinTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Bot" : "Player");
                         });

// ---- Victory

struct VictoryCase {
  const char* name;
  bool winnerIsBot;
  bool inTheAir;
};
void PrintTo(const VictoryCase& c, std::ostream* os) {
  *os << c.name;
}

class VictoryTest : public HitReactionTest, public ::testing::WithParamInterface<VictoryCase> {};

// Nothing is called on the winner: setting the loser's HP to 0 brings it into WIN_STATE within the
// same call. In the air it plays MOVE_DOWN, and the pose waits for the ground.
TEST_P(VictoryTest, TheWinnerRecordsTheResultAndPosesOnTheGround) {
  const VictoryCase& c = GetParam();
  Build();
  BaseCharacter* winner = Fighter(c.winnerIsBot);
  BaseCharacter* loser = Fighter(!c.winnerIsBot);
  const float x = c.winnerIsBot ? 100.0f : -100.0f;
  Place(winner, {x, c.inTheAir ? 300.0f : kFloorY});

  loser->SetHP(0);
  ASSERT_EQ(winner->currentStateID(), StateID::WIN_STATE);
  // The list holds one result, true when the player won and false when the bot did.
  EXPECT_EQ(battle.results, std::vector<bool>{!c.winnerIsBot});
  EXPECT_EQ(Played(winner, AnimationIndex::WIN), c.inTheAir ? 0 : 1);
  EXPECT_EQ(Played(winner, AnimationIndex::MOVE_DOWN), c.inTheAir ? 1 : 0);

  if (c.inTheAir) {
    // Gravity 500 from rest.
    Tick();
    EXPECT_NEAR(Position(winner).y, 300.0f - 500.0f / 3600.0f, 1e-3);
    ASSERT_LT(TickUntil([&] { return Grounded(winner); }), 300);
    // One more frame, because the pose may follow the landing a frame later than IsGrounded
    // reports it.
    Tick();
    EXPECT_EQ(Played(winner, AnimationIndex::WIN), 1);
  }
  const engine::Vector3 rest = Position(winner);
  Tick(10);
  EXPECT_EQ(Position(winner), rest);
  EXPECT_EQ(Position(winner).x, x);
  EXPECT_EQ(Played(winner, AnimationIndex::WIN), 1);
  EXPECT_EQ(winner->currentStateID(), StateID::WIN_STATE);
}

INSTANTIATE_TEST_SUITE_P(Cases, VictoryTest,
                         ::testing::Values(VictoryCase{"player_on_the_ground", false, false},
                                           VictoryCase{"player_in_the_air", false, true},
                                           VictoryCase{"bot_on_the_ground", true, false},
                                           VictoryCase{"bot_in_the_air", true, true}),
                         [](const ::testing::TestParamInfo<VictoryCase>& info) { return info.param.name; });

struct BossCase {
  const char* name;
  GameMode mode;
  int bossDamaged;  // after the bot won with 2200 HP left
};
void PrintTo(const BossCase& c, std::ostream* os) {
  *os << c.name;
}

class BossRecordTest : public HitReactionTest, public ::testing::WithParamInterface<BossCase> {};

// The boss has 3000 HP, so winning with 2200 left stores 3000 - 2200 = 800. The starting value of
// 123 shows that a boss fight replaces the number rather than adding to it (that would be 923),
// and that the other modes leave it alone.
TEST_P(BossRecordTest, ABotWinningABossFightRemembersTheBossesRemainingHp) {
  const BossCase& c = GetParam();
  battle.gameMode = c.mode;
  BossData& progress = DataManager::I()->saveData.bossData();
  progress.bossID = 0;  // boss row 0: 3000 HP
  progress.bossDamaged = 123;
  Build();
  bot->SetHP(2200);
  player->SetHP(0);
  ASSERT_EQ(bot->currentStateID(), StateID::WIN_STATE);
  EXPECT_EQ(progress.bossDamaged, c.bossDamaged);
  EXPECT_EQ(battle.results, std::vector<bool>{false});

  if (c.mode == GameMode::BOSS) {
    // The next attempt starts from where this one left the boss.
    Build();
    EXPECT_EQ(bot->HP(), 2200);
    EXPECT_EQ(bot->maxHP, 3000);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, BossRecordTest,
                         ::testing::Values(BossCase{"boss", GameMode::BOSS, 800},
                                           BossCase{"versus", GameMode::VERSUS, 123},
                                           BossCase{"tournament", GameMode::TOURNAMENT, 123}),
                         [](const ::testing::TestParamInfo<BossCase>& info) { return info.param.name; });

}  // namespace
}  // namespace fighter_test
