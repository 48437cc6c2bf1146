// Charging, powering up and transforming, for both twins, and the freeze a transformation holds.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeSkill.h"
#include "FighterTestKit.h"
#include "fighters/states/ChargeEnergyStates.h"

namespace fighter_test {
namespace {

// Records the player's state entries from the BattleTrace "state" events while scripted input
// drives the fight, so a test can check the path taken as well as the state it ends in. A test
// body builds the fighters, through Start() or by itself, before it touches player or bot. Time
// then moves through TickExact, with test lengths turned into whole frames by FramesFor.
class KiStatesTest : public FighterTest {
 protected:
  void SetUp() override {
    FighterTest::SetUp();
    FakeSkill::Register();
    BattleTrace::SetSink([this](const engine::Json& r) {
      if (r.value("event", "") == "state" && r.value("fighter", "") == player->gameObject()->name())
        entered.push_back({r.value("frame", 0), static_cast<StateID>(r.value("state", 0))});
    });
  }
  // The record is cleared last, so the entries into IDLE_STATE made here do not count in
  // TimesEntered or FlipsBack.
  void Start() {
    BuildFighters<Recording<PlayerControl>>();
    player->ChangeState(StateID::IDLE_STATE);
    bot->ChangeState(StateID::IDLE_STATE);
    entered.clear();
  }
  // The cast is unchecked and holds only because the player was built as Recording<PlayerControl>.
  Recording<PlayerControl>* Recorder() const { return static_cast<Recording<PlayerControl>*>(player); }
  // This follows the player's present form, so after a transformation it reads the new form's
  // data.
  const ChargeEnergyData& Charge() const { return player->levelPowerInfo->chargeEnergyData; }
  // Frames of kExactFrame covering `seconds`, rounded up.
  static int FramesFor(float seconds) { return static_cast<int>(std::ceil(seconds / kExactFrame)); }

  int TimesEntered(StateID id) const {
    return static_cast<int>(
        std::count_if(entered.begin(), entered.end(), [id](const Entry& e) { return e.id == id; }));
  }
  // Two state entries in consecutive frames that return to where the fighter was.
  bool FlipsBack() const {
    // Compares each entry with the one two places back, so fewer than three entries give false.
    // Idle at frame 10, charge at 11 and idle at 12 is a flip; with the last idle at frame 20 it
    // is not, since the gap of 9 exceeds 1.
    for (std::size_t i = 2; i < entered.size(); ++i) {
      if (entered[i].id == entered[i - 2].id && entered[i].frame - entered[i - 1].frame <= 1 &&
          entered[i - 1].frame - entered[i - 2].frame <= 1)
        return true;
    }
    return false;
  }

