// A fighter's numbers: the form's start stats, the power-up and the transformation.

#include "data/ConfigDataManager.h"
#include "engine/core/Log.h"
#include "fighters/BaseCharacter.h"
#include "fighters/kit/AudioHandle.h"
#include "fighters/kit/CharacterOutline.h"
#include "fighters/kit/FighterLook.h"

namespace {
// The boost item taken before the fight.
constexpr float kBoostDamage = 0.5f;
constexpr float kBoostSpeed = 50.0f;
}  // namespace

// Returns null, after logging, both when the table is not loaded and when it lacks the id, so
// callers must check before using the row.
const ConfigWarriorPowerRecord* BaseCharacter::PowerRow(int id) const {
  const ConfigWarriorPower* table = ConfigDataManager::configWarriorPower;
  const ConfigWarriorPowerRecord* row = table != nullptr ? table->GetRecord(id) : nullptr;
  if (row == nullptr) {
    engine::Log::Error("{}: power level {} has no row in {}",
                       levelPowerInfo != nullptr ? levelPowerInfo->sourceFile : std::string(FighterName()),
                       id, ConfigWarriorPower::kResource);
  }
  return row;
}

// Writes the stats from the row instead of adding to the current ones, so repeated calls never
// stack the boost: a row damage of 2 gives 2.5 with it each time.
void BaseCharacter::ApplyDamageAndSpeed(const ConfigWarriorPowerRecord& row, bool withSpeed) {
  const bool boost = BoostInUse();
  damage_base = row.damage + (boost ? kBoostDamage : 0.0f);
  if (withSpeed) {
    const float bonus = boost ? kBoostSpeed : 0.0f;
    _moveSpeed = engine::Vector2(row.speed_x + bonus, row.speed_y + bonus);
  }
}

// Reads the row one above the form's powerLv but leaves levelPowerInfo as it is, so a second call
// would find the same row again. canPowerUp is cleared before the lookup and stays false even when
// the row is missing.
void BaseCharacter::PowerUpLevel() {
  if (levelPowerInfo == nullptr) return;
  canPowerUp = false;
  SetOutline();
  const ConfigWarriorPowerRecord* row = PowerRow(levelPowerInfo->powerLv + 1);
  if (row == nullptr) return;
  maxKI = row->max_ki;
  // KI becomes half the new maximum whatever it was before: a max_ki of 100 gives 50.
  SetKI(row->max_ki * 0.5f);
  // The damage taken so far carries over into the new maximum.
  const int oldMax = maxHP;
  maxHP = row->max_hp;
  // With 70 of 100 HP and a new maximum of 150 this gives 70 - 100 + 150 = 120, still 30 short of
  // full.
  SetHP(HP() - oldMax + row->max_hp);
  ApplyDamageAndSpeed(*row, true);
}

void BaseCharacter::TransformPower() {
  if (levelPowerInfo == nullptr) return;
  canPowerUp = true;
  if (CharacterOutline* outline = outlineEffect.Get()) outline->DisableOutline();
  const ConfigWarrior* warriors = ConfigDataManager::configWarrior;
  const ConfigWarriorRecord* warrior =
      warriors != nullptr ? warriors->GetWarriorById(levelPowerInfo->transformLevel) : nullptr;
  if (warrior == nullptr) {
    engine::Log::Error("{}: transformLevel {} is not a warrior of {}", levelPowerInfo->sourceFile,
                       levelPowerInfo->transformLevel, ConfigWarrior::kResource);
    return;
  }
  if (FighterPanel* panel = hub.Get()) panel->SetAvatar(warrior->avatar);
  const CharacterInfo* form = Battle().LoadCharacterInfo(warrior->config_asset);
  if (form == nullptr) {
    engine::Log::Error("{}: the transformed form '{}' cannot be loaded", levelPowerInfo->sourceFile,
                       warrior->config_asset);
    return;
  }
  // Both failed lookups return above this line and keep the old form. The steps below need the new
  // one: PowerRow, for example, names its source file in an error.
  levelPowerInfo = form;
  if (auto* look = GetComponent<FighterLook>()) look->Apply(*levelPowerInfo);
  canTransform = TransformAvailable(*form);
  OnFormChanged();
  ChangeAnimationController(form->animatorController);
  const ConfigWarriorPowerRecord* row = PowerRow(form->powerLv);
  if (row != nullptr) {
    // KI stays as it is, even above the new maximum, until it next changes.
    maxKI = row->max_ki;
    const int oldMax = maxHP;
    maxHP = row->max_hp;
    SetHP(HP() - oldMax + row->max_hp);
    // The damage always comes from the new row, while the speed is replaced only if
    // MoveSpeedFollowsForm() says so.
    ApplyDamageAndSpeed(*row, MoveSpeedFollowsForm());
  }
  LoadStateData();
  if (AudioHandle* sounds = audioHandle.Get()) sounds->LoadAudio(form->soundData);
}

void BaseCharacter::RecoveryKI() {
  if (levelPowerInfo == nullptr) return;
  SetKI(KI() + levelPowerInfo->kiHitRecover);
}
