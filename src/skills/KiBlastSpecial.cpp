/*
 * Handles the wait and the release of a growing blast: launch restarts the scale tween and aims,
 * release aims again because the opponent may have moved meanwhile, and flight starts only once
 * m_ActiveSkill is set.
 */
#include "skills/KiBlastSpecial.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

void KiBlastSpecial::InitSkill(BaseCharacter* owner_, bool isActive_) {
  SmallKiBlast::InitSkill(owner_, isActive_);
  engine::Tween::Kill(m_Trans);
  m_Trans->SetLocalScale({startScale, startScale, 1});
  engine::Tween::DOScale(m_Trans, engine::Vector3(endScale, endScale, 1), scaleTime)
      .SetEase(engine::Ease::InOutQuint);
  AimAtOpponent();
}

void KiBlastSpecial::OnActiveSkill(bool isActive_) {
  AimAtOpponent();
  SmallKiBlast::OnActiveSkill(isActive_);
}

void KiBlastSpecial::_Update() {
  // Zero acceleration keeps currentSpd at the moveSpeed set at launch.
  if (m_ActiveSkill) Fly(0);
}

void KiBlastSpecial::OnDespawned(engine::SpawnPool& pool) {
  // A growth still running would go on scaling the parked instance.
  engine::Tween::Kill(m_Trans);
  SmallKiBlast::OnDespawned(pool);
}

void KiBlastSpecial::AimAtOpponent() {
  SetFacingDirection(OpponentPosition() - m_Trans->position());
}
