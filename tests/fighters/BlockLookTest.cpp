// How a block reads: the guard shield a blocking fighter holds up (in the form's ki colour, lit by
// each blow it takes, still while the battle is paused, gone on every way out of the block) and
// the block spark every blocked blow leaves where it met the guard.
//
// The form "TestHitter" (ki colour #ffd040): ATK_COMBO_1 NORMAL, ATK_COMBO_2 HARD, ATK_COMBO_3
// BROKEN, ATK_COMBO_4 NORMAL breaking blocks, DASH_ATK and STRONG_ATK_MOVE NORMAL; the hits that
// land show "FX/TestSpark", a block shows "FX/TestBlock". The shield's art "FX/TestShield" has
// two sprites, #ffffff80 and #80ffff40.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "FighterTestKit.h"
#include "engine/resources/ComponentRegistry.h"
#include "fighters/BattlePause.h"
#include "fighters/kit/GuardShield.h"

namespace fighter_test {
namespace {

using RecordingPlayer = Recording<PlayerControl>;
using RecordingBot = Recording<NpcControl>;

// The form's ki colour times each sprite's own colour.
const engine::Color kBarrierTint{1.0f, 208 / 255.0f, 64 / 255.0f};
// Worked out per channel from the form's #ffd040 and the second sprite's #80ffff40: red is 255 ×
// 128 / 255 = 128, while green and blue meet a full 255 and stay 208 and 64. Alpha is left out
// because ExpectTint does not compare it.
const engine::Color kGlowTint{128 / 255.0f, 208 / 255.0f, 64 / 255.0f};
// Lies between the fighters, who stand at x -100 and 100, and matches neither, so a spark placed
// at a fighter's own position would fail the position check.
const engine::Vector3 kContact{20, 80, 0};

class BlockLookTest : public FighterTest {
 protected:
  void SetUp() override {
    FighterTest::SetUp();
    engine::RegisterEngineComponents();  // the shield's art is sprites
    battle.pushData = {PushData{PushType::NORMAL_HIT, 300, 2, 0.2f},
                       PushData{PushType::HARD_HIT, 500, 1, 0.5f}};
    player = MakeFighterObject<RecordingPlayer>({-100, 50, 0});
    bot = MakeFighterObject<RecordingBot>({100, 50, 0});
    // Each fighter gets its own shield, hung under its first child before InitFighter runs below.
    // Shield() later reaches it through the fighter's guardShield reference.
    for (BaseCharacter* fighter : Both()) {
      engine::GameObject* guard = engine::GameObject::Create("GUARD", fighter->transform()->GetChild(0));
      guard->AddComponent<GuardShield>()->art = "FX/TestShield";
    }
    // The link has to run both ways: HitOpponent needs a target from either side, and StrikeWith
    // finds the attacker through the victim's opponent.
    player->opponent = bot;
    bot->opponent = player;
    player->SetBattleHost(&battle);
    bot->SetBattleHost(&battle);
    player->InitFighter(Form("TestHitter"));
    bot->InitFighter(Form("TestHitter"));
    Place(player, {-100, kFloorY});
    Place(bot, {100, kFloorY});
    Probe(player, StateID::IDLE_STATE);
    Probe(bot, StateID::IDLE_STATE);
  }

  std::vector<BaseCharacter*> Both() const { return {player, bot}; }
  static GuardShield* Shield(const BaseCharacter* fighter) { return fighter->guardShield.Get(); }

  void Frames(int frames = 1) { TickExact(frames, &input); }

  // Matches the exact object name among the pool's direct children and keeps those the pool counts
  // as spawned, so an instance that is merely parked under the pool is not counted. The result
  // describes this moment only, which is why the spark tests count straight after a blow without
  // ticking frames.
  std::vector<engine::Transform*> Spawned(const std::string& name) const {
    std::vector<engine::Transform*> found;
    engine::Transform* root = pool->transform();
    for (int i = 0; i < root->childCount(); ++i) {
      engine::Transform* child = root->GetChild(i);
      if (child->gameObject()->name() == name && pool->IsSpawned(child)) found.push_back(child);
    }
    return found;
  }

