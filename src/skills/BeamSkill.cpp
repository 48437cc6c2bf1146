#include "skills/BeamSkill.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "fighters/BaseCharacter.h"
#include "fighters/HitboxArea.h"
#include "fighters/StateParam.h"

namespace {
// The line a beam must be aimed along to struggle: this long, ahead of the muzzle.
constexpr float kAimLength = 2000;
constexpr float kSquashScaleY = 0.1f;
constexpr float kSquashTime = 0.1f;
constexpr float kHitFxSetBack = 10;
// Room for every collider a beam's box may cross in a busy frame, so the hit test never grows it.
constexpr std::size_t kScratchColliders = 64;

engine::Vector3 Flat(const engine::Vector2& p) {
  return {p.x, p.y, 0};
}
}  // namespace

BeamSkill::BeamSkill() {
  skillType = KI_MOVE_TYPE::KI_BEAM;
  // Made with the pooled instance, so its first launch in a fight takes no heap.
  hits_.reserve(kScratchColliders);
  aimHits_.reserve(kScratchColliders);
}

void BeamSkill::InitSkill(BaseCharacter* owner_, bool isActive_) {
  BaseSkill::InitSkill(owner_, isActive_);
  StopPowerSequence();
  StopAllCoroutines();
  engine::Tween::Kill(transform());
  hitData = OwnerHit(HitDataIndexName::ULTIMATE_MOVE_0);
  hitNormal = OwnerHit(HitDataIndexName::ULTIMATE_MOVE_1);
  if (!measured_) {
    ReadSpriteWidths();
    boxCollider2D = OwnCollider();
    restScaleY_ = transform()->localScale().y;
    measured_ = true;
  }
  lastHitTime = 0;
  hitTime = 0;
  isStartedPowerFight = false;
  isEndPowerFight = false;
  isWinPowerFight = false;
  isHittingKiBeam = false;
  opUltimateSkill = nullptr;
  skillPower = 0;
  currentSpeed = moveSpeed;
  ResetForLaunch();
  moveDirection = transform()->localScale().x > 0 ? 1.0f : -1.0f;
  Draw();
}

void BeamSkill::GetDestroy() {
  endSkill = true;
  ReturnToPool();
}

void BeamSkill::OnDespawned(engine::SpawnPool& pool) {
  // A squash still running would tell the owner's next state that this launch finished.
  engine::Tween::Kill(transform());
  engine::Vector3 scale = transform()->localScale();
  scale.y = restScaleY_;
  transform()->SetLocalScale(scale);
  StopPowerSequence();
  BaseSkill::OnDespawned(pool);
}

engine::Vector3 BeamSkill::GetBeamEndPoint() {
  return endPoint->transform()->position();
}

void BeamSkill::OnPauseGame(bool isPause) {
  if (auto* animator = gameObject()->GetComponentInChildren<engine::Animator>(true))
    animator->speed = isPause ? 0.0f : 1.0f;
  BaseSkill::OnPauseGame(isPause);
}

engine::Vector3 BeamSkill::StartPosition() const {
  return startPoint->transform()->position();
}

engine::Vector3 BeamSkill::Aim() const {
  const engine::Vector3 right = startPoint->transform()->right();
  return engine::Vector3(right.x, right.y, 0) * moveDirection;
}

float BeamSkill::AimAngle() const {
  return startPoint->transform()->eulerZ();
}

float BeamSkill::SpriteWidth(engine::SpriteRenderer* piece) {
  if (piece == nullptr) return 0;
  // Content may name a sprite that is baked after the template loaded.
  if (piece->sprite == nullptr && !piece->pendingSpriteName.empty()) {
    piece->sprite = engine::SpriteLibrary::I().Find(piece->pendingSpriteName);
    if (piece->sprite != nullptr) piece->pendingSpriteName.clear();
  }
  return piece->sprite != nullptr ? piece->sprite->WorldSize().x : 0.0f;
}

void BeamSkill::Draw() {
  const float d = currentDistance;
  endPoint->transform()->SetPosition(StartPosition() + Aim() * d);
  if (engine::BoxCollider2D* box = boxCollider2D.Get()) {
    box->SetSize({d, box->size().y});
    box->SetOffset({d * 0.5f, 0});
  }
  engine::Transform* body = midPoint->transform();
  engine::Vector3 scale = body->localScale();
  scale.x = midSprWidth > 0 ? BodyLength(d) / midSprWidth : 0.0f;
  body->SetLocalScale(scale);
}

void BeamSkill::_Update() {
  if (endSkill) return;
  if (isStartedPowerFight && !isEndPowerFight && OpponentLeftStruggle()) ClaimAbandonedStruggle();
  if (IsFrozen()) return;
  if (isEndPowerFight) {
    if (isWinPowerFight) {
      currentSpeed = isHittingKiBeam ? kPushSpeed : moveSpeed + kPushSpeed;
    } else {
      currentSpeed = -kPushSpeed;
    }
  }
  currentDistance += currentSpeed * engine::Time::deltaTime();
  Draw();
  // Repeated each frame until the owner's state acts on it and leaves.
  if (currentDistance < RetreatLimit()) SendToOwnerState(true, true, true);
  HitTest();
}

