/*
 * Holds the guard pose and shield while a fighter blocks, and picks the moment to let go. The
 * player's block lasts as long as the input flag is held. The bot's runs on blockTime, which is
 * kept between blocks, raised to the brain's value on entry and after a blocked hit, and counted
 * down per frame.
 */
#include "fighters/states/BlockStates.h"

#include <algorithm>

#include "audio/SoundIndex.h"
#include "engine/core/Time.h"
#include "fighters/AnimationIndex.h"
#include "fighters/BotHooks.h"
#include "fighters/NpcControl.h"
#include "fighters/PlayerControl.h"
#include "fighters/kit/GuardShield.h"

void BlockStateBase::EnterState(const StateParamPtr& /*runData*/) {
  _fighter->PlaySound(SoundIndex::JUMP);
  _fighter->PlayAnimation(AnimationIndex::BLOCK);
  GuardShield* shield = _fighter->guardShield.Get();
  if (shield != nullptr && _fighter->levelPowerInfo != nullptr)
    shield->Show(_fighter->levelPowerInfo->kiColor);
}

void BlockStateBase::RefreshState(const StateParamPtr& /*reloadData*/) {
  _fighter->ForceFacingEnemy();
  if (GuardShield* shield = _fighter->guardShield.Get()) shield->Flash();
}

void BlockStateBase::ExitState() {
  if (GuardShield* shield = _fighter->guardShield.Get()) shield->Hide();
}

PlayerBlockState::PlayerBlockState(PlayerControl* parent) : FighterState(StateID::BLOCK_STATE, parent) {}

void PlayerBlockState::CheckNextState() {
  if (!_parent->inputCtr.blockHold) _parent->ChangeState(StateID::IDLE_STATE);
}

NPCBlockState::NPCBlockState(NpcControl* parent) : FighterState(StateID::BLOCK_STATE, parent) {}

// With 0.2 s left and a brain time of 0.5 the block lasts 0.5; with 0.7 left it stays 0.7.
void NPCBlockState::LengthenToBrainsTime() {
  if (const BotHooks* brain = _parent->botControl.Get()) blockTime = std::max(blockTime, brain->BlockTime());
}

void NPCBlockState::EnterState(const StateParamPtr& runData) {
  BlockStateBase::EnterState(runData);
  // A block cut short keeps what it had left: the bot's block is lengthened, never shortened.
  LengthenToBrainsTime();
}

void NPCBlockState::RefreshState(const StateParamPtr& reloadData) {
  BlockStateBase::RefreshState(reloadData);
  // The brain thinks first, so a block time it changes here already counts in the lengthening that
  // follows.
  if (BotHooks* brain = _parent->botControl.Get()) brain->BlockStateThinking();
  LengthenToBrainsTime();
}

void NPCBlockState::ExcuseState() {
  blockTime -= engine::Time::deltaTime();
}

void NPCBlockState::CheckNextState() {
  // Exactly 0 still blocks; the exit needs a value below it.
  if (blockTime >= 0) return;
  if (BotHooks* brain = _parent->botControl.Get()) brain->CompleteTask();
  _parent->ChangeState(StateID::IDLE_STATE);
}
