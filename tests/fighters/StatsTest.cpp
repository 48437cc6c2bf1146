// A fighter's numbers: KI and HP with their panel, the start stats, the power-up and the
// transformation.

#include <gtest/gtest.h>

#include "FighterTestKit.h"

namespace fighter_test {
namespace {

using StatsTest = FighterTest;

// SetKI limits the value at the top only. The panel is handed the same stored number, fraction
// included.
TEST_F(StatsTest, KiIsCappedAtItsMaximumAndShownAsAWholeNumber) {
  BuildFighters();
  struct Case {
    float set;
    float stored;
  };
  // 150 is cut to 100, while -5 stays -5 because there is no lower limit. 99.9 must not count as
  // full, so IsMaxKi may not round.
  for (const Case& c :
       {Case{150, 100}, Case{37.9f, 37.9f}, Case{99.9f, 99.9f}, Case{-5, -5}, Case{100, 100}}) {
    SCOPED_TRACE(c.set);
    player->SetKI(c.set);
    EXPECT_FLOAT_EQ(player->KI(), c.stored);
    EXPECT_FLOAT_EQ(battle.playerPanel->ki, c.stored);
    EXPECT_EQ(player->IsMaxKi(), c.stored >= 100);
  }
}

TEST_F(StatsTest, HpAboveZeroUpdatesThePanel) {
  BuildFighters();
  player->SetHP(830);
  EXPECT_EQ(player->HP(), 830);
  EXPECT_EQ(battle.playerPanel->hp, 830);
  EXPECT_EQ(battle.playerPanel->maxHp, 1000);
  EXPECT_FALSE(player->IsDead());
}

// Setting HP to zero or less runs the whole ending inside the call: no tick follows, yet the bot
// is already in DEAD_STATE and the player in WIN_STATE.
TEST_F(StatsTest, HpAtOrBelowZeroRunsTheDeathHandler) {
  for (int hp : {0, -35}) {
    SCOPED_TRACE(hp);
    // The battle object outlives each round of the loop, so the ending recorded by the first value
    // has to be removed before the second.
    battle.endings.clear();
    BuildFighters();
    player->OnStartFight();
    bot->OnStartFight();
    bot->SetHP(hp);
    EXPECT_TRUE(bot->IsDead());
    // -35 is stored as 0, so neither the fighter nor its panel shows a negative number.
    EXPECT_EQ(bot->HP(), 0);
    EXPECT_EQ(bot->currentStateID(), StateID::DEAD_STATE);
    EXPECT_EQ(player->currentStateID(), StateID::WIN_STATE);
    EXPECT_EQ(battle.botPanel->hp, 0);
    EXPECT_EQ(battle.botPanel->maxHp, 1000);
    EXPECT_FALSE(bot->moveHandler->IsLive);
    // Comparing with a one-element list also checks that the fight is ended once, not once per
    // fighter. The bot's death is reported as true.
    EXPECT_EQ(battle.endings, std::vector<bool>{true});
  }
}

// A bot that counts how often its death handler is asked to run.
class DeathCountingBot : public NpcControl {
 public:
  int deathCalls = 0;
  // The call is counted before it is passed on, so repeated requests show up even if the base
  // handler ignores them. The base call is still needed for the bot to really die.
  void OnDead() override {
    ++deathCalls;
    NpcControl::OnDead();
  }
};

// Each row sets the bot's HP, lands one real blow from the player and follows the result through
// HP, panel, trace and death count.
TEST_F(StatsTest, ABlowStopsHpAtZeroAndKillsOnce) {
  struct Case {
    int before;
    float damageBase;  // the blow deals twice this
    int after;
  };
  std::vector<engine::Json> hpRecords;
  // State and KI records also pass through the sink, so it keeps the hp ones alone. That lets the
  // record count below stand for the number of HP writes.
  BattleTrace::SetSink([&](const engine::Json& record) {
    if (record.at("event") == "hp") hpRecords.push_back(record);
  });
  // The blows deal 30, 5 and 30. The first would leave 5 - 30 = -25 and is stopped at 0, the
  // second lands exactly on 0, and the third leaves 40 - 30 = 10 and the bot alive.
  for (const Case& c : {Case{5, 15, 0}, Case{5, 2.5f, 0}, Case{40, 15, 10}}) {
    SCOPED_TRACE(::testing::Message() << c.before << " hit for " << 2 * c.damageBase);
    // The bot is built as the counting class, which is what makes the downcast on the next line
    // valid.
    BuildFighters<PlayerControl, DeathCountingBot>();
    auto* victim = static_cast<DeathCountingBot*>(bot);
    player->OnStartFight();
    victim->OnStartFight();
    // Clearing comes after the fight has started, so the list holds two records: one from SetHP
    // below and one from the blow.
    hpRecords.clear();
    victim->SetHP(c.before);
    player->damage_base = c.damageBase;
    const HitData* blow = player->GetHitData(HitDataIndexName::ATK_COMBO_1);
    ASSERT_NE(blow, nullptr);

    victim->OnGetHit(blow, {0, 0, 0}, {-1, 0, 0});
    const bool dies = c.after == 0;
    EXPECT_EQ(victim->HP(), c.after);
    EXPECT_EQ(battle.botPanel->hp, c.after);
    ASSERT_EQ(hpRecords.size(), 2u);
    EXPECT_EQ(hpRecords.back().at("hp"), c.after);
    // The reported change is the HP really lost, not the damage dealt: 0 - 5 = -5 for the blow of
    // 30.
    EXPECT_EQ(hpRecords.back().at("change"), c.after - c.before);
    EXPECT_EQ(victim->IsDead(), dies);
    EXPECT_EQ(victim->deathCalls, dies ? 1 : 0);

    // Neither a second blow nor a second zero on the fallen fighter changes anything.
    if (dies) {
      victim->OnGetHit(blow, {0, 0, 0}, {-1, 0, 0});
      victim->SetHP(0);
      EXPECT_EQ(victim->HP(), 0);
      EXPECT_EQ(hpRecords.back().at("hp"), 0);
      // Both ways of reaching zero again, a blow and a direct SetHP, must find the fighter already
      // dead and leave the handler alone.
      EXPECT_EQ(victim->deathCalls, 1);
      EXPECT_EQ(victim->currentStateID(), StateID::DEAD_STATE);
      EXPECT_EQ(battle.botPanel->hp, 0);
    }
  }
}

// One row of start conditions with the stats expected from them. hp is separate from maxHp because
// a boss can enter the fight already damaged.
struct StartCase {
  const char* name;
  bool isPlayer;
  GameMode mode;
  bool boost;
  bool ascendedUnlocked;
  int bossDamaged;
  int maxHp;
  int hp;
  float damage;
  engine::Vector2 speed;
  bool canPowerUp;
  bool canTransform;
};
void PrintTo(const StartCase& c, std::ostream* os) {
  *os << c.name;
}

class StartStatsTest : public FighterTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartStatsTest, AFightStartsWithHalfKiAndTheFormsStats) {
  const StartCase& c = GetParam();
  // Mode, boost and save data are all set before BuildFighters, since the start stats are worked
  // out from them while the fighters are built.
  battle.gameMode = c.mode;
  battle.isUsedBoostItem = c.boost;
  if (c.ascendedUnlocked) DataManager::I()->saveData.unlockCharacter().push_back(kAscendedWarrior);
  // The damage is stored for all rows but is above zero in the boss row alone: 5000 - 1400 leaves
  // 3600 HP.
  DataManager::I()->saveData.bossData() = BossData{1, c.bossDamaged};
  BuildFighters();
  // One arm is cast because the two pointers have different class types and the conditional needs
  // a common one.
  BaseCharacter* fighter = c.isPlayer ? static_cast<BaseCharacter*>(player) : bot;
  const FakePanel* panel = c.isPlayer ? battle.playerPanel : battle.botPanel;

