// Resolving a blow: the attacker's side (effects, sounds, news for its attack state), the victim's
// side (block, counter, damage, reaction), the damage formula, the camera shake and the trace.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FighterTestKit.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/LayerMask.h"
#include "fighters/CheckAtkCollider.h"
#include "fighters/HitboxArea.h"

namespace fighter_test {
namespace {

using RecordingPlayer = Recording<PlayerControl>;
using RecordingBot = Recording<NpcControl>;

// Lands blows from one recording fighter on the other and reads what each side made of them: HP,
// states, what the attack and guard probes were told, pooled effects, sounds, camera shakes and
// trace records. HitOpponent runs a whole exchange, a counter included, before it returns, so
// tests tick only where an attack box has to find its target. Build comes before any use of the
// fighters, and SetHitDataIndex picks the hit that HitOpponent delivers.
class HitResolutionTest : public FighterTest {
 protected:
  void SetUp() override {
    FighterTest::SetUp();
    battle.pushData = {PushData{PushType::NORMAL_HIT, 300, 2, 0.2f},
                       PushData{PushType::HARD_HIT, 500, 1, 0.5f}};
  }

  // Both fighters of the form "Hitter" (damage 1.5), idle states replaced by probes.
  void Build() {
    BuildFighters<RecordingPlayer, RecordingBot>("TestHitter", "TestHitter");
    Probe(player, StateID::IDLE_STATE);
    Probe(bot, StateID::IDLE_STATE);
    // Records of both fighters land here in the order of resolving, so the first blow is hits[0]
    // and a counter to it follows. Other events are left out.
    BattleTrace::SetSink([this](const engine::Json& record) {
      if (record.at("event") == "hit") hits.push_back(record);
    });
  }

  RecordingPlayer* recordingPlayer() { return static_cast<RecordingPlayer*>(player); }

  // Active pooled instances of the effect template `name`.
  int Spawned(const std::string& name) const {
    int count = 0;
    for (const auto& child : pool->gameObject()->children()) {
      if (child->activeSelf() && child->name() == name) ++count;
    }
    return count;
  }

  // Gives null when no such effect is active, so callers first assert that Spawned is 1. With
  // several active ones it would give the first child in the pool's order.
  engine::Transform* FirstSpawned(const std::string& name) const {
    for (const auto& child : pool->gameObject()->children()) {
      if (child->activeSelf() && child->name() == name) return child->transform();
    }
    return nullptr;
  }

  bool PlayerPlayed(SoundIndex sound) {
    const auto& sounds = recordingPlayer()->sounds;
    return std::find(sounds.begin(), sounds.end(), sound) != sounds.end();
  }