  // The order matters to callers: index 0 is checked against kBarrierTint and index 1 against
  // kGlowTint. The art object is dereferenced here, so it must already exist.
  static std::vector<engine::SpriteRenderer*> ShieldSprites(const BaseCharacter* fighter) {
    std::vector<engine::SpriteRenderer*> sprites;
    Shield(fighter)->artObject()->GetComponentsInChildren<engine::SpriteRenderer>(sprites, true);
    return sprites;
  }

  // Compares colour only, since the shimmer and the flash also move alpha. The tolerance of 0.001
  // is finer than one 8-bit colour step (1/255, about 0.004), so a channel off by a single step
  // still fails.
  static void ExpectTint(const engine::SpriteRenderer* sprite, const engine::Color& tint) {
    EXPECT_NEAR(sprite->color.r, tint.r, 1e-3f);
    EXPECT_NEAR(sprite->color.g, tint.g, 1e-3f);
    EXPECT_NEAR(sprite->color.b, tint.b, 1e-3f);
  }

  ScriptedInput input;
};

// ---- The block spark

enum class Guard { BLOCKING, COUNTERING, OPEN };

// The attacker's state and the hit it throws are separate fields, so one state can be paired with
// different hits: ATTACK_COMBO_1_STATE appears with both ATK_COMBO_1 and ATK_COMBO_4.
struct SparkCase {
  const char* name;
  StateID attackerState;
  HitDataIndexName hit;
  Guard guard;
  int blockSparks;
  int hitSparks;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// SparkCase; without it a failure would print the struct as raw bytes.
void PrintTo(const SparkCase& c, std::ostream* os) {
  *os << c.name;
}

// Every blow the guard stops sparks once at the contact, whatever attack threw it and even when it
// breaks blocks (the attacker still counts that one as landed); a broken hit goes through the
// guard and shows as landed; a countered one keeps the counter's look.
const SparkCase kSparkCases[] = {
    {"first_step_normal", StateID::ATTACK_COMBO_0_STATE, HitDataIndexName::ATK_COMBO_1, Guard::BLOCKING, 1,
     0},
    {"second_step_normal", StateID::ATTACK_COMBO_1_STATE, HitDataIndexName::ATK_COMBO_1, Guard::BLOCKING, 1,
     0},
    {"third_step_hard", StateID::ATTACK_COMBO_2_STATE, HitDataIndexName::ATK_COMBO_2, Guard::BLOCKING, 1, 0},
    {"broken_through", StateID::ATTACK_COMBO_3_STATE, HitDataIndexName::ATK_COMBO_3, Guard::BLOCKING, 0, 1},
    {"dash_attack", StateID::DASH_ATTACK_STATE, HitDataIndexName::DASH_ATK, Guard::BLOCKING, 1, 0},
    {"strong_run_in", StateID::ATTACK_STRONG_STATE, HitDataIndexName::STRONG_ATK_MOVE, Guard::BLOCKING, 1, 0},
    {"block_breaker", StateID::ATTACK_COMBO_1_STATE, HitDataIndexName::ATK_COMBO_4, Guard::BLOCKING, 1, 0},
    {"block_breaker_first_step", StateID::ATTACK_COMBO_0_STATE, HitDataIndexName::ATK_COMBO_4,
     Guard::BLOCKING, 1, 0},
    {"countered", StateID::ATTACK_COMBO_1_STATE, HitDataIndexName::ATK_COMBO_1, Guard::COUNTERING, 0, 0},
    {"unguarded", StateID::ATTACK_COMBO_1_STATE, HitDataIndexName::ATK_COMBO_1, Guard::OPEN, 0, 1},
};

class BlockLookSparkTest : public BlockLookTest, public ::testing::WithParamInterface<SparkCase> {};

TEST_P(BlockLookSparkTest, ABlockedBlowSparksOnceAtTheContactAndShowsNoHitSpark) {
  const SparkCase& c = GetParam();
  Probe(player, c.attackerState);
  player->ChangeState(c.attackerState);
  // Guard::OPEN has no branch: the bot simply stays in the state SetUp left it in.
  if (c.guard == Guard::BLOCKING) {
    bot->ChangeState(StateID::BLOCK_STATE);
  } else if (c.guard == Guard::COUNTERING) {
    Probe(bot, StateID::COUNTER_STATE);
    bot->ChangeState(StateID::COUNTER_STATE);
    // Set after the state change so that entering the state cannot overwrite it, and set by hand
    // because this test ticks no frames.
    bot->canCounterAtk = true;
  }

  std::vector<std::string> results;
  BattleTrace::SetSink([&results](const engine::Json& record) {
    // Only hit records are asked for a result, so records of other events need not carry one.
    if (record.at("event") == "hit") results.push_back(record.at("result").get<std::string>());
  });
  player->SetHitDataIndex(c.hit);
  player->HitOpponent(kContact);

  // A spark exactly when the trace says the blow was blocked.
  ASSERT_FALSE(results.empty());
  const auto blocks = Spawned("TestBlock");
  // Two separate checks: this one ties the spark to the verdict in the trace, the next ties it to
  // the table. The second is fatal because the position check below relies on the count.
  EXPECT_EQ(blocks.size(), results[0] == "blocked" ? 1u : 0u);
  ASSERT_EQ(static_cast<int>(blocks.size()), c.blockSparks);
  // At the contact itself, not at the form's body offset for the spark.
  if (!blocks.empty()) {
    EXPECT_EQ(blocks[0]->position(), kContact);
  }
  EXPECT_EQ(static_cast<int>(Spawned("TestSpark").size()), c.hitSparks);
  // The cast holds because SetUp builds the player as a RecordingPlayer. HIT_3 is expected once
  // for a blocked blow and not at all for a broken, countered or unguarded one.
  const auto& sounds = static_cast<RecordingPlayer*>(player)->sounds;
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), SoundIndex::HIT_3), c.blockSparks);
}