engine::OrientedBox2D BeamSkill::BeamBox() const {
  const engine::Vector2 start{StartPosition()};
  const engine::Vector2 tip{endPoint->transform()->position()};
  return {(start + tip) * 0.5f, {glm::distance(start, tip), height}, AimAngle()};
}

void BeamSkill::HitTest() {
  const engine::OrientedBox2D box = BeamBox();
  engine::Physics2D::OverlapBoxAll(box.center, box.size, box.angleDeg, hits_, targetMask);
  const engine::BoxCollider2D* own = boxCollider2D.Get();

  // Skills first, fighters after, so that what is struck does not depend on the order the query
  // lists colliders in.
  isHittingKiBeam = false;
  for (engine::BoxCollider2D* collider : hits_) {
    BaseSkill* skill = collider != own ? SkillOf(collider) : nullptr;
    if (skill == nullptr) continue;
    if (skill->skillType == KI_MOVE_TYPE::KI_BLAST) {
      skill->GetDestroy();
    } else if (skill->skillType == KI_MOVE_TYPE::KI_BEAM) {
      isHittingKiBeam = true;
      // Without the battle's power bar no struggle can be decided: the beams pass each other, as
      // beams do when one of them is not aimed at a fighter.
      if (!isStartedPowerFight && PowerBar() != nullptr && skill->CanHitOppenent() && CanHitOppenent()) {
        LockInStruggle(skill);
        MeetBeam(skill);
        return;
      }
    }
  }
  if (BeamsShieldFighters() && isHittingKiBeam) return;
  const engine::Bounds2D reach = box.Bounds();
  for (engine::BoxCollider2D* collider : hits_) {
    if (collider == own || SkillOf(collider) != nullptr) continue;
    BaseCharacter* victim = FighterOf(collider);
    if (victim == nullptr) continue;
    // Where the beam's box and the struck box overlap.
    const engine::Bounds2D body = collider->bounds();
    const engine::Vector3 contact =
        Flat((glm::max(reach.min, body.min) + glm::min(reach.max, body.max)) * 0.5f);
    if (StrikeFighter(victim, contact) || endSkill) return;
  }
}

bool BeamSkill::StrikeFighter(BaseCharacter* victim, const engine::Vector3& contact) {
  const engine::Vector3 aim = Aim();
  const double now = engine::Time::timeAsDouble();

  if (hitTime < kNormalStrikes && now - lastHitTime > kStrikeSpacing) {
    ++hitTime;
    lastHitTime = now;
    Strike(victim, hitNormal, contact, aim);
    if (hitNormal != nullptr)
      SpawnEffect(hitNormal->hitFx, victim->transform()->position() - aim * kHitFxSetBack);
    return false;
  }
  if (hitTime >= kNormalStrikes && now - lastHitTime > FinalBlowWait()) {
    Strike(victim, hitData, contact, aim);
    if (endSkill) return true;  // the blow ended the fight and the owner's state with it
    if (hitData != nullptr) SpawnEffect(hitData->hitFx, contact);
    EndBeam();
    return true;
  }
  return false;
}

bool BeamSkill::CanHitOppenent() {
  const engine::Vector2 center = engine::Vector2(StartPosition() + Aim() * (kAimLength * 0.5f));
  engine::Physics2D::OverlapBoxAll(center, {kAimLength, height}, AimAngle(), aimHits_, targetMask);
  const engine::BoxCollider2D* own = boxCollider2D.Get();
  return std::any_of(aimHits_.begin(), aimHits_.end(), [own](const engine::BoxCollider2D* collider) {
    const engine::GameObject* object = collider->gameObject();
    return collider != own && !object->CompareTag(KI_MOVE_TAG) &&
           object->GetComponent<HitboxArea>() != nullptr;
  });
}

void BeamSkill::EndBeam() {
  endSkill = true;
  SquashThenFinish();
}

void BeamSkill::SquashThenFinish() {
  engine::Tween::DOScaleY(transform(), kSquashScaleY, kSquashTime).OnComplete([this] {
    Trace("finished");
    SendToOwnerState(true, false, false);
  });
}

void BeamSkill::SendToOwnerState(bool isEndSkill, bool isHitSuperSkill, bool isLosehitFight) {
  BaseCharacter* owner = m_Owner.Get();
  if (owner == nullptr || owner->currentState == nullptr) return;
  owner->currentState->RefreshState(
      MakeStateParam<UltimateSkillStateParam>(isEndSkill, isHitSuperSkill, isLosehitFight));
}
