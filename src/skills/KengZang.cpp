/*
 * Runs a disc that grows toward the opponent at launch, counts up a wait until it releases itself,
 * and strikes in two steps. hitTime selects which strike comes next, and the second one clears
 * checkHitFlag, which ends the hit tests while the disc flies on.
 */
#include "skills/KengZang.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "fighters/BaseCharacter.h"
#include "skills/TechniqueAim.h"

namespace {
constexpr float kFirstStrikeSpacing = 0.1f;
constexpr float kSecondStrikeDelay = 0.07f;
constexpr float kSpeedWhileStriking = 40;
}  // namespace

void KengZang::InitSkill(BaseCharacter* owner_, bool /*isActive_*/) {
  AreaTechnique::InitSkill(owner_, false);
  GrowTowardOpponent(startScale, endScale, scaleTime);
  // Set again at each launch, because the second strike of an earlier flight leaves it false on a
  // reused instance.
  checkHitFlag = true;
}

void KengZang::GetDestroy() {
  endSkill = true;
  ReturnToPool();
}

void KengZang::WaitForRelease() {
  runTime += engine::Time::deltaTime();
  if (runTime <= activeTime) return;
  runTime = 0;
  OnActiveSkill(true);
}

void KengZang::StrikeFighter(BaseCharacter* fighter, const engine::Vector3& contact) {
  const engine::Vector3 direction = UnitVector(ToFighter(fighter));
  if (hitTime == 0) {
    if (!SpacedFromLastStrike(kFirstStrikeSpacing)) return;
    CountStrike(kSpeedWhileStriking);
    SpawnHitFx(hitNormal, fighter->transform()->position());
    Strike(fighter, hitNormal, contact, direction);
    return;
  }
  if (!SpacedFromLastStrike(kSecondStrikeDelay)) return;
  ++hitTime;
  checkHitFlag = false;
  // Back to full speed for the flight onward, since the first strike passed kSpeedWhileStriking to
  // CountStrike.
  currentSpeed = moveSpeed;
  SpawnHitFx(hitEnd, fighter->transform()->position());
  Strike(fighter, hitEnd, contact, direction);
}