  EXPECT_FLOAT_EQ(fighter->maxKI, 100.0f);
  EXPECT_FLOAT_EQ(fighter->KI(), 50.0f);
  EXPECT_EQ(static_cast<int>(fighter->maxHP), c.maxHp);
  EXPECT_EQ(fighter->HP(), c.hp);
  EXPECT_FLOAT_EQ(fighter->damage_base, c.damage);
  EXPECT_EQ(fighter->MoveSpeed(), c.speed);
  EXPECT_EQ(fighter->canPowerUp, c.canPowerUp);
  EXPECT_EQ(fighter->canTransform, c.canTransform);
  EXPECT_FLOAT_EQ(panel->ki, 50.0f);
  EXPECT_EQ(panel->hp, c.hp);
  EXPECT_EQ(panel->maxHp, c.maxHp);
  EXPECT_EQ(fighter->IsTraining(), c.mode == GameMode::TRANING);
  EXPECT_NE(fighter->animator->runtimeAnimatorController(), nullptr);
  if (c.isPlayer) {
    EXPECT_FALSE(fighter->hasSpecialSkill);
    EXPECT_FALSE(specialButton->activeSelf());
    // The transform button has to follow canTransform from the start, while the special button
    // stays hidden because the starting form has no special skill.
    EXPECT_EQ(transformButton->activeSelf(), c.canTransform);
  } else {
    // The bot keeps its initial special skill flag and touches no button.
    EXPECT_TRUE(fighter->hasSpecialSkill);
  }
}

// The boost adds 50 to both parts of the speed, 150 to 200 and 120 to 170, and 0.5 to the damage.
const engine::Vector2 kBaseSpeed{150, 120};
const engine::Vector2 kBoostSpeed{200, 170};

// The Bot row has the boost switched on and still expects base damage and speed, as the bonus
// belongs to the player. The bot can transform without an unlock in versus, but not in challenges,
// and the boss can neither power up nor transform.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartStatsTest,
    ::testing::Values(StartCase{"Player", true, GameMode::VERSUS, false, false, 0, 1000, 1000, 1.0f,
                                kBaseSpeed, true, false},
                      StartCase{"PlayerWithTheFormUnlocked", true, GameMode::VERSUS, false, true, 0, 1000,
                                1000, 1.0f, kBaseSpeed, true, true},
                      StartCase{"PlayerWithBoost", true, GameMode::VERSUS, true, false, 0, 1000, 1000, 1.5f,
                                kBoostSpeed, true, false},
                      StartCase{"PlayerInTraining", true, GameMode::TRANING, false, false, 0, 1000, 1000,
                                1.0f, kBaseSpeed, true, false},
                      StartCase{"Bot", false, GameMode::VERSUS, true, false, 0, 1000, 1000, 1.0f, kBaseSpeed,
                                true, true},
                      StartCase{"BotInChallenges", false, GameMode::CHALLENGES, false, false, 0, 1000, 1000,
                                1.0f, kBaseSpeed, true, false},
                      StartCase{"Boss", false, GameMode::BOSS, false, false, 1400, 5000, 3600, 1.0f,
                                kBaseSpeed, false, false}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

// A power-up keeps the amount of HP lost, not the percentage: 1000 - 300 = 700 was lost, so 1500 -
// 700 = 800 remains.
TEST_F(StatsTest, APowerUpCarriesTheDamageTakenOver) {
  BuildFighters();
  player->SetHP(300);
  player->PowerUpLevel();
  EXPECT_EQ(static_cast<int>(player->maxHP), 1500);
  EXPECT_EQ(player->HP(), 800);
  EXPECT_FLOAT_EQ(player->maxKI, 160.0f);
  // KI ends at half of the new maximum: 80 of 160.
  EXPECT_FLOAT_EQ(player->KI(), 80.0f);
  EXPECT_FLOAT_EQ(player->damage_base, 1.25f);
  EXPECT_EQ(player->MoveSpeed(), engine::Vector2(180, 140));
  EXPECT_FALSE(player->canPowerUp);
  // The form's data still says level 10 after the power-up. The new numbers come from the next row
  // of the power table, and the form itself is not replaced.
  EXPECT_EQ(player->levelPowerInfo->powerLv, 10);
  EXPECT_TRUE(player->outlineEffect->isOutlined);
  EXPECT_EQ(player->outlineEffect->outlineColor, player->levelPowerInfo->outlineColor);
  EXPECT_EQ(battle.playerPanel->hp, 800);
  EXPECT_EQ(battle.playerPanel->maxHp, 1500);
}

// Both steps replace the stats with fresh ones, so the bonus has to be added each time and must
// not pile up.
TEST_F(StatsTest, TheBoostBonusAppliesAgainAfterAPowerUpAndATransformationOfThePlayerOnly) {
  battle.isUsedBoostItem = true;
  BuildFighters();
  player->PowerUpLevel();
  bot->PowerUpLevel();
  // The power-up's own 1.25 plus 0.5 gives 1.75, and its speed of 180 and 140 plus 50 gives 230
  // and 190.
  EXPECT_FLOAT_EQ(player->damage_base, 1.75f);
  EXPECT_EQ(player->MoveSpeed(), engine::Vector2(230, 190));
  EXPECT_FLOAT_EQ(bot->damage_base, 1.25f);
  EXPECT_EQ(bot->MoveSpeed(), engine::Vector2(180, 140));

  player->TransformPower();
  bot->TransformPower();
  // The new form's 1.5 plus 0.5 gives 2.0. Adding to an already boosted value would give more.
  EXPECT_FLOAT_EQ(player->damage_base, 2.0f);
  EXPECT_EQ(player->MoveSpeed(), engine::Vector2(250, 210));
  EXPECT_FLOAT_EQ(bot->damage_base, 1.5f);
  // The bot keeps the move speed it had before the transformation.
  EXPECT_EQ(bot->MoveSpeed(), engine::Vector2(180, 140));
}

TEST_F(StatsTest, ATransformationLoadsTheNewFormAndKeepsKi) {
  BuildFighters();
  player->PowerUpLevel();  // KI 80 of 160, HP 1500 of 1500
  // 150 fits under the powered-up maximum of 160 but lies above the next form's 90, so the test
  // can tell kept KI from capped KI.
  player->SetKI(150);
  // This leaves 400 HP lost out of 1500, the amount the transformation has to carry over to the
  // new maximum.
  player->SetHP(1100);
  player->TransformPower();

  EXPECT_EQ(player->levelPowerInfo, Form("TestEmberAscended"));
  EXPECT_EQ(player->gameObject()->name(), "Player_Ember");  // the object keeps its first name
  EXPECT_EQ(battle.playerPanel->avatar, "avatar_ember_ascended");
  // The transformation gives the power-up back and removes its outline, so the new form can power
  // up in its turn.
  EXPECT_TRUE(player->canPowerUp);
  EXPECT_FALSE(player->outlineEffect->isOutlined);
  EXPECT_FLOAT_EQ(player->maxKI, 90.0f);
  EXPECT_FLOAT_EQ(player->KI(), 150.0f);  // above the new maximum until KI next changes
  EXPECT_EQ(static_cast<int>(player->maxHP), 1200);
  EXPECT_EQ(player->HP(), 800);  // 1100 - 1500 + 1200
  EXPECT_FLOAT_EQ(player->damage_base, 1.5f);
  // The new form transforms no further and has a special skill: the buttons follow.
  EXPECT_FALSE(player->canTransform);
  EXPECT_FALSE(transformButton->activeSelf());
  EXPECT_TRUE(player->hasSpecialSkill);
  EXPECT_TRUE(specialButton->activeSelf());
  // The new form names a controller that does not exist: the fighter is left without one.
  EXPECT_EQ(player->animator->runtimeAnimatorController(), nullptr);

  // Recovery goes through the cap, so KI above the maximum drops to 90 here instead of rising by
  // 12.
  player->RecoveryKI();
  EXPECT_FLOAT_EQ(player->KI(), 90.0f);
  player->SetKI(10);
  player->RecoveryKI();
  EXPECT_FLOAT_EQ(player->KI(), 22.0f);  // the new form's kiHitRecover
}

TEST_F(StatsTest, EveryStateReloadsItsDataWhenTheFormChanges) {
  BuildFighters();
  // The probes go in after the fighters are built, so their load counts begin at zero and show
  // later reloads alone.
  ProbeState* idle = Probe(player, StateID::IDLE_STATE);
  ProbeState* dash = Probe(player, StateID::DASH_STATE);
  player->PowerUpLevel();
  EXPECT_EQ(idle->loadCount, 0);  // a power-up keeps the state data
  player->TransformPower();
  // One transformation reloads a state's data exactly once, whether the state is current or not.
  EXPECT_EQ(idle->loadCount, 1);
  EXPECT_EQ(dash->loadCount, 1);
}

TEST_F(StatsTest, TheFormsHitEffectsAreRegisteredWithTheEffectPool) {
  BuildFighters();
  EXPECT_TRUE(pool->HasPrefab("TestSpark"));
  EXPECT_TRUE(pool->HasPrefab("TestGhost"));
  EXPECT_TRUE(pool->HasPrefab("TestBlock"));
  // Both fighters register the same templates; a name already registered is not registered again.
  EXPECT_EQ(pool->InstanceCount(), 1 + 10 + 1);
}

TEST_F(StatsTest, AMissingPowerRowIsReportedWithTheFormsFile) {
  // Only the row for level 11 is removed. The fighters start from level 10, so they are still
  // built normally and the failure appears at the power-up.
  power_.records.erase(power_.records.begin() + 1);  // row 11
  BuildFighters();
  // The log is emptied after building, so the errors found below must come from the power-up.
  engine::Log::Clear();
  player->SetHP(400);
  player->PowerUpLevel();
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "power level 11 has no row"));
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "TestEmber.json"));
  // Without a row the power-up leaves HP and the maximum as they were, so the fighter keeps 400 of
  // 1000 instead of taking on empty stats.
  EXPECT_EQ(player->HP(), 400);
  EXPECT_EQ(static_cast<int>(player->maxHP), 1000);
}

}  // namespace
}  // namespace fighter_test
