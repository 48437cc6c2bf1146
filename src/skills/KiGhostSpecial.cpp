/*
 * Flies a ghost along a direction fixed before the flight and casts a ray as long as each frame's
 * step to find what it meets. Launch resets the flight state and aims; release plays the animation
 * and starts a coroutine that aims again after kReaimDelay and only then calls the base release.
 * _Update does nothing until m_ActiveSkill is set, and it tests a step before taking it, so a
 * contact that ends the ghost leaves it where it stands.
 */
#include "skills/KiGhostSpecial.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/NestedScratch.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "fighters/BaseCharacter.h"
#include "skills/TechniqueAim.h"

namespace {
constexpr float kReaimDelay = 0.2f;
// Shared by every ghost: one list per nesting level instead of one per pooled instance.
engine::NestedScratch<engine::RaycastHit2D> rayHits;
}  // namespace

void KiGhostSpecial::InitSkill(BaseCharacter* owner_, bool isActive_) {
  if (anim.Get() == nullptr) anim = engine::Ref<engine::Animator>(GetComponentInChildren<engine::Animator>());
  BaseSkill::InitSkill(owner_, isActive_);
  m_HitData = OwnerHit(HitDataIndexName::SPECIAL_SKILL_END);
  m_IsCollider = false;
  returning_ = false;
  runTime = 0;
  currentSpd = moveSpeed;
  Aim();
}

void KiGhostSpecial::OnActiveSkill(bool /*isActive_*/) {
  if (engine::Animator* animator = anim.Get()) animator->Play(ACTIVE_ANIM);
  StartCoroutine(ReleaseAfterReaim());
}

engine::Coroutine KiGhostSpecial::ReleaseAfterReaim() {
  co_await engine::WaitForSeconds(kReaimDelay);
  Aim();
  BaseSkill::OnActiveSkill(true);
}

void KiGhostSpecial::Aim() {
  const BaseCharacter* owner = m_Owner.Get();
  // Without an owner the ghost aims as if its owner faced right.
  moveDirection = AimMirrored(*transform(), OpponentPosition(), owner == nullptr || owner->isFacingRight);
}

void KiGhostSpecial::GetDestroy() {
  // A second call in the same launch would spawn the effect again and return the instance to the
  // pool twice; InitSkill clears the flag.
  if (returning_) return;
  returning_ = true;
  endSkill = true;
  if (m_IsCollider && m_HitData != nullptr) SpawnEffect(m_HitData->hitFx, transform()->position());
  ReturnToPool();
}

void KiGhostSpecial::_Update() {
  if (endSkill || !m_ActiveSkill) return;
  const float dt = engine::Time::deltaTime();
  currentSpd += acc * dt;
  // Uses the speed already raised in this frame: at 500 with acc 10 and a dt of 0.02, currentSpd
  // becomes 500.2 and the step 10.004.
  const float step = currentSpd * dt;
  HitTest(step);
  if (endSkill) return;
  transform()->SetPosition(transform()->position() + moveDirection * step);
  runTime += dt;
  if (runTime > lifeTime) GetDestroy();
}

void KiGhostSpecial::HitTest(float distance) {
  const engine::Vector3 position = transform()->position();
  // The lease holds the list for the whole loop, so a ray test nested inside a strike borrows
  // another list instead of overwriting this one.
  auto lease = rayHits.Borrow();
  std::vector<engine::RaycastHit2D>& hits = lease.list();
  engine::Physics2D::RaycastAll({position.x, position.y}, {moveDirection.x, moveDirection.y}, distance, hits,
                                targetMask);
  // Only the first collider that is not the ghost's own counts: the paths below it return, so
  // anything farther along the ray waits for a later frame.
  for (const engine::RaycastHit2D& hit : hits) {
    // The ray starts inside its own box.
    if (hit.collider->gameObject() == gameObject()) continue;
    m_IsCollider = true;
    if (BaseSkill* other = SkillOf(hit.collider)) {
      if (other->skillType == KI_MOVE_TYPE::KI_BLAST && other->GetTeam() != GetTeam()) {
        Trace("destroyed", other->KindName());
        other->GetDestroy();
        GetDestroy();
      }
      return;
    }
    if (BaseCharacter* fighter = FighterOf(hit.collider)) Strike(fighter, m_HitData, position, moveDirection);
    GetDestroy();
    return;
  }
}