  std::vector<engine::Json> hits;
};

// COUNTER_OPEN and COUNTER_CLOSED are the same fighter state; they differ only in canCounterAtk,
// which decides whether a NORMAL or HARD blow is turned back or lands.
enum class Stance { BLOCKING, COUNTER_OPEN, COUNTER_CLOSED, NEITHER };
enum class AttackerSees { NOTHING, BLOCKED, LANDED };

// attackerSees and result are separate fields because they can differ: a BROKEN hit on a block
// tells the attacker BLOCKED but is traced as landed with damage 6. Damage is 1.5 times the hit's
// multiplier, cut to a whole number, so ×3 gives 4 and ×20 gives 30.
struct MatrixCase {
  const char* name;
  HitDataIndexName hit;
  Stance stance;
  int damage;
  StateID victimState;
  AttackerSees attackerSees;
  bool struckBack;  // the attacker receives the victim's COUNTER hit
  int guardRefreshes;
  int counterEffects;
  const char* result;
};
void PrintTo(const MatrixCase& c, std::ostream* os) {
  *os << c.name;
}

// Hits of "Hitter": ATK_COMBO_1 NORMAL ×3, ATK_COMBO_2 HARD ×20, ATK_COMBO_3 BROKEN ×4, all
// counterable, none breaking blocks; attacker damage 1.5.
const MatrixCase kMatrix[] = {
    {"normal_blocked", HitDataIndexName::ATK_COMBO_1, Stance::BLOCKING, 0, StateID::BLOCK_STATE,
     AttackerSees::BLOCKED, false, 1, 0, "blocked"},
    {"normal_countered", HitDataIndexName::ATK_COMBO_1, Stance::COUNTER_OPEN, 0, StateID::COUNTER_STATE,
     AttackerSees::NOTHING, true, 1, 1, "countered"},
    {"normal_window_closed", HitDataIndexName::ATK_COMBO_1, Stance::COUNTER_CLOSED, 4,
     StateID::HIT_NORMAL_STATE, AttackerSees::LANDED, false, 0, 0, "landed"},
    {"normal_unguarded", HitDataIndexName::ATK_COMBO_1, Stance::NEITHER, 4, StateID::HIT_NORMAL_STATE,
     AttackerSees::LANDED, false, 0, 0, "landed"},
    {"hard_blocked", HitDataIndexName::ATK_COMBO_2, Stance::BLOCKING, 0, StateID::BLOCK_STATE,
     AttackerSees::BLOCKED, false, 1, 0, "blocked"},
    {"hard_countered", HitDataIndexName::ATK_COMBO_2, Stance::COUNTER_OPEN, 0, StateID::COUNTER_STATE,
     AttackerSees::NOTHING, true, 1, 0, "countered"},
    {"hard_window_closed", HitDataIndexName::ATK_COMBO_2, Stance::COUNTER_CLOSED, 30, StateID::HIT_HARD_STATE,
     AttackerSees::LANDED, false, 0, 0, "landed"},
    {"hard_unguarded", HitDataIndexName::ATK_COMBO_2, Stance::NEITHER, 30, StateID::HIT_HARD_STATE,
     AttackerSees::LANDED, false, 0, 0, "landed"},
    {"broken_through_block", HitDataIndexName::ATK_COMBO_3, Stance::BLOCKING, 6, StateID::HIT_NORMAL_STATE,
     AttackerSees::BLOCKED, false, 0, 0, "landed"},
    {"broken_through_counter", HitDataIndexName::ATK_COMBO_3, Stance::COUNTER_OPEN, 6,
     StateID::HIT_NORMAL_STATE, AttackerSees::NOTHING, false, 0, 0, "landed"},
    {"broken_window_closed", HitDataIndexName::ATK_COMBO_3, Stance::COUNTER_CLOSED, 6,
     StateID::HIT_NORMAL_STATE, AttackerSees::LANDED, false, 0, 0, "landed"},
    {"broken_unguarded", HitDataIndexName::ATK_COMBO_3, Stance::NEITHER, 6, StateID::HIT_NORMAL_STATE,
     AttackerSees::LANDED, false, 0, 0, "landed"},
};

class HitMatrixTest : public HitResolutionTest, public ::testing::WithParamInterface<MatrixCase> {};

// The steps matter: a probe is put in before its state is entered, so the refreshes go to it, and
// HP is noted after the stances are set and before the blow.
TEST_P(HitMatrixTest, TheBlowResolvesByTheVictimsStance) {
  const MatrixCase& c = GetParam();
  Build();
  ProbeState* attack = Probe(player, StateID::ATTACK_COMBO_1_STATE);
  player->ChangeState(StateID::ATTACK_COMBO_1_STATE);
  ProbeState* guard = nullptr;
  switch (c.stance) {
    case Stance::BLOCKING:
      guard = Probe(bot, StateID::BLOCK_STATE);
      bot->ChangeState(StateID::BLOCK_STATE);
      break;
    case Stance::COUNTER_OPEN:
    case Stance::COUNTER_CLOSED:
      guard = Probe(bot, StateID::COUNTER_STATE);
      bot->ChangeState(StateID::COUNTER_STATE);
      bot->canCounterAtk = c.stance == Stance::COUNTER_OPEN;
      break;
    case Stance::NEITHER:
      bot->ChangeState(StateID::IDLE_STATE);
      break;
  }
  const int victimHp = bot->HP();
  const int attackerHp = player->HP();

  player->SetHitDataIndex(c.hit);
  player->HitOpponent({20, 80, 0});

  EXPECT_EQ(victimHp - bot->HP(), c.damage);
  EXPECT_EQ(bot->currentStateID(), c.victimState);
  // An unguarded victim has no guard probe. Where there is one, a blow it stops refreshes it once
  // without a parameter, while a hit that lands takes the victim out of the stance without telling
  // it.
  if (guard != nullptr) {
    EXPECT_EQ(guard->refreshCount, c.guardRefreshes);
    if (c.guardRefreshes > 0) {
      EXPECT_EQ(guard->lastRefreshParam, nullptr);
    }
  }

  // The attacker's state hears of a landed or a blocked blow, never of a countered one.
  const auto* news = dynamic_cast<const AtkStateParam*>(attack->lastRefreshParam.get());
  EXPECT_EQ(attack->refreshCount, c.attackerSees == AttackerSees::NOTHING ? 0 : 1);
  if (c.attackerSees != AttackerSees::NOTHING) {
    ASSERT_NE(news, nullptr);
    EXPECT_EQ(news->isHitOP, c.attackerSees == AttackerSees::LANDED);
    EXPECT_EQ(news->isHitBlock, c.attackerSees == AttackerSees::BLOCKED);
  }
  const HitData* hit = player->GetHitData(c.hit);
  // The effect and sound follow what the blow did to the victim: a broken hit goes through a
  // block or a counter and shows as landed; a blow the guard takes sparks from any combo step.
  const bool landed = std::string(c.result) == "landed";
  const bool blocked = std::string(c.result) == "blocked";
  EXPECT_EQ(PlayerPlayed(hit->hitSound), landed);
  EXPECT_EQ(Spawned("TestSpark"), landed ? 1 : 0);
  EXPECT_EQ(Spawned("TestBlock"), blocked ? 1 : 0);
  EXPECT_EQ(PlayerPlayed(SoundIndex::HIT_3), blocked);

  // The counter hit is HARD ×6 from a 1.5 fighter.
  EXPECT_EQ(attackerHp - player->HP(), c.struckBack ? 9 : 0);
  // The counter is struck inside the HitOpponent call, so the attacker has already left its attack
  // state when the call returns.
  EXPECT_EQ(player->currentStateID(), c.struckBack ? StateID::HIT_HARD_STATE : StateID::ATTACK_COMBO_1_STATE);
  EXPECT_EQ(Spawned("TestCounter"), c.counterEffects);
  // Every hit here has a reaction animation: the blow shakes the camera, and so does a counter.
  EXPECT_EQ(battle.lightShakes, c.struckBack ? 2 : 1);

  ASSERT_FALSE(hits.empty());
  const engine::Json& record = hits.front();
  EXPECT_EQ(record.at("attacker"), "Player_Hitter");
  EXPECT_EQ(record.at("victim"), "NPC_Hitter");
  EXPECT_EQ(record.at("index"), static_cast<int>(c.hit));
  EXPECT_EQ(record.at("indexName"), EnumName(c.hit));
  EXPECT_EQ(record.at("type"), EnumName(hit->hitType));
  EXPECT_EQ(record.at("result"), c.result);
  EXPECT_EQ(record.at("damage"), c.damage);
  ASSERT_EQ(hits.size(), c.struckBack ? 2u : 1u);
  if (c.struckBack) {
    EXPECT_EQ(hits[1].at("attacker"), "NPC_Hitter");
    EXPECT_EQ(hits[1].at("indexName"), "COUNTER");
    EXPECT_EQ(hits[1].at("damage"), 9);
  }
}

INSTANTIATE_TEST_SUITE_P(Matrix, HitMatrixTest, ::testing::ValuesIn(kMatrix),
                         [](const ::testing::TestParamInfo<MatrixCase>& info) { return info.param.name; });

// canBreakBlock and BROKEN are different things. A BROKEN hit goes through the guard and does
// damage. canBreakBlock changes only what the attack state hears, isHitOP instead of isHitBlock,
// while the victim keeps its HP and its block.
TEST_F(HitResolutionTest, ABlockBreakingHitCountsAsLandedForTheAttackerButShowsTheBlock) {
  Build();
  ProbeState* attack = Probe(player, StateID::ATTACK_COMBO_0_STATE);
  player->ChangeState(StateID::ATTACK_COMBO_0_STATE);
  ProbeState* block = Probe(bot, StateID::BLOCK_STATE);
  bot->ChangeState(StateID::BLOCK_STATE);
  const int victimHp = bot->HP();

  player->SetHitDataIndex(HitDataIndexName::ATK_COMBO_4);  // NORMAL, canBreakBlock
  player->HitOpponent({20, 80, 0});

  const auto* news = dynamic_cast<const AtkStateParam*>(attack->lastRefreshParam.get());
  ASSERT_NE(news, nullptr);
  EXPECT_TRUE(news->isHitOP);
  EXPECT_FALSE(news->isHitBlock);
  // The guard stopped it, so it looks and sounds blocked.
  EXPECT_FALSE(PlayerPlayed(SoundIndex::HIT_1));
  EXPECT_TRUE(PlayerPlayed(SoundIndex::HIT_3));
  EXPECT_EQ(Spawned("TestSpark"), 0);
  EXPECT_EQ(Spawned("TestBlock"), 1);
  EXPECT_EQ(bot->HP(), victimHp);
  EXPECT_EQ(bot->currentStateID(), StateID::BLOCK_STATE);
  EXPECT_EQ(block->refreshCount, 1);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].at("result"), "blocked");
}

