/*
 * Aims the fist once at launch, then spends its strikes in order; the final blow switches hit
 * tests off and restores full speed.
 */
#include "skills/DragonPunch.h"

#include "engine/core/Transform.h"
#include "fighters/BaseCharacter.h"
#include "skills/TechniqueAim.h"

namespace {
constexpr int kFirstStrikes = 4;
constexpr float kStrikeSpacing = 0.15f;
constexpr float kSpeedWhileStriking = 100;
}  // namespace

void DragonPunch::InitSkill(BaseCharacter* owner_, bool isActive_) {
  AreaTechnique::InitSkill(owner_, isActive_);
  checkHitFlag = true;
  // Without an owner the fist counts as facing right.
  moveDirection = AimMirrored(*transform(), OpponentPosition(), owner_ == nullptr || owner_->isFacingRight);
}

void DragonPunch::StrikeFighter(BaseCharacter* fighter, const engine::Vector3& contact) {
  const engine::Vector3 direction = UnitVector(ToFighter(fighter));
  if (hitTime < kFirstStrikes) {
    if (!SpacedFromLastStrike(kStrikeSpacing)) return;
    CountStrike(kSpeedWhileStriking);
    SpawnHitFx(hitNormal, fighter->transform()->position());
    Strike(fighter, hitNormal, contact, direction);
    return;
  }
  // No spacing check here: the final blow can land on the first hit test after the fourth strike.
  ++hitTime;
  SpawnHitFx(hitEnd, transform()->position());
  Strike(fighter, hitEnd, contact, direction);
  checkHitFlag = false;
  currentSpeed = moveSpeed;
}