// The case name becomes part of the test name, so it must be unique in the table and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Blows, BlockLookSparkTest, ::testing::ValuesIn(kSparkCases),
                         [](const ::testing::TestParamInfo<SparkCase>& info) { return info.param.name; });

TEST_F(BlockLookTest, EachBlowOfAComboOnTheGuardSparksOnce) {
  bot->ChangeState(StateID::BLOCK_STATE);
  const StateID steps[] = {StateID::ATTACK_COMBO_0_STATE, StateID::ATTACK_COMBO_1_STATE,
                           StateID::ATTACK_COMBO_2_STATE};
  int blow = 0;
  for (StateID step : steps) {
    Probe(player, step);
    player->ChangeState(step);
    player->SetHitDataIndex(HitDataIndexName::ATK_COMBO_1);
    // Each blow lands one unit further along, at x 20, 21 and 22. No frames pass between them, so
    // earlier sparks are still spawned and the running count is 1, 2, 3.
    player->HitOpponent({20.0f + static_cast<float>(blow), 80, 0});
    ++blow;
    EXPECT_EQ(static_cast<int>(Spawned("TestBlock").size()), blow);
  }
  EXPECT_EQ(bot->currentStateID(), StateID::BLOCK_STATE);
  EXPECT_TRUE(Spawned("TestSpark").empty());
}

// ---- The guard shield

TEST_F(BlockLookTest, TheShieldShowsOnlyWhileBlockingInTheFormsKiColour) {
  input.source->Press("BLOCK");
  // Long enough that the bot's block cannot time out during the few frames ticked here; the
  // player's block is kept up by the held button instead.
  Brain()->blockTime = 10;
  for (BaseCharacter* fighter : Both()) {
    SCOPED_TRACE(fighter->gameObject()->name());
    ASSERT_NE(Shield(fighter), nullptr);
    ASSERT_NE(Shield(fighter)->artObject(), nullptr);  // made when the fighter was built
    EXPECT_FALSE(Shield(fighter)->isShown());
    fighter->ChangeState(StateID::BLOCK_STATE);
    EXPECT_TRUE(Shield(fighter)->isShown());
    Frames(8);  // past the swell
    const auto sprites = ShieldSprites(fighter);
    ASSERT_EQ(sprites.size(), 2u);
    ExpectTint(sprites[0], kBarrierTint);
    ExpectTint(sprites[1], kGlowTint);
    // The shimmer never takes a sprite beyond its own alpha, nor below most of it.
    EXPECT_LE(sprites[0]->color.a, 128 / 255.0f + 1e-3f);
    // With the sprite's own alpha at 128/255, about 0.502, the shimmer has to stay above about
    // 0.402.
    EXPECT_GT(sprites[0]->color.a, 0.8f * 128 / 255.0f);
    fighter->ChangeState(StateID::IDLE_STATE);
    // Checked with no frame in between: the shield must go with the state change itself, not on a
    // later tick.
    EXPECT_FALSE(Shield(fighter)->isShown());
  }
}

