/*
 * Grows the ball at launch and gives strikes a unit direction, so distance does not strengthen the
 * push.
 */
#include "skills/EnergyBall.h"

#include "skills/TechniqueAim.h"

void EnergyBall::InitSkill(BaseCharacter* owner_, bool isActive_) {
  ExplodingTechnique::InitSkill(owner_, isActive_);
  GrowTowardOpponent(startScale, endScale, scaleTime);
}

engine::Vector3 EnergyBall::StrikeDirection(const engine::Vector3& toFighter) const {
  return UnitVector(toFighter);
}
