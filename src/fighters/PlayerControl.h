#pragma once
// The player's fighter: driven by the player's battle input. Shares everything else with the
// bot's fighter through BaseCharacter; here are only its own rules (blue team, panel p1Hub, name
// prefix "Player_", the player state classes, the transform and special buttons, the boost bonus,
// transformations unlocked by the save record, and its death order).

#include "fighters/BaseCharacter.h"
#include "fighters/InputManager.h"

class PlayerControl : public BaseCharacter {
 public:
  // Made when the fighter is built; read by the player's states.
  InputManager inputCtr;

  // One-time set-up after the fighter is instantiated.
  void InitFighter(const CharacterInfo* _lvPowerInfo) override;
  // Enters IDLE_STATE (end of the opening).
  void OnStartFight() override;
  void OnWin() override;
  // Reports the battle end first, then makes the opponent win, then dies.
  void OnDead() override;
  // Start stats: half KI, full HP, the buttons follow the form, the boost bonus when in use.
  void LoadLevelPower() override;

 protected:
  void _Update() override;

  TEAM FighterTeam() const override { return TEAM::BLUE; }
  FighterPanel* TakeHub(BattleHost& battle) const override;
  std::string_view NamePrefix() const override { return "Player_"; }
  void MakeController() override;
  void FillStateTable() override;
  bool BoostInUse() const override;
  bool TransformAvailable(const CharacterInfo& form) const override;
  void OnFormChanged() override;
};
