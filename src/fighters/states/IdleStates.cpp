/*
 * Keeps a standing fighter turned to its opponent and picks what comes next. The bot hands that
 * choice to its brain, while the player's goes through DecidePlayerLocomotion, which the move
 * state calls too. That function is one if-chain, so the order of its branches is the priority of
 * the buttons.
 */
#include "fighters/states/IdleStates.h"

#include <memory>

#include "fighters/AnimationIndex.h"
#include "fighters/BotHooks.h"
#include "fighters/NpcControl.h"
#include "fighters/PlayerControl.h"

void IdleStateBase::EnterState(const StateParamPtr& /*runData*/) {
  _fighter->PlayAnimation(AnimationIndex::IDLE);
}

void IdleStateBase::ExcuseState() {
  _fighter->UpdateFacingEnemy();
}

PlayerIdleState::PlayerIdleState(PlayerControl* parent) : FighterState(StateID::IDLE_STATE, parent) {}

void PlayerIdleState::CheckNextState() {
  DecidePlayerLocomotion(*_parent, false);
}

NPCIdleState::NPCIdleState(NpcControl* parent) : FighterState(StateID::IDLE_STATE, parent) {}

void NPCIdleState::CheckNextState() {
  if (BotHooks* brain = _parent->botControl.Get()) brain->IdleStateThinking();
}

void StartPlayerTeleport(PlayerControl& player) {
  // The dash attack's own entry check is made before the dash starts, so the dash is not begun for
  // an attack that would be refused.
  if (!player.CanEnterState(StateID::DASH_ATTACK_STATE)) {
    player.ChangeState(StateID::COUNTER_STATE);
    return;
  }
  const float dashTime =
      player.levelPowerInfo != nullptr ? player.levelPowerInfo->dashAtkStateData.dashTime : 0;
  // Queued before the change of state, so the follow-up is already in place when the dash is
  // entered.
  player.queueState = StateID::DASH_ATTACK_STATE;
  player.ChangeState(StateID::DASH_STATE, MakeStateParam<DashSatetParam>(Direction::NONE, dashTime));
}

namespace {
// Changes to `id` when its entry check allows it; the press is spent either way.
void ChangeIfAllowed(PlayerControl& player, StateID id) {
  if (player.CanEnterState(id)) player.ChangeState(id);
}
}  // namespace

// With the stick pushed and counter pressed together, idle starts a move while the move state
// teleports. Swapping the branches would change which press wins.
void DecidePlayerLocomotion(PlayerControl& player, bool moving) {
  const InputManager& in = player.inputCtr;
  const bool stickOffCentre = in.moveX != 0 || in.moveY != 0;
  if (in.blockHold) {
    player.ChangeState(StateID::BLOCK_STATE);
  } else if (in.charge) {
    // Powering up needs both full ki and canPowerUp; otherwise the same button charges.
    player.ChangeState(player.IsMaxKi() && player.canPowerUp ? StateID::POWER_UP_STATE
                                                             : StateID::CHARGE_KI_STATE);
  } else if (in.ki) {
    ChangeIfAllowed(player, StateID::NORMAL_KI_SKILL_STATE);
  } else if (in.attack) {
    player.ChangeState(StateID::ATTACK_COMBO_0_STATE);
  } else if (!moving && stickOffCentre) {
    player.ChangeState(StateID::MOVE_STATE);
  } else if (in.counter) {
    StartPlayerTeleport(player);
  } else if (moving && !stickOffCentre) {
    player.ChangeState(StateID::IDLE_STATE);
  } else if (in.specialPress) {
    ChangeIfAllowed(player, StateID::SPECIAL_KI_SKILL_STATE);
  } else if (in.transformPress) {
    ChangeIfAllowed(player, StateID::TRANSFORM_STATE);
  }
}
