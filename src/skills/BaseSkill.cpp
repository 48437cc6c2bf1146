/*
 * Carries a pooled skill from launch to return and supplies the lookups, strikes, effects and
 * traces its kinds need in between. InitSkill stores the owner first; team, hit data, opponent,
 * effects and trace names are then read through that reference, each with a fallback when it is
 * empty. Kinds identify what they touched with SkillOf and FighterOf, pass hits on through Strike
 * and leave through ReturnToPool. OnDespawned closes the launch that InitSkill opened.
 */
#include "skills/BaseSkill.h"

#include <cmath>

#include "data/GameConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/pool/PoolManager.h"
#include "fighters/BaseCharacter.h"
#include "fighters/BattleTrace.h"
#include "fighters/EnumNames.h"
#include "fighters/HitboxArea.h"
#include "fighters/kit/FighterEffectSpam.h"

void BaseSkill::InitSkill(BaseCharacter* owner_, bool isActive_) {
  m_Owner = engine::Ref<BaseCharacter>(owner_);
  // Layer 3 with an opMask of 32 gives 8 | 32 = 40. The layer must lie in 0 to 31 for the shift to
  // be defined; without an owner only the skill's own layer is searched.
  targetMask =
      (1u << static_cast<unsigned>(gameObject()->layer())) | (owner_ != nullptr ? owner_->opMask : 0u);
  canBePause = true;
  _isPause = false;
  endSkill = false;
  m_ActiveSkill = isActive_;
  launched_ = true;
  if (owner_ != nullptr && owner_->levelPowerInfo != nullptr) {
    for (const std::string& part : tintParts) {
      // A name with no matching child is passed over, and the other parts still get their colour.
      if (engine::Transform* piece = transform()->Find(part))
        FighterEffectSpam::TintEffect(piece, owner_->levelPowerInfo->kiColor);
    }
  }
  Trace(isActive_ ? "launched" : "placed");
}

void BaseSkill::OnActiveSkill(bool isActive_) {
  m_ActiveSkill = isActive_;
  if (isActive_) Trace("released");
}

const BaseCharacter* BaseSkill::SkillOwner() const {
  return m_Owner.Get();
}

void BaseSkill::DestroyedBy(const BaseSkill& other) {
  // Traced before GetDestroy, which may return the instance to the pool and write its "returned"
  // record; this order keeps the cause ahead of the result.
  Trace("destroyed", other.KindName());
  GetDestroy();
}

TEAM BaseSkill::GetTeam() const {
  const BaseCharacter* owner = m_Owner.Get();
  // A skill without an owner counts as BLUE, so team comparisons treat it as an ally of BLUE
  // skills.
  return owner != nullptr ? owner->team : TEAM::BLUE;
}

BaseSkill* BaseSkill::SkillOf(const engine::BoxCollider2D* collider) {
  if (collider == nullptr || !collider->gameObject()->CompareTag(KI_MOVE_TAG)) return nullptr;
  return collider->gameObject()->GetComponent<BaseSkill>();
}

BaseCharacter* BaseSkill::FighterOf(const engine::BoxCollider2D* collider) {
  if (collider == nullptr) return nullptr;
  const HitboxArea* area = collider->gameObject()->GetComponent<HitboxArea>();
  // Null covers both a collider that is no hit box and a hit box whose parent reference is empty.
  return area != nullptr ? area->parent.Get() : nullptr;
}

void BaseSkill::OnDespawned(engine::SpawnPool& /*pool*/) {
  // launched_ limits this to one "returned" record per launch; an instance that was never launched
  // writes none.
  if (launched_) Trace("returned");
  launched_ = false;
  // Keeps the idle instance from moving or hitting until InitSkill clears the flag again.
  endSkill = true;
  m_ActiveSkill = false;
}

engine::Vector3 BaseSkill::FacingDirection() const {
  const engine::Vector3 right = transform()->right();
  return {right.x, right.y, 0};
}

void BaseSkill::SetFacingDirection(const engine::Vector3& direction) {
  // A zero vector has no angle; atan2 would yield 0 and swing the skill round to face right.
  if (direction.x == 0 && direction.y == 0) return;
  // The factor is 180 / pi, from radians to degrees: (0, 1) gives 90 and (-1, 0) gives 180.
  const float degrees = std::atan2(direction.y, direction.x) * 57.29577951308232f;
  transform()->SetEulerZ(degrees);
}

engine::Vector3 BaseSkill::OpponentPosition() const {
  const BaseCharacter* owner = m_Owner.Get();
  const BaseCharacter* op = owner != nullptr ? owner->opponent.Get() : nullptr;
  return op != nullptr ? op->transform()->position() : transform()->position();
}

engine::BoxCollider2D* BaseSkill::OwnCollider() const {
  return gameObject()->GetComponent<engine::BoxCollider2D>();
}

void BaseSkill::Strike(BaseCharacter* victim, const HitData* hit, const engine::Vector3& hitPosition,
                       const engine::Vector3& atkDirection) {
  if (victim == nullptr) return;
  // Written before OnGetHit, so the record precedes whatever the hit sets off.
  Trace("struck", victim->gameObject()->name(), hit);
  victim->OnGetHit(hit, hitPosition, atkDirection);
}

engine::Transform* BaseSkill::SpawnEffect(const std::string& prefab, const engine::Vector3& position,
                                          const engine::Vector3* direction) {
  BaseCharacter* owner = m_Owner.Get();
  FighterEffectSpam* spawner = owner != nullptr ? owner->effectSpam.Get() : nullptr;
  if (spawner == nullptr || prefab.empty()) return nullptr;
  engine::Transform* fx = spawner->SpawnPrefab(prefab);
  if (fx == nullptr) return nullptr;
  fx->SetPosition(position);
  // With no direction, or a zero one, the effect keeps the rotation it was spawned with.
  if (direction != nullptr && (direction->x != 0 || direction->y != 0)) {
    const float degrees = std::atan2(direction->y, direction->x) * 57.29577951308232f;
    fx->SetEulerZ(degrees);
  }
  return fx;
}

engine::SpawnPool* BaseSkill::Pool() const {
  return engine::PoolManager::Pools().Get(GameConfig::EFFECT_POOL_NAME);
}

void BaseSkill::ReturnToPool() {
  engine::SpawnPool* pool = Pool();
  // Once the instance is back, IsSpawned is false and a second call does nothing.
  if (pool != nullptr && pool->IsSpawned(transform())) pool->Despawn(transform());
}

void BaseSkill::ReturnToPoolAfter(float seconds) {
  engine::SpawnPool* pool = Pool();
  // The check is made now, not when the delay ends, so an instance already returned is not
  // scheduled.
  if (pool != nullptr && pool->IsSpawned(transform())) pool->Despawn(transform(), seconds);
}

const HitData* BaseSkill::OwnerHit(HitDataIndexName index) const {
  const BaseCharacter* owner = m_Owner.Get();
  return owner != nullptr ? owner->GetHitData(index) : nullptr;
}

void BaseSkill::Trace(std::string_view what, std::string_view other, const HitData* hit) const {
  // Leaves before any record is built, so disabled tracing costs just this test.
  if (!BattleTrace::Enabled()) return;
  const BaseCharacter* owner = m_Owner.Get();
  engine::Json record = BattleTrace::Record(
      "skill", owner != nullptr ? std::string_view(owner->gameObject()->name()) : std::string_view());
  record["skill"] = KindName();
  record["what"] = what;
  if (!other.empty()) record["other"] = other;
  if (hit != nullptr) record["indexName"] = EnumName(hit->index);
  BattleTrace::Emit(record);
}