// The spark of a block stays exactly at the contact point, while the spark of a landed hit is
// moved on by ten units.
TEST_F(HitResolutionTest, TheFirstStepShowsTheBlockSparkAtTheContact) {
  Build();
  Probe(player, StateID::ATTACK_COMBO_0_STATE);
  player->ChangeState(StateID::ATTACK_COMBO_0_STATE);
  Probe(bot, StateID::BLOCK_STATE);
  bot->ChangeState(StateID::BLOCK_STATE);

  player->SetHitDataIndex(HitDataIndexName::ATK_COMBO_1);
  player->HitOpponent({20, 80, 0});

  ASSERT_EQ(Spawned("TestBlock"), 1);
  EXPECT_EQ(FirstSpawned("TestBlock")->position(), engine::Vector3(20, 80, 0));
  EXPECT_TRUE(PlayerPlayed(SoundIndex::HIT_3));
  EXPECT_FALSE(PlayerPlayed(SoundIndex::HIT_1));
}

TEST_F(HitResolutionTest, TheHitSparkShowsTenUnitsPastTheContactTowardsTheVictim) {
  Build();
  player->SetHitDataIndex(HitDataIndexName::ATK_COMBO_1);
  player->HitOpponent({20, 80, 0});
  // The player stands left of the bot at the same height: the victim lies along +x.
  ASSERT_EQ(Spawned("TestSpark"), 1);
  EXPECT_EQ(FirstSpawned("TestSpark")->position(), engine::Vector3(30, 80, 0));
}