TEST_F(BlockLookTest, ABlowOnTheShieldLightsItBrieflyAndTheGuardHolds) {
  Brain()->blockTime = 10;
  bot->ChangeState(StateID::BLOCK_STATE);
  Frames(8);
  player->SetHitDataIndex(HitDataIndexName::ATK_COMBO_1);
  player->HitOpponent(kContact);
  EXPECT_TRUE(Shield(bot)->isShown());
  // No frame has run since the blow, so the flash must still have its full time.
  EXPECT_FLOAT_EQ(Shield(bot)->flashLeft(), GuardShield::kFlashTime);
  // Lit: every channel nearer white than the plain tint.
  const auto sprites = ShieldSprites(bot);
  // Green must rise from about 0.816 to above 0.916, and blue from 0.251 to above 0.351. Red is
  // already 1.0 in the plain tint, so it has no room to show the flash.
  EXPECT_GT(sprites[0]->color.g, kBarrierTint.g + 0.1f);
  EXPECT_GT(sprites[0]->color.b, kBarrierTint.b + 0.1f);
  // The shimmer alone never exceeds this alpha, so going above it can only come from the flash.
  EXPECT_GT(sprites[0]->color.a, 128 / 255.0f);
  Frames(14);  // 0.22 s: past the flash
  // Compared exactly: the countdown has to stop at zero rather than run below it.
  EXPECT_EQ(Shield(bot)->flashLeft(), 0.0f);
  ExpectTint(sprites[0], kBarrierTint);
  EXPECT_EQ(bot->currentStateID(), StateID::BLOCK_STATE);
}

TEST_F(BlockLookTest, AHitOnAnOpenFighterLightsNoShield) {
  player->SetHitDataIndex(HitDataIndexName::ATK_COMBO_1);
  player->HitOpponent(kContact);
  EXPECT_FALSE(Shield(bot)->isShown());
  EXPECT_EQ(Shield(bot)->flashLeft(), 0.0f);
}

TEST_F(BlockLookTest, WhileTheBattleIsPausedTheShieldHoldsStill) {
  Brain()->blockTime = 10;
  bot->ChangeState(StateID::BLOCK_STATE);
  // Gives the shield some shown time before the blow, so the pause is tested with both the shown
  // time and the flash in progress.
  Frames(4);
  player->SetHitDataIndex(HitDataIndexName::ATK_COMBO_1);
  player->HitOpponent(kContact);
  const float shownFor = Shield(bot)->shownFor();
  const engine::Color color = ShieldSprites(bot)[0]->color;
  BattlePauseEvent().Invoke(true);
  // More than twice the 14 frames that outlast a flash in the test above, so a timer that ignored
  // the pause would be plainly visible.
  Frames(30);
  // These checks are non-fatal, so the test goes on to lift the pause even when one of them fails.
  EXPECT_TRUE(Shield(bot)->isShown());
  EXPECT_EQ(Shield(bot)->shownFor(), shownFor);
  EXPECT_FLOAT_EQ(Shield(bot)->flashLeft(), GuardShield::kFlashTime);
  EXPECT_EQ(ShieldSprites(bot)[0]->color, color);
  BattlePauseEvent().Invoke(false);
  Frames(2);
  // Time resumes from where it stopped: just the two new frames are added, with no catching up for
  // the 30 paused ones.
  EXPECT_FLOAT_EQ(Shield(bot)->shownFor(), shownFor + 2 * kExactFrame);
  EXPECT_LT(Shield(bot)->flashLeft(), GuardShield::kFlashTime);
}