  struct Entry {
    int frame;
    StateID id;
  };
  std::vector<Entry> entered;
  ScriptedInput input;
};

TEST_F(KiStatesTest, HoldingChargeAtFullKiPowersUpOnceThenChargesAgain) {
  Start();
  ASSERT_TRUE(player->canPowerUp);
  player->SetKI(player->maxKI);
  input.source->Press("CHARGE");
  // The player's power-up lasts tranformEndTime; the two extra frames leave room for entering it
  // and for the change to charging that follows.
  const int powerUp = FramesFor(Charge().tranformEndTime) + 2;
  TickExact(powerUp, &input);
  ASSERT_EQ(player->currentStateID(), StateID::CHARGE_KI_STATE);
  EXPECT_FALSE(player->canPowerUp);
  const float afterPowerUp = player->KI();
  // Ki must be below the maximum here, or the gain checked further down could not show.
  EXPECT_LT(afterPowerUp, static_cast<float>(player->maxKI));

  TickExact(FramesFor(Charge().waitTime + 1.0f), &input);
  EXPECT_EQ(player->currentStateID(), StateID::CHARGE_KI_STATE);
  EXPECT_GT(player->KI(), afterPowerUp);
  EXPECT_EQ(TimesEntered(StateID::POWER_UP_STATE), 1);
  // A single entry shows that the held button led straight to the power-up: charging first and
  // again afterwards would count two.
  EXPECT_EQ(TimesEntered(StateID::CHARGE_KI_STATE), 1);
  EXPECT_FALSE(FlipsBack());
}

struct ChargeCase {
  const char* name;
  float startKi;     // fraction of the maximum
  float holdFor;     // seconds the button is held
  float runFor;      // seconds run in all
  StateID expected;  // where the fighter ends
  bool gained;       // KI rose
  bool auraShown;    // the charge became active (the camera shook)
};
void PrintTo(const ChargeCase& c, std::ostream* os) {
  *os << c.name;
}

// The cases below are built before any fixture exists, so they cannot ask a form for this value;
// it has to be kept equal to the form's data by hand.
constexpr float kWindUp = 0.3f;  // the test form's wind-up

class ChargeTest : public KiStatesTest, public ::testing::WithParamInterface<ChargeCase> {};

TEST_P(ChargeTest, TheWindUpDecidesWhetherKiFlows) {
  const ChargeCase& c = GetParam();
  Start();
  // With a power-up still allowed, a bar that fills while the button is held could leave
  // CHARGE_KI_STATE, which HeldUntilFull expects to end in.
  player->canPowerUp = false;
  player->SetKI(c.startKi * player->maxKI);
  const float before = player->KI();
  input.source->Press("CHARGE");
  const int hold = FramesFor(c.holdFor);
  const int total = FramesFor(c.runFor);
  for (int f = 0; f < total; ++f) {
    // The release comes before the tick of frame `hold`, so exactly `hold` frames see the button
    // down. Where holdFor equals runFor, f never reaches `hold` and the button stays down to the
    // end.
    if (f == hold) input.source->Release("CHARGE");
    TickExact(1, &input);
  }
  EXPECT_EQ(player->currentStateID(), c.expected);
  EXPECT_EQ(player->KI() > before, c.gained);
  EXPECT_EQ(battle.strongShakes > 0, c.auraShown);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChargeTest,
                         ::testing::Values(ChargeCase{"TapShorterThanTheWindUp", 0.2f, 0.05f, kWindUp + 0.2f,
                                                      StateID::IDLE_STATE, false, false},
                                           ChargeCase{"HeldPastTheWindUp", 0.2f, kWindUp + 0.5f,
                                                      kWindUp + 0.5f, StateID::CHARGE_KI_STATE, true, true},
                                           ChargeCase{"HeldUntilFull", 0.9f, kWindUp + 2.0f, kWindUp + 2.0f,
                                                      StateID::CHARGE_KI_STATE, true, true}),
                         [](const ::testing::TestParamInfo<ChargeCase>& info) {
                           // gtest builds the test's name from this, so case names must be unique
                           // and use only letters, digits and underscores.
                           return std::string(info.param.name);
                         });

TEST_F(KiStatesTest, AFullBarEndsTheAuraAndTheGainAndTheFighterWaits) {
  Start();
  player->canPowerUp = false;
  // One point short of full, so the half second after the wind-up is enough to fill the bar.
  player->SetKI(player->maxKI - 1.0f);
  input.source->Press("CHARGE");
  TickExact(FramesFor(Charge().waitTime + 0.5f), &input);
  ASSERT_EQ(player->currentStateID(), StateID::CHARGE_KI_STATE);
  EXPECT_FLOAT_EQ(player->KI(), static_cast<float>(player->maxKI));
  // The cast is unchecked; the assertion on the state above is what makes it valid.
  auto& charge = static_cast<ChargeEnergyStateBase&>(*player->currentState);
  EXPECT_TRUE(charge.isMaxKi);
  EXPECT_EQ(Recorder()->animations.back(), AnimationIndex::IDLE);
  EXPECT_FALSE(player->effectSpam->isAuraRunning());
  // The button is still held, so these frames show that a full bar alone does not end the state.
  TickExact(30, &input);
  EXPECT_EQ(player->currentStateID(), StateID::CHARGE_KI_STATE);
}

TEST_F(KiStatesTest, TheTwinsPowerUpForTheirOwnLengths) {
  Start();
  // Both pointers are cast to the base type because a braced list needs one element type.
  for (BaseCharacter* fighter : {static_cast<BaseCharacter*>(player), static_cast<BaseCharacter*>(bot)}) {
    fighter->SetKI(fighter->maxKI);
    ASSERT_TRUE(fighter->CanEnterState(StateID::POWER_UP_STATE));
    fighter->ChangeState(StateID::POWER_UP_STATE);
  }
  const ChargeEnergyData& data = Charge();
  // The player's lasts tranformEndTime (2.0 s), the bot's powerupEndTime (1.5 s).
  TickExact(FramesFor(data.powerupEndTime) + 1, &input);
  EXPECT_EQ(player->currentStateID(), StateID::POWER_UP_STATE);
  EXPECT_EQ(Brain()->Count("EndPowerUpThinging"), 1);
  // Both parts are rounded up and given an extra frame, so together they pass the player's full
  // 2.0 s.
  TickExact(FramesFor(data.tranformEndTime - data.powerupEndTime) + 1, &input);
  EXPECT_EQ(player->currentStateID(), StateID::IDLE_STATE);
  // Both reached the next level once; a second power-up is refused.
  for (BaseCharacter* fighter : {static_cast<BaseCharacter*>(player), static_cast<BaseCharacter*>(bot)}) {
    EXPECT_FALSE(fighter->canPowerUp);
    // Refilled so that a shortage of ki cannot be the reason for the refusal.
    fighter->SetKI(fighter->maxKI);
    EXPECT_FALSE(fighter->CanEnterState(StateID::POWER_UP_STATE));
  }
}

TEST_F(KiStatesTest, ATransformationWithExactlyTheKiItNeedsLeavesNone) {
  Start();
  const CharacterInfo* before = player->levelPowerInfo;
  const float need = Charge().tranformNeedKi;
  // Half a point short is refused and the exact amount accepted, so the bound includes the needed
  // value itself.
  player->SetKI(need - 0.5f);
  EXPECT_FALSE(player->CanEnterState(StateID::TRANSFORM_STATE));
  player->SetKI(need);
  ASSERT_TRUE(player->CanEnterState(StateID::TRANSFORM_STATE));
  std::vector<float> kiSeen;
  // Set after the SetKI calls above, so the first value collected comes from the transformation.
  BattleTrace::SetSink([&](const engine::Json& r) {
    if (r.value("event", "") == "ki" && r.value("fighter", "") == player->gameObject()->name())
      kiSeen.push_back(r.value("ki", -1.0f));
  });
  player->ChangeState(StateID::TRANSFORM_STATE);
  ASSERT_FALSE(kiSeen.empty());
  // The first value reported is already zero, so the whole cost is taken in one step.
  EXPECT_FLOAT_EQ(kiSeen.front(), 0.0f);
  EXPECT_FLOAT_EQ(player->KI(), 0.0f);
  // No frame has run since ChangeState, so the form changes on entering the state, not at its end.
  EXPECT_NE(player->levelPowerInfo, before);
  EXPECT_EQ(player->levelPowerInfo, Form("TestEmberAscended"));
}

TEST_F(KiStatesTest, TheBotTransformsOnlyWhenItsFormCan) {
  Start();
  // The bar stays full for both checks, leaving canTransform as the only difference between them.
  bot->SetKI(bot->maxKI);
  bot->canTransform = false;
  EXPECT_FALSE(bot->CanEnterState(StateID::TRANSFORM_STATE));
  bot->canTransform = true;
  EXPECT_TRUE(bot->CanEnterState(StateID::TRANSFORM_STATE));
}

// Every way out of a state that freezes the battle releases the freeze and the close-up.
struct FreezeCase {
  const char* name;
  StateID state;
  float runFor;    // seconds before the way out
  StateID wayOut;  // NULL_STATE: none, the state runs 3 s and releases by itself
};
void PrintTo(const FreezeCase& c, std::ostream* os) {
  *os << c.name;
}

class FreezeTest : public KiStatesTest, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(FreezeTest, TheFreezeHoldsTheOpponentAndItsSkillsUntilTheWayOut) {
  const FreezeCase& c = GetParam();
  // Start() is not used because this test picks both fighters by name.
  BuildFighters<Recording<PlayerControl>>("TestCaster", "TestEmber");
  player->ChangeState(StateID::IDLE_STATE);
  bot->ChangeState(StateID::IDLE_STATE);
  player->SetKI(player->maxKI);
  // The bot's blast, in flight before the freeze.
  bot->effectSpam->AddNewPrefab("Skills/TestFakeSkill", 1, 1);
  auto* blast = bot->effectSpam->SpawnPrefab("Skills/TestFakeSkill")->gameObject()->GetComponent<FakeSkill>();
  // No frame runs between this and the freeze, so a count of 0 below means the blast has not moved
  // on even once.
  blast->InitSkill(bot, true);

