// The hit rules shared by both fighters: the attacker's side (HitOpponent), the victim's side
// (OnGetHit and its three branches) and the damage of a hit.
#include <string_view>

#include "battle/FighterEffectSpam.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "fighters/BaseCharacter.h"
#include "fighters/BattleTrace.h"
#include "fighters/EnumNames.h"

namespace {

bool IsComboStep(StateID id) {
  return id == StateID::ATTACK_COMBO_0_STATE || id == StateID::ATTACK_COMBO_1_STATE ||
         id == StateID::ATTACK_COMBO_2_STATE || id == StateID::ATTACK_COMBO_3_STATE;
}

// A fighter standing in its counter stance with the window open, against a hit that allows it.
bool CountersHit(const BaseCharacter& defender, const HitData& hit) {
  return defender.canCounterAtk && defender.currentStateID() == StateID::COUNTER_STATE && hit.canCounter;
}

std::string_view NameOf(const BaseCharacter* fighter) {
  return fighter != nullptr && fighter->gameObject() != nullptr
             ? std::string_view(fighter->gameObject()->name())
             : std::string_view("<none>");
}

// Damage of `damageType` dealt by `attacker` (its damage_base times the multiplier, truncated).
int DamageOf(const BaseCharacter* attacker, HitDamageType damageType) {
  if (attacker == nullptr) return 0;
  const float product =
      static_cast<float>(attacker->damage_base) * static_cast<float>(static_cast<int>(damageType));
  // The margin keeps factors without an exact float (1.15 × 20) from losing a point.
  return product > 0 ? static_cast<int>(product + 1e-3f) : static_cast<int>(product);
}

void TraceHit(const BaseCharacter* attacker, const BaseCharacter* victim, HitDataIndexName index,
              const HitData* hit, std::string_view result, int damage) {
  if (!BattleTrace::Enabled()) return;
  engine::Json record = BattleTrace::Record("hit", NameOf(attacker));
  record["attacker"] = NameOf(attacker);
  record["victim"] = NameOf(victim);
  record["index"] = static_cast<int>(index);
  record["indexName"] = EnumName(index);
  record["type"] = hit != nullptr ? EnumName(hit->hitType) : std::string_view();
  record["result"] = result;
  record["damage"] = damage;
  BattleTrace::Emit(record);
}

// The block and counter steps of a normal or hard hit on `victim`. True when the hit was taken
// by the block or turned by the counter (no damage); `counterFx` shows the counter hit's effect.
bool AbsorbHit(BaseCharacter& victim, const HitData& hit, const engine::Vector3& position, bool counterFx) {
  if (victim.currentStateID() == StateID::BLOCK_STATE) {
    if (victim.currentState != nullptr) victim.currentState->RefreshState(nullptr);
    return true;
  }
  if (!CountersHit(victim, hit)) return false;
  const HitData* counter = victim.GetHitData(HitDataIndexName::COUNTER);
  // The window is spent, so the strike back cannot be countered back into this stance.
  victim.canCounterAtk = false;
  if (counter == nullptr) {
    engine::Log::Error(
        "{}: /hitDataList has no hit with index COUNTER (11), needed by fighter '{}' to counter",
        victim.levelPowerInfo != nullptr ? victim.levelPowerInfo->sourceFile : "<no form>", NameOf(&victim));
  } else if (BaseCharacter* attacker = victim.opponent.Get()) {
    attacker->OnGetHit(counter, engine::Vector3(0, 0, 0), victim.GetOpDirection());
  }
  // Struck back in turn (the attacker countered the counter), the stance is already left.
  if (victim.currentStateID() == StateID::COUNTER_STATE) victim.currentState->RefreshState(nullptr);
  if (counterFx && counter != nullptr && !counter->hitFx.empty()) {
    if (FighterEffectSpam* spam = victim.effectSpam.Get()) {
      if (engine::Transform* fx = spam->SpawnPrefab(counter->hitFx))
        fx->SetPosition(position + victim.GetOpDirection());
    }
  }
  return true;
}

}  // namespace