// Declared ahead because the two types need each other: ExitCase takes the fixture by reference,
// and the fixture is parameterised on ExitCase.
class BlockLookExitTest;

struct ExitCase {
  const char* name;
  bool isBot;
  std::function<void(BlockLookExitTest&, BaseCharacter*)> leave;
  StateID after;
};

void PrintTo(const ExitCase& c, std::ostream* os) {
  *os << c.name;
}

// The helpers are public because the lambdas in kExits are not members and could not reach the
// protected Frames and input.
class BlockLookExitTest : public BlockLookTest, public ::testing::WithParamInterface<ExitCase> {
 public:
  void Wait(int frames) { Frames(frames); }
  void Release() { input.source->Release("BLOCK"); }
  // Finds the attacker from the victim, so the same call serves player and bot cases alike.
  static void StrikeWith(HitDataIndexName hit, BaseCharacter* victim) {
    BaseCharacter* attacker = victim->opponent.Get();
    attacker->SetHitDataIndex(hit);
    attacker->HitOpponent(kContact);
  }
};

const ExitCase kExits[] = {
    {"player_releases_the_button", false,
     [](BlockLookExitTest& t, BaseCharacter*) {
       // The release alone changes no state; the frame after it lets the fighter act on the button
       // being up.
       t.Release();
       t.Wait(1);
     },
     StateID::IDLE_STATE},
    {"bot_block_time_runs_out", true, [](BlockLookExitTest& t, BaseCharacter*) { t.Wait(64); },
     StateID::IDLE_STATE},
    {"player_hit_through", false,
     [](BlockLookExitTest&, BaseCharacter* f) {
       BlockLookExitTest::StrikeWith(HitDataIndexName::ATK_COMBO_3, f);
     },
     StateID::HIT_NORMAL_STATE},
    {"bot_hit_through", true,
     [](BlockLookExitTest&, BaseCharacter* f) {
       BlockLookExitTest::StrikeWith(HitDataIndexName::ATK_COMBO_3, f);
     },
     StateID::HIT_NORMAL_STATE},
    {"bot_knocked_out_through_it", true,
     [](BlockLookExitTest&, BaseCharacter* f) {
       // With 1 HP left, the same blow that ends in HIT_NORMAL_STATE in the case above knocks the
       // bot out instead.
       f->SetHP(1);
       BlockLookExitTest::StrikeWith(HitDataIndexName::ATK_COMBO_3, f);
     },
     StateID::DEAD_STATE},
    {"bot_replies_with_a_counter", true,
     [](BlockLookExitTest&, BaseCharacter* f) { f->ChangeState(StateID::COUNTER_STATE); },
     StateID::COUNTER_STATE},
    {"player_wins_while_blocking", false,
     [](BlockLookExitTest&, BaseCharacter* f) { f->ChangeState(StateID::WIN_STATE); }, StateID::WIN_STATE},
};

TEST_P(BlockLookExitTest, EveryWayOutOfTheBlockDropsTheShield) {
  const ExitCase& c = GetParam();
  BaseCharacter* fighter = c.isBot ? static_cast<BaseCharacter*>(bot) : player;
  if (c.isBot) {
    // Set before the block begins. Half a second outlasts the 3 frames ticked below but runs out
    // well within the 64 frames that bot_block_time_runs_out waits.
    Brain()->blockTime = 0.5f;
  } else {
    input.source->Press("BLOCK");
  }
  fighter->ChangeState(StateID::BLOCK_STATE);
  Frames(3);
  // Fatal, because the checks after the exit would prove nothing if the shield had never come up.
  ASSERT_TRUE(Shield(fighter)->isShown());
  c.leave(*this, fighter);
  EXPECT_EQ(fighter->currentStateID(), c.after);
  EXPECT_FALSE(Shield(fighter)->isShown());
  // Checks the art object as well as the shield's own flag, so a shield that reports itself hidden
  // while its art stays active still fails.
  EXPECT_FALSE(Shield(fighter)->artObject()->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Exits, BlockLookExitTest, ::testing::ValuesIn(kExits),
                         [](const ::testing::TestParamInfo<ExitCase>& info) { return info.param.name; });

}  // namespace
}  // namespace fighter_test
