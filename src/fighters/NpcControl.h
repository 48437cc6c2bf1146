#pragma once
// The bot's fighter: driven by its brain (BotHooks). Shares everything else with the player's fighter
// through BaseCharacter; here are only its own rules (red team, panel p2Hub, name prefix "NPC_",
// the bot state classes, the boss and challenge rules, transformations by the form's data, the
// move speed kept on transformation, its death order and the alerts from the player's moves).

#include "engine/core/InterfaceRef.h"
#include "fighters/BaseCharacter.h"
#include "fighters/BotHooks.h"

class NpcControl : public BaseCharacter {
 public:
  // The bot's brain, a component of the bot's fighter template; read by the bot's states.
  engine::InterfaceRef<BotHooks> botControl;

  void InitFighter(const CharacterInfo* _lvPowerInfo) override;
  void OnStartFight() override;
  void OnWin() override;
  // Makes the opponent win first, then reports the battle end, then dies.
  void OnDead() override;
  // Start stats; a boss has the boss table's HP minus the damage of earlier attempts and can
  // neither power up nor transform; a challenge bot cannot transform.
  void LoadLevelPower() override;
  // Adds the alert of the player's new state to the bot's alert set.
  void AlertBOT(StateID stateID) override;
  // The end of an action: the brain ends its task (and the fighter goes idle); a bot without a
  // brain (a template fault, logged at build) still goes idle.
  void EndTask();
  // The brain's decision at the end of an action (`decide`, one of its ...Thinking calls); a bot
  // without a brain goes idle.
  void AskBrain(void (BotHooks::*decide)());
  // The same as GetOpDirection.
  engine::Vector3 GetSkillDirection() const { return GetOpDirection(); }

 protected:
  void _Update() override;

  TEAM FighterTeam() const override { return TEAM::RED; }
  FighterPanel* TakeHub(BattleHost& battle) const override;
  std::string_view NamePrefix() const override { return "NPC_"; }
  void MakeController() override;
  void FillStateTable() override;
  bool TransformAvailable(const CharacterInfo& form) const override { return form.transformLevel > 0; }
  bool MoveSpeedFollowsForm() const override { return false; }
};
