#include "skills/KiBlastVorlax.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"

void KiBlastVorlax::InitSkill(BaseCharacter* owner_, bool isActive_) {
  SmallKiBlast::InitSkill(owner_, isActive_);
  // The fight's own stream: a replay draws the same spread.
  const float spread = engine::Random::Range(-kAimSpread, kAimSpread);
  engine::Vector3 aim = OpponentPosition();
  aim.y += spread;
  SetFacingDirection(aim - m_Trans->position());
}