// A dropped blow must leave no mark on the fight: neither state is refreshed, and there is no
// sound, effect, shake or damage. Only the trace keeps a record of it, with damage 0.
TEST_F(HitResolutionTest, APushMovingAttackerDealsNothingToAnOpponentMidCombo) {
  Build();
  ProbeState* push = Probe(player, StateID::PUSH_MOVE_STATE);
  player->ChangeState(StateID::PUSH_MOVE_STATE);
  ProbeState* combo = Probe(bot, StateID::ATTACK_COMBO_2_STATE);
  bot->ChangeState(StateID::ATTACK_COMBO_2_STATE);
  const int victimHp = bot->HP();

  player->SetHitDataIndex(HitDataIndexName::ATK_COMBO_1);
  player->HitOpponent({20, 80, 0});

  EXPECT_EQ(bot->HP(), victimHp);
  EXPECT_EQ(bot->currentStateID(), StateID::ATTACK_COMBO_2_STATE);
  EXPECT_EQ(push->refreshCount, 0);
  EXPECT_EQ(combo->refreshCount, 0);
  EXPECT_TRUE(recordingPlayer()->sounds.empty());
  EXPECT_EQ(pool->SpawnedCount(), 0);
  EXPECT_EQ(battle.lightShakes, 0);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].at("result"), "dropped");
  EXPECT_EQ(hits[0].at("damage"), 0);

  // Against an opponent that is not attacking, the push move's blow lands.
  bot->ChangeState(StateID::IDLE_STATE);
  player->HitOpponent({20, 80, 0});
  EXPECT_EQ(victimHp - bot->HP(), 4);
}