void BaseCharacter::HitOpponent(const engine::Vector3& position) {
  BaseCharacter* op = opponent.Get();
  if (op == nullptr || _isDead) return;
  const StateID own = currentStateID();
  if (own == StateID::PUSH_MOVE_STATE && IsComboStep(op->currentStateID())) {
    TraceHit(this, op, currentHitDataIndex, GetHitData(currentHitDataIndex), "dropped", 0);
    return;
  }
  const HitData* hit = GetHitData(currentHitDataIndex);
  if (hit == nullptr) {
    engine::Log::Error("{}: /hitDataList has no hit with index {} ({}), used by fighter '{}'",
                       levelPowerInfo != nullptr ? levelPowerInfo->sourceFile : std::string("<no form>"),
                       EnumName(currentHitDataIndex), static_cast<int>(currentHitDataIndex), FighterName());
    TraceHit(this, op, currentHitDataIndex, nullptr, "dropped", 0);
    return;
  }

  if (CountersHit(*op, *hit)) {
    // Countered: the victim's side strikes back; the attacker shows nothing.
  } else if (op->currentStateID() == StateID::BLOCK_STATE && !hit->canBreakBlock) {
    if (currentState != nullptr) currentState->RefreshState(MakeStateParam<AtkStateParam>(false, true));
    if (own == StateID::ATTACK_COMBO_0_STATE) {
      if (FighterEffectSpam* spam = effectSpam.Get()) spam->SpawnBlockFX(position);
      PlaySound(SoundIndex::HIT_3);
    }
  } else {
    if (!hit->hitFx.empty()) {
      if (FighterEffectSpam* spam = effectSpam.Get()) {
        if (engine::Transform* fx = spam->SpawnPrefab(hit->hitFx))
          fx->SetPosition(position + 10.0f * GetOpDirection());
      }
    }
    PlaySound(hit->hitSound);
    if (IsComboStep(own) || own == StateID::DASH_ATTACK_STATE) {
      if (currentState != nullptr) currentState->RefreshState(MakeStateParam<AtkStateParam>(true, false));
    }
  }
  // The strong attack's run-in learns that it reached the opponent.
  if (currentHitDataIndex == HitDataIndexName::STRONG_ATK_MOVE && currentState != nullptr) {
    currentState->RefreshState(nullptr);
  }
  op->OnGetHit(hit, position, GetOpDirection());
}

void BaseCharacter::OnGetHit(const HitData* hitData, const engine::Vector3& hitPosition,
                             const engine::Vector3& atkDirection) {
  BaseCharacter* attacker = opponent.Get();
  if (hitData == nullptr) {
    engine::Log::Error("fighter '{}': struck by a hit without hit data; ignored", FighterName());
    return;
  }
  // A fallen fighter is past every reaction.
  if (_isDead) {
    TraceHit(attacker, this, hitData->index, hitData, "dropped", 0);
    return;
  }

  // What the branch below will do, for the trace (taken before the branch changes the state).
  const HitType type = hitData->hitType;
  const bool known = type == HitType::NORMAL || type == HitType::HARD || type == HitType::BROKEN;
  const bool guarded = known && type != HitType::BROKEN;
  std::string_view result = "landed";
  if (!known) {
    result = "dropped";
  } else if (guarded && currentStateID() == StateID::BLOCK_STATE) {
    result = "blocked";
  } else if (guarded && CountersHit(*this, *hitData)) {
    result = "countered";
  }
  const int damage = result == "landed" && !_trainingMode ? DamageOf(attacker, hitData->damageType) : 0;
  TraceHit(attacker, this, hitData->index, hitData, result, damage);

  auto hitParam = MakeStateParam<HitSatetParam>(hitData, atkDirection);
  switch (type) {
    case HitType::NORMAL:
      OnGetNormalHit(hitParam, hitPosition);
      break;
    case HitType::HARD:
      OnGetHardHit(hitParam, hitPosition);
      break;
    case HitType::BROKEN:
      OnGetBrokenHit(hitParam, hitPosition);
      break;
  }
  if (hitData->hitAnimation != HitAnimation::NONE) ShakeCamera(false);
}

void BaseCharacter::OnGetNormalHit(const std::shared_ptr<HitSatetParam>& hitParam,
                                   const engine::Vector3& position) {
  if (AbsorbHit(*this, *hitParam->hitData, position, true)) return;
  const StateID before = currentStateID();
  OnGetDame(hitParam->hitData->damageType);
  if (_isDead) return;  // the death handler has already put the fighter down
  if (before == StateID::HIT_NORMAL_STATE) {
    if (currentState != nullptr) currentState->RefreshState(hitParam);
  } else {
    ChangeState(StateID::HIT_NORMAL_STATE, hitParam);
  }
}

void BaseCharacter::OnGetHardHit(const std::shared_ptr<HitSatetParam>& hitParam,
                                 const engine::Vector3& position) {
  if (AbsorbHit(*this, *hitParam->hitData, position, false)) return;
  const StateID before = currentStateID();
  OnGetDame(hitParam->hitData->damageType);
  if (_isDead) return;
  if (before == StateID::HIT_HARD_STATE) {
    if (currentState != nullptr) currentState->RefreshState(hitParam);
  } else {
    ChangeState(StateID::HIT_HARD_STATE, hitParam);
  }
}

void BaseCharacter::OnGetBrokenHit(const std::shared_ptr<HitSatetParam>& hitParam,
                                   const engine::Vector3& /*position*/) {
  const StateID before = currentStateID();
  OnGetDame(hitParam->hitData->damageType);
  if (_isDead) return;
  if (before == StateID::HIT_NORMAL_STATE) {
    if (currentState != nullptr) currentState->RefreshState(hitParam);
  } else {
    ChangeState(StateID::HIT_NORMAL_STATE, hitParam);
  }
}

void BaseCharacter::OnGetDame(HitDamageType damageType) {
  if (_trainingMode) return;
  SetHP(HP() - DamageOf(opponent.Get(), damageType));
}
