// Which state the idle and move states choose: the player's button order, the teleport button,
// refused entries, and the bot asking its brain.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FighterTestKit.h"
#include "fighters/states/MoveStates.h"

namespace fighter_test {
namespace {

// The states the choices lead to, replaced by probes.
constexpr StateID kTargets[] = {
    StateID::BLOCK_STATE,           StateID::POWER_UP_STATE,       StateID::CHARGE_KI_STATE,
    StateID::NORMAL_KI_SKILL_STATE, StateID::ATTACK_COMBO_0_STATE, StateID::DASH_STATE,
    StateID::DASH_ATTACK_STATE,     StateID::COUNTER_STATE,        StateID::SPECIAL_KI_SKILL_STATE,
    StateID::TRANSFORM_STATE};

// One situation of the player, decided once from idle and once from the move state. fromIdle and
// fromMove are the states expected afterwards; a value equal to the starting state means that
// nothing was entered.
struct ChoiceCase {
  // Also becomes the suffix of the generated test's name, so it has to be unique in the suite and
  // made of letters, digits and underscores.
  const char* name;
  InputManager input;
  // True fills the ki up to maxKI, false leaves it at 10. It matters to the charge button, which
  // chooses between charging and powering up.
  bool fullKi;
  bool canPowerUp;
  // Each entry must also be in kTargets: Decide casts these states to ProbeState without a check,
  // which is valid only for states that a probe has replaced.
  std::vector<StateID> refused;
  StateID fromIdle;
  StateID fromMove;
};
void PrintTo(const ChoiceCase& c, std::ostream* os) {
  *os << c.name;
}

// Takes pointers to the bool members, so a case lists only the buttons that are down. The rest
// keep the values of a new InputManager.
InputManager Input(std::initializer_list<bool InputManager::*> buttons, float x = 0, float y = 0) {
  InputManager in;
  for (bool InputManager::*button : buttons)
    in.*button = true;
  in.moveX = x;
  in.moveY = y;
  return in;
}

// Idle and move stay real states because kTargets leaves them out. They make the decision under
// test and are also possible outcomes of it.
class PlayerChoiceTest : public FighterTest, public ::testing::WithParamInterface<ChoiceCase> {
 protected:
  // Enters `from`, applies the case and lets the state decide once.
  StateID Decide(StateID from) {
    const ChoiceCase& c = GetParam();
    BuildFighters();
    // The probes go in before the refusals below, because canEnter belongs to the probe. With the
    // real targets replaced, currentStateID still shows the choice itself afterwards.
    for (StateID id : kTargets)
      Probe(player, id);
    for (StateID id : c.refused)
      static_cast<ProbeState*>(player->GetState(id))->canEnter = false;
    player->canPowerUp = c.canPowerUp;
    player->SetKI(c.fullKi ? static_cast<float>(player->maxKI) : 10.0f);
    // The starting state is entered before the input is set, so the entry cannot act on the
    // buttons. CheckNextState is then called directly instead of running a frame, which limits the
    // test to one decision on exactly this input.
    player->ChangeState(from);
    player->inputCtr = c.input;
    player->currentState->CheckNextState();
    return player->currentStateID();
  }
};

TEST_P(PlayerChoiceTest, FromIdle) {
  EXPECT_EQ(Decide(StateID::IDLE_STATE), GetParam().fromIdle);
}

TEST_P(PlayerChoiceTest, FromMove) {
  EXPECT_EQ(Decide(StateID::MOVE_STATE), GetParam().fromMove);
}

using S = StateID;
using IM = InputManager;

// Both states agree on block, charge, ki blast and attack, in that order, and differ in what
// follows. With special pressed and the stick at (1, 0), idle goes to MOVE_STATE while the move
// state enters the special. With the stick centred, idle enters the special while the move state
// falls back to IDLE_STATE. Cases with several buttons pin an order; cases with a refused target
// tell a choice that checks entry from one that does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerChoiceTest,
    ::testing::Values(
        ChoiceCase{"BlockBeatsChargeAndEverythingElse",
                   Input({&IM::blockHold, &IM::charge, &IM::attack, &IM::counter}, 1, 0),
                   false,
                   true,
                   {},
                   S::BLOCK_STATE,
                   S::BLOCK_STATE},
        ChoiceCase{"BlockHasNoEntryCheck",
                   Input({&IM::blockHold}),
                   false,
                   true,
                   {S::BLOCK_STATE},
                   S::BLOCK_STATE,
                   S::BLOCK_STATE},
        ChoiceCase{"ChargeWithoutFullKi",
                   Input({&IM::charge, &IM::ki}),
                   false,
                   true,
                   {},
                   S::CHARGE_KI_STATE,
                   S::CHARGE_KI_STATE},
        ChoiceCase{"ChargeAtFullKiPowersUp",
                   Input({&IM::charge}),
                   true,
                   true,
                   {},
                   S::POWER_UP_STATE,
                   S::POWER_UP_STATE},
        ChoiceCase{"ChargeAtFullKiWithoutPowerUpCharges",
                   Input({&IM::charge}),
                   true,
                   false,
                   {},
                   S::CHARGE_KI_STATE,
                   S::CHARGE_KI_STATE},
        ChoiceCase{"KiBlastBeatsAttack",
                   Input({&IM::ki, &IM::attack}),
                   false,
                   true,
                   {},
                   S::NORMAL_KI_SKILL_STATE,
                   S::NORMAL_KI_SKILL_STATE},
        // A refused ki blast spends the frame: neither the attack nor the stick is acted on.
        ChoiceCase{"RefusedKiBlastWithStickDoesNothing",
                   Input({&IM::ki, &IM::attack}, 1, 0),
                   false,
                   true,
                   {S::NORMAL_KI_SKILL_STATE},
                   S::IDLE_STATE,
                   S::MOVE_STATE},
        ChoiceCase{"RefusedKiBlastWithCentredStickDoesNothing",
                   Input({&IM::ki}),
                   false,
                   true,
                   {S::NORMAL_KI_SKILL_STATE},
                   S::IDLE_STATE,
                   S::MOVE_STATE},
        ChoiceCase{"AttackBeatsStickAndTeleport",
                   Input({&IM::attack, &IM::counter}, 0, 1),
                   false,
                   true,
                   {},
                   S::ATTACK_COMBO_0_STATE,
                   S::ATTACK_COMBO_0_STATE},
        ChoiceCase{"AttackHasNoEntryCheck",
                   Input({&IM::attack}),
                   false,
                   true,
                   {S::ATTACK_COMBO_0_STATE},
                   S::ATTACK_COMBO_0_STATE,
                   S::ATTACK_COMBO_0_STATE},
        // Idle looks at the stick first, the move state at the teleport button first.
        ChoiceCase{
            "TeleportWithStick", Input({&IM::counter}, 1, 0), false, true, {}, S::MOVE_STATE, S::DASH_STATE},
        ChoiceCase{
            "TeleportWithCentredStick", Input({&IM::counter}), false, true, {}, S::DASH_STATE, S::DASH_STATE},
        ChoiceCase{"TeleportWithoutDashAttackCounters",
                   Input({&IM::counter}),
                   false,
                   true,
                   {S::DASH_ATTACK_STATE},
                   S::COUNTER_STATE,
                   S::COUNTER_STATE},
        ChoiceCase{"StickOnly", Input({}, 0, -1), false, true, {}, S::MOVE_STATE, S::MOVE_STATE},
        ChoiceCase{"NothingPressed", Input({}), false, true, {}, S::IDLE_STATE, S::IDLE_STATE},
        ChoiceCase{"SpecialWithStick",
                   Input({&IM::specialPress, &IM::transformPress}, 1, 0),
                   false,
                   true,
                   {},
                   S::MOVE_STATE,
                   S::SPECIAL_KI_SKILL_STATE},
        ChoiceCase{"SpecialWithCentredStick",
                   Input({&IM::specialPress}),
                   false,
                   true,
                   {},
                   S::SPECIAL_KI_SKILL_STATE,
                   S::IDLE_STATE},
        ChoiceCase{"RefusedSpecialSpendsTheFrame",
                   Input({&IM::specialPress, &IM::transformPress}, 1, 0),
                   false,
                   true,
                   {S::SPECIAL_KI_SKILL_STATE},
                   S::MOVE_STATE,
                   S::MOVE_STATE},
        ChoiceCase{"TransformWithStick",
                   Input({&IM::transformPress}, 1, 0),
                   false,
                   true,
                   {},
                   S::MOVE_STATE,
                   S::TRANSFORM_STATE},
        ChoiceCase{"TransformWithCentredStick",
                   Input({&IM::transformPress}),
                   false,
                   true,
                   {},
                   S::TRANSFORM_STATE,
                   S::IDLE_STATE},
        ChoiceCase{"RefusedTransform",
                   Input({&IM::transformPress}, 1, 0),
                   false,
                   true,
                   {S::TRANSFORM_STATE},
                   S::MOVE_STATE,
                   S::MOVE_STATE}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

using LocomotionChoiceTest = FighterTest;

// The button overwrites the queued state but leaves queueParam alone, while the dash itself gets a
// new parameter. A value still in queueParam therefore travels on to the dash attack.
TEST_F(LocomotionChoiceTest, TheTeleportButtonQueuesTheDashAttackAndKeepsTheQueuedParameter) {
  for (StateID from : {StateID::IDLE_STATE, StateID::MOVE_STATE}) {
    SCOPED_TRACE(static_cast<int>(from));
    BuildFighters();
    ProbeState* dash = Probe(player, StateID::DASH_STATE);
    Probe(player, StateID::DASH_ATTACK_STATE);
    player->ChangeState(from);
    // Left behind by an earlier dash that was interrupted.
    auto stale = std::make_shared<DashSatetParam>(Direction::LEFT, 0.4f);
    player->queueState = StateID::COUNTER_ACTIVE_STATE;
    player->queueParam = stale;
    // From idle the stick must be centred, because there a stick of 1 would win and lead to
    // MOVE_STATE. The move state looks at the teleport button first, so a deflected stick does not
    // get in the way.
    player->inputCtr = Input({&IM::counter}, from == StateID::IDLE_STATE ? 0.0f : 1.0f);

    player->currentState->CheckNextState();

    ASSERT_EQ(player->currentStateID(), StateID::DASH_STATE);
    EXPECT_EQ(player->queueState, StateID::DASH_ATTACK_STATE);
    // Compares the shared pointers, so it holds only if the very same object is still queued, not
    // an equal copy.
    EXPECT_EQ(player->queueParam, stale);
    // The probe keeps the parameter it was entered with. Direction NONE leaves the side to the
    // dash, and the dash time comes from the level's data instead of the stale 0.4.
    auto* param = dynamic_cast<DashSatetParam*>(dash->lastEnterParam.get());
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->dashDirection, Direction::NONE);
    EXPECT_FLOAT_EQ(param->dashTime, player->levelPowerInfo->dashAtkStateData.dashTime);
  }
}

TEST_F(LocomotionChoiceTest, TheBotsIdleAsksItsBrainEachFrame) {
  BuildFighters();
  bot->OnStartFight();
  // Starting the fight may already have asked the brain, so only the questions of the three frames
  // below are counted.
  const int before = Brain()->Count("IdleStateThinking");
  Tick(3);
  EXPECT_EQ(bot->currentStateID(), StateID::IDLE_STATE);
  EXPECT_EQ(Brain()->Count("IdleStateThinking") - before, 3);
}

TEST_F(LocomotionChoiceTest, TheBotsMoveTakesTheBrainsDirectionForTheNextFrame) {
  BuildFighters();
  Place(player, {-300, 400});  // level: no height help
  Place(bot, {300, 400});
  Brain()->moveDirection = {-1, 0};
  auto* move = static_cast<NPCMoveState*>(bot->GetState(StateID::MOVE_STATE));
  // A value that neither the entry nor the brain gives, so the checks below show which of them
  // wrote the direction last: (0, 0) after the entry, (-1, 0) after the first frame.
  move->moveDirection = {1, 1};
  bot->ChangeState(StateID::MOVE_STATE);
  EXPECT_EQ(move->moveDirection, engine::Vector2(0, 0));

  const engine::Vector3 start = bot->transform()->position();
  Tick();  // moves with the entry's (0, 0), then asks the brain
  EXPECT_EQ(bot->transform()->position(), start);
  EXPECT_EQ(Brain()->Count("MoveStateThinking"), 1);
  EXPECT_EQ(move->moveDirection, engine::Vector2(-1, 0));

  Tick();
  const engine::Vector3 moved = bot->transform()->position();
  EXPECT_LT(moved.x, start.x);
  EXPECT_FLOAT_EQ(moved.y, start.y);
  EXPECT_EQ(bot->currentStateID(), StateID::MOVE_STATE);
}

}  // namespace
}  // namespace fighter_test