// This run-in hit reports by a refresh without a parameter, not by the AtkStateParam of the combo
// blows, and does so exactly once. The bot is struck by it as well.
TEST_F(HitResolutionTest, TheStrongRunInLearnsItReachedTheOpponent) {
  Build();
  ProbeState* strong = Probe(player, StateID::ATTACK_STRONG_STATE);
  player->ChangeState(StateID::ATTACK_STRONG_STATE);
  player->SetHitDataIndex(HitDataIndexName::STRONG_ATK_MOVE);
  player->HitOpponent({20, 80, 0});
  EXPECT_EQ(strong->refreshCount, 1);
  EXPECT_EQ(strong->lastRefreshParam, nullptr);
  EXPECT_EQ(bot->currentStateID(), StateID::HIT_NORMAL_STATE);
}

struct DamageCase {
  const char* name;
  float damageBase;
  HitDamageType damageType;
  int damage;
};
void PrintTo(const DamageCase& c, std::ostream* os) {
  *os << c.name;
}

class HitDamageTest : public HitResolutionTest, public ::testing::WithParamInterface<DamageCase> {};

// The hit is made by hand and given straight to the bot, yet the factor comes from the attacker,
// the bot's opponent. That is why damage_base is changed on the player, and after Build has made
// it.
TEST_P(HitDamageTest, DamageIsTheAttackersFactorTimesTheMultiplierTruncated) {
  const DamageCase& c = GetParam();
  Build();
  player->damage_base = c.damageBase;
  HitData hit;
  hit.index = HitDataIndexName::ATK_COMBO_1;
  hit.hitType = HitType::NORMAL;
  hit.damageType = c.damageType;
  hit.stunTime = 0.3f;
  const int before = bot->HP();
  bot->OnGetHit(&hit, {0, 0, 0}, {1, 0, 0});
  EXPECT_EQ(before - bot->HP(), c.damage);
  // No damage still staggers.
  EXPECT_EQ(bot->currentStateID(), StateID::HIT_NORMAL_STATE);
}

// inexact_factor guards the rounding: as a float, 1.15 is stored slightly too small, and 20 times
// it is about 22.9999995. Rounded to float this is 23, but a product held in double would be cut
// to 22. The case "base" shows the cutting itself: 1.75 becomes 1, not 2.
INSTANTIATE_TEST_SUITE_P(Formula, HitDamageTest,
                         ::testing::Values(DamageCase{"x3", 1.5f, HitDamageType::DAMAGE_X_3, 4},
                                           DamageCase{"x20", 1.5f, HitDamageType::DAMAGE_X20, 30},
                                           DamageCase{"none", 1.5f, HitDamageType::NONE, 0},
                                           DamageCase{"inexact_factor", 1.15f, HitDamageType::DAMAGE_X20, 23},
                                           DamageCase{"base", 1.75f, HitDamageType::DAMAGE_BASE, 1}),
                         [](const ::testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

// Training removes only the damage: the hit and its reaction run as usual, which the state checks
// show. Both directions are tried because the player and the bot are different classes.
TEST_F(HitResolutionTest, NoFighterTakesDamageInTraining) {
  battle.gameMode = GameMode::TRANING;
  Build();
  const int botHp = bot->HP();
  const int playerHp = player->HP();
  player->SetHitDataIndex(HitDataIndexName::ATK_COMBO_2);
  player->HitOpponent({20, 80, 0});
  EXPECT_EQ(bot->HP(), botHp);
  EXPECT_EQ(bot->currentStateID(), StateID::HIT_HARD_STATE);
  bot->SetHitDataIndex(HitDataIndexName::ATK_COMBO_1);
  bot->HitOpponent({0, 80, 0});
  EXPECT_EQ(player->HP(), playerHp);
  EXPECT_EQ(player->currentStateID(), StateID::HIT_NORMAL_STATE);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].at("damage"), 0);
}