  player->ChangeState(c.state);
  TickExact(4, &input);
  EXPECT_TRUE(bot->_isPause);
  EXPECT_EQ(blast->frames, 0);
  EXPECT_EQ(battle.closeUp, player->transform());
  EXPECT_FALSE(battle.pauseShown);

  if (c.wayOut == StateID::NULL_STATE) {
    TickExact(FramesFor(3.0f), &input);
  } else {
    TickExact(FramesFor(c.runFor), &input);
    // The change is forced from outside in the middle of the state, so the release has to come
    // from leaving it and not from its timer.
    player->ChangeState(c.wayOut);
  }
  // The blast needs frames after the release to count, which the check on its frames relies on.
  TickExact(2, &input);
  EXPECT_FALSE(bot->_isPause);
  EXPECT_GT(blast->frames, 0);
  EXPECT_EQ(battle.closeUp, nullptr);
  EXPECT_TRUE(battle.pauseShown);
  EXPECT_TRUE(player->canBePause);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FreezeTest,
    ::testing::Values(
        FreezeCase{"TransformToItsEnd", StateID::TRANSFORM_STATE, 0, StateID::NULL_STATE},
        FreezeCase{"TransformStruck", StateID::TRANSFORM_STATE, 0.5f, StateID::HIT_NORMAL_STATE},
        FreezeCase{"TransformDefeated", StateID::TRANSFORM_STATE, 0.5f, StateID::DEAD_STATE},
        FreezeCase{"SpecialToTheRelease", StateID::SPECIAL_KI_SKILL_STATE, 0, StateID::NULL_STATE},
        FreezeCase{"SpecialStruck", StateID::SPECIAL_KI_SKILL_STATE, 0.3f, StateID::HIT_HARD_STATE},
        FreezeCase{"UltimateToTheRelease", StateID::ULTIMATE_KI_SKILL_STATE, 0, StateID::NULL_STATE},
        FreezeCase{"UltimateStruck", StateID::ULTIMATE_KI_SKILL_STATE, 0.3f, StateID::HIT_NORMAL_STATE}),
    [](const ::testing::TestParamInfo<FreezeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fighter_test
