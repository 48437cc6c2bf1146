/*
 * Flies a large blast forward, testing its whole box each frame before moving it. HitTest gathers
 * the overlaps, Touch sorts them by kind, and StrikeFighter times the strikes on a fighter.
 * endSkill is the stop flag they share: once it is set, the walk over the overlaps ends and
 * _Update neither tests nor moves.
 */
#include "skills/BigKiblast.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/NestedScratch.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "fighters/BaseCharacter.h"

namespace {
// Shared by every big blast: one list per nesting level instead of one per pooled instance.
engine::NestedScratch<engine::BoxCollider2D*> foundLists;
}  // namespace

void BigKiblast::Awake() {
  m_Trans = transform();
  if (boxCollider2D.Get() == nullptr) boxCollider2D = engine::Ref<engine::BoxCollider2D>(OwnCollider());
}

void BigKiblast::InitSkill(BaseCharacter* owner_, bool isActive_) {
  BaseSkill::InitSkill(owner_, isActive_);
  currentSpd = moveSpeed;
  runTime = 0;
  // Instances are pooled: a count of 4 left from the last launch would skip straight to the final
  // hit.
  hitTime = 0;
  lastHitTime = 0;
  hitNormal = OwnerHit(HitDataIndexName::SPECIAL_SKILL_NORMAL);
  hitEnd = OwnerHit(HitDataIndexName::SPECIAL_SKILL_END);
  ShowExplosion(false);
}

void BigKiblast::GetDestroy() {
  endSkill = true;
  ReturnToPool();
}

void BigKiblast::_Update() {
  if (endSkill) return;
  HitTest();
  // The hit test may have ended the blast, which must then neither move nor be returned a second
  // time.
  if (endSkill) return;
  const float dt = engine::Time::deltaTime();
  m_Trans->SetPosition(m_Trans->position() + FacingDirection() * (currentSpd * dt));
  runTime += dt;
  if (runTime > lifeTime) GetDestroy();
}

void BigKiblast::HitTest() {
  const engine::BoxCollider2D* box = boxCollider2D.Get();
  if (box == nullptr) return;
  const engine::Vector3 at = m_Trans->position();
  // A hit test begun inside this loop borrows its own list, so it cannot overwrite the one being
  // walked.
  auto lease = foundLists.Borrow();
  std::vector<engine::BoxCollider2D*>& found = lease.list();
  engine::Physics2D::OverlapBoxAll({at.x, at.y}, box->size(), m_Trans->eulerZ(), found, targetMask);
  for (engine::BoxCollider2D* collider : found) {
    if (collider->transform()->IsChildOf(m_Trans)) continue;
    if (!Touch(collider)) return;
  }
}

bool BigKiblast::Touch(engine::BoxCollider2D* collider) {
  if (collider->gameObject()->CompareTag(KI_MOVE_TAG)) {
    BaseSkill* other = SkillOf(collider);
    if (other == nullptr) return true;
    switch (other->skillType) {
      case KI_MOVE_TYPE::KI_BLAST:
        // A blast of the same team is left alone; either way this one flies on.
        if (other->GetTeam() != GetTeam()) other->DestroyedBy(*this);
        return true;
      case KI_MOVE_TYPE::KI_BALL:
        // Balls and beams are struck whatever their team.
        endSkill = true;
        other->SpecialHitSpecial();
        StrikeEnding(*other);
        return false;
      case KI_MOVE_TYPE::KI_BEAM:
        endSkill = true;
        other->SpecialHitBeam();
        StrikeEnding(*other);
        return false;
    }
    return true;
  }
  if (BaseCharacter* victim = FighterOf(collider)) {
    StrikeFighter(victim, collider);
    return !endSkill;
  }
  return true;
}

void BigKiblast::StrikeFighter(BaseCharacter* victim, const engine::BoxCollider2D* collider) {
  const double now = engine::Time::timeAsDouble();
  const engine::Vector3 at = m_Trans->position();
  if (hitTime < kNormalHits) {
    // The count and timer belong to the blast, so fighters touched together share them. Contact
    // from 10.00 s gives normal strikes at about 10.00, 10.15, 10.30 and 10.45, and the final one
    // just after 10.55.
    if (now - lastHitTime <= kNormalHitSpacing) return;
    currentSpd = kStruckSpeed;
    ++hitTime;
    lastHitTime = now;
    if (hitNormal != nullptr) {
      const engine::Bounds2D bounds = collider->bounds();
      // Clamping the blast's centre to the fighter's bounds gives their nearest point: centre x 0
      // against bounds 40 to 80 puts the effect at 40.
      const engine::Vector2 contact = glm::clamp(engine::Vector2(at.x, at.y), bounds.min, bounds.max);
      SpawnEffect(hitNormal->hitFx, {contact.x, contact.y, 0});
    }
    Strike(victim, hitNormal, at, FacingDirection());
    ShowExplosion(true);
  } else if (now - lastHitTime > kFinalHitSpacing) {
    Strike(victim, hitEnd, at, FacingDirection());
    if (hitEnd != nullptr) SpawnEffect(hitEnd->hitFx, at);
    GetDestroy();
  }
}

// Touch has already set endSkill, so the blast stands still while its explosion shows.
void BigKiblast::StrikeEnding(const BaseSkill& crashedInto) {
  Trace("destroyed", crashedInto.KindName());
  ShowExplosion(true);
  // The pool's delayed return runs on game time, so a paused battle does not hold it up.
  ReturnToPoolAfter(kCrashShowTime);
}

void BigKiblast::ShowExplosion(bool show) {
  if (engine::GameObject* look = COLLISION_OBJ.Get()) look->SetActive(show);
}
