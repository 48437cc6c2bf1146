#include "skills/SmallKiBlast.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/NestedScratch.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "fighters/BaseCharacter.h"

namespace {
// Shared by every blast: one list per nesting level instead of one per pooled instance, so
// capacity once grown serves them all.
engine::NestedScratch<engine::RaycastHit2D> rayHits;
}  // namespace

void SmallKiBlast::Awake() {
  m_Trans = transform();
}

void SmallKiBlast::InitSkill(BaseCharacter* owner_, bool isActive_) {
  BaseSkill::InitSkill(owner_, isActive_);
  currentSpd = moveSpeed;
  runTime = 0;
  m_IsCollider = false;
  m_HitData = OwnerHit(HitIndex());
}

void SmallKiBlast::GetDestroy() {
  endSkill = true;
  ReturnToPool();
}

void SmallKiBlast::OnDespawned(engine::SpawnPool& pool) {
  if (m_IsCollider && m_HitData != nullptr) {
    const engine::Vector3 facing = FacingDirection();
    SpawnEffect(m_HitData->hitFx, m_Trans->position(), TurnsHitEffect() ? &facing : nullptr);
  }
  m_IsCollider = false;
  BaseSkill::OnDespawned(pool);
}

void SmallKiBlast::Fly(float acceleration) {
  if (endSkill) return;
  const float dt = engine::Time::deltaTime();
  currentSpd += acceleration * dt;
  const engine::Vector3 move = FacingDirection() * (currentSpd * dt);
  HitTest(move);
  // A clash or a hit has ended the blast where it stands.
  if (endSkill) return;
  m_Trans->SetPosition(m_Trans->position() + move);
  runTime += dt;
  if (runTime > lifeTime) GetDestroy();
}

void SmallKiBlast::HitTest(const engine::Vector3& move) {
  const engine::Vector3 from = m_Trans->position();
  const float distance = glm::length(engine::Vector2(move.x, move.y));
  auto lease = rayHits.Borrow();
  std::vector<engine::RaycastHit2D>& hits = lease.list();
  engine::Physics2D::RaycastAll({from.x, from.y}, {move.x, move.y}, distance, hits, targetMask);
  // The ray starts inside the blast's own box; that one is not in the way.
  const engine::BoxCollider2D* touched = nullptr;
  for (const engine::RaycastHit2D& hit : hits) {
    if (!hit.collider->transform()->IsChildOf(m_Trans)) {
      touched = hit.collider;
      break;
    }
  }
  if (touched == nullptr) return;
  m_IsCollider = true;

  // A tagged box without a skill is scenery like any other.
  if (BaseSkill* other = SkillOf(touched)) {
    // Same-team blasts, beams and balls are flown through: the beam or ball decides for itself.
    if (other->skillType == KI_MOVE_TYPE::KI_BLAST && other->GetTeam() != GetTeam()) {
      other->DestroyedBy(*this);
      DestroyedBy(*other);
    }
    return;
  }
  if (BaseCharacter* victim = FighterOf(touched)) Strike(victim, m_HitData, from, FacingDirection());
  GetDestroy();
}