// Both reactions are tried, and 4 and 30 damage each exceed the 3 HP left. The defeat comes within
// the same call as the hit, and the reaction that a survivor would show must not replace
// DEAD_STATE.
TEST_F(HitResolutionTest, AFatalHitEndsInDefeatNotInAHitState) {
  for (HitDataIndexName index : {HitDataIndexName::ATK_COMBO_1, HitDataIndexName::ATK_COMBO_2}) {
    SCOPED_TRACE(EnumName(index));
    Build();
    bot->SetHP(3);
    player->SetHitDataIndex(index);
    player->HitOpponent({20, 80, 0});
    EXPECT_TRUE(bot->IsDead());
    EXPECT_EQ(bot->currentStateID(), StateID::DEAD_STATE);
    EXPECT_EQ(player->currentStateID(), StateID::WIN_STATE);
    // The body takes no further blows.
    const int hp = bot->HP();
    player->HitOpponent({20, 80, 0});
    // Compared with the HP after the fatal hit rather than with 0, so the test does not depend on
    // how the overshoot is stored.
    EXPECT_EQ(bot->HP(), hp);
    EXPECT_EQ(bot->currentStateID(), StateID::DEAD_STATE);
  }
}

// The three blows are nested calls: the bot's OnGetHit strikes the player, whose OnGetHit strikes
// the bot again. A window must be spent before the counter goes out, otherwise two open stances
// would turn blows back and forth without end.
TEST_F(HitResolutionTest, ACounterCanBeCounteredOnceThenItLands) {
  // "Hitter"'s own COUNTER hit may be countered: with both stances open, the bot turns the blow,
  // the player turns the bot's counter, and the bot, its window spent, takes that one.
  Build();
  ProbeState* playerCounter = Probe(player, StateID::COUNTER_STATE);
  ProbeState* botCounter = Probe(bot, StateID::COUNTER_STATE);
  player->ChangeState(StateID::COUNTER_STATE);
  bot->ChangeState(StateID::COUNTER_STATE);
  player->canCounterAtk = true;
  bot->canCounterAtk = true;
  const int botHp = bot->HP();
  const int playerHp = player->HP();

  bot->OnGetHit(player->GetHitData(HitDataIndexName::ATK_COMBO_1), {0, 0, 0}, {1, 0, 0});

  EXPECT_EQ(playerCounter->refreshCount, 1);
  EXPECT_EQ(player->HP(), playerHp);
  // Only the last counter does damage: 6 × 1.5 = 9. The first blow and the bot's counter were both
  // turned.
  EXPECT_EQ(botHp - bot->HP(), 9);
  EXPECT_EQ(bot->currentStateID(), StateID::HIT_HARD_STATE);
  // Struck out of its stance before it could follow up, the bot's stance hears nothing.
  EXPECT_EQ(botCounter->refreshCount, 0);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].at("result"), "countered");
  EXPECT_EQ(hits[1].at("result"), "countered");
  EXPECT_EQ(hits[2].at("result"), "landed");
}

// An undefined index ends in an error that names both the form and the hit, so the gap in the data
// can be found, and in a dropped record; nothing reaches the bot.
TEST_F(HitResolutionTest, AHitTheFormDoesNotDefineIsDroppedWithAnError) {
  Build();
  const int botHp = bot->HP();
  player->SetHitDataIndex(HitDataIndexName::SPECIAL_SKILL_END);
  player->HitOpponent({20, 80, 0});
  EXPECT_EQ(bot->HP(), botHp);
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "TestHitter"));
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "SPECIAL_SKILL_END"));
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].at("result"), "dropped");
}

TEST_F(HitResolutionTest, AHitWithoutReactionAnimationDoesNotShake) {
  Build();
  player->SetHitDataIndex(HitDataIndexName::DASH_ATK);  // hitAnimation NONE
  player->HitOpponent({20, 80, 0});
  EXPECT_EQ(battle.lightShakes, 0);
  EXPECT_EQ(battle.strongShakes, 0);
  EXPECT_EQ(bot->currentStateID(), StateID::HIT_NORMAL_STATE);
}

// An attack box of the player's and the bot's body box, overlapping: the box sits 200 units in
// front of the player's body (player at x -100, bot at x 100).
class AttackBoxTest : public HitResolutionTest {
 protected:
  void SetUp() override {
    HitResolutionTest::SetUp();
    Build();
    box = GiveThePlayerABoxIntoTheBot();
  }

  void SwitchOff() { box->gameObject()->SetActive(false); }
  void SwitchOn() {
    // The hit before has pushed the bot away, so it goes back to its place before the box is
    // switched on; otherwise the second activation might miss.
    bot->transform()->SetPosition({100, 50, 0});
    box->gameObject()->SetActive(true);
  }

  CheckAtkCollider* box = nullptr;
};

TEST_F(AttackBoxTest, TheBoxTakesItsFightersOpponentLayersAndParent) {
  EXPECT_EQ(box->parent.Get(), player);
  EXPECT_EQ(box->opMask, engine::LayerMask::GetMask({"EnemyBody"}));
}

// 40 frames (0.67 s) outlast the stun of 0.31 s, so the bot is out of its stagger while the box is
// still on. isChecked marks the activation as used, and switching the box off and on again clears
// it for a second hit.
TEST_F(AttackBoxTest, OneActivationLandsOnceHoweverLongItLasts) {
  const int hp = bot->HP();
  Tick(40);
  EXPECT_EQ(hp - bot->HP(), 4);
  EXPECT_EQ(hits.size(), 1u);
  EXPECT_TRUE(box->isChecked);
  // The contact is the middle of the overlap; the spark shows 10 units further on.
  ASSERT_EQ(Spawned("TestSpark"), 1);
  const engine::Vector3 spark = FirstSpawned("TestSpark")->position();
  EXPECT_NEAR(spark.x, 110, 0.01);
  EXPECT_NEAR(spark.y, 90, 0.01);

  SwitchOff();
  SwitchOn();
  EXPECT_FALSE(box->isChecked);
  Tick(2);
  EXPECT_EQ(hp - bot->HP(), 8);
  EXPECT_EQ(hits.size(), 2u);
}

// Two reasons to miss, in turn. First the bot stands 300 units away from the box. Then the
// player's own body, 400 units wide, reaches from x -100 to x 100, where the box is, and only the
// mask keeps it from being struck.
TEST_F(AttackBoxTest, ABoxMissesWhatItDoesNotOverlapOrMask) {
  SwitchOff();
  bot->transform()->SetPosition({400, 50, 0});
  box->gameObject()->SetActive(true);
  Tick(3);
  EXPECT_TRUE(hits.empty());
  // The box must still be unspent here, or the second half would pass without testing the mask.
  EXPECT_FALSE(box->isChecked);

  // The player's own body, on the player's layer, is not in the mask.
  player->gameObject()->SetLayer(engine::LayerMask::NameToLayer("PlayerBody"));
  auto* own = player->gameObject()->AddComponent<engine::BoxCollider2D>();
  own->SetSize({400, 400});
  Tick(3);
  EXPECT_TRUE(hits.empty());
}

TEST_F(AttackBoxTest, TheBoxFollowsTheMirroredBody) {
  SwitchOff();
  // Scaling the body by -1 on x mirrors its children: the box goes from 200 units right to 200
  // left, -100 - 200 = -300, where the bot is put.
  player->bodyTrans->SetLocalScale({-1, 1, 1});  // facing left: the box is 200 units to the left
  bot->transform()->SetPosition({-300, 50, 0});
  box->gameObject()->SetActive(true);
  Tick(1);
  EXPECT_EQ(hits.size(), 1u);
}

// The box stays switched on and overlaps the bot, so it is the defeat of its owner that keeps it
// from striking and from marking itself as used.
TEST_F(AttackBoxTest, AFallenFightersBoxStrikesNobody) {
  player->SetHP(0);
  Tick(3);
  EXPECT_TRUE(hits.empty());
  EXPECT_FALSE(box->isChecked);
}

TEST_F(AttackBoxTest, TheBodyMarkerNamesItsFighter) {
  auto* marker = bot->gameObject()->AddComponent<HitboxArea>();
  // The marker has its fighter as soon as it is added; on an object without a fighter it holds
  // null.
  EXPECT_EQ(marker->parent.Get(), bot);
  engine::GameObject* loose = engine::GameObject::Create("Loose");
  EXPECT_EQ(loose->AddComponent<HitboxArea>()->parent.Get(), nullptr);
}

}  // namespace
}  // namespace fighter_test
