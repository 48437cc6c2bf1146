/*
 * Deals spaced strikes while hitTime is below kFirstStrikes and turns the next contact into an
 * explosion, whose last strike comes from the completion callback of the scale tween and not from
 * the contact itself.
 */
#include "skills/ExplodingTechnique.h"

#include "audio/SoundIndex.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "fighters/BaseCharacter.h"

namespace {
constexpr int kFirstStrikes = 4;
constexpr float kStrikeSpacing = 0.15f;
constexpr float kSpeedWhileStriking = 100;
}  // namespace

void ExplodingTechnique::StrikeFighter(BaseCharacter* fighter, const engine::Vector3& contact) {
  // Checked before the spacing test, so the explosion does not have to wait out kStrikeSpacing
  // after the strike before it.
  if (hitTime >= kFirstStrikes) {
    Explode(fighter, contact);
    return;
  }
  if (!SpacedFromLastStrike(kStrikeSpacing)) return;
  CountStrike(kSpeedWhileStriking);
  Strike(fighter, hitNormal, contact, StrikeDirection(ToFighter(fighter)));
  SpawnHitFx(hitNormal, contact);
}

void ExplodingTechnique::Explode(BaseCharacter* fighter, const engine::Vector3& contact) {
  endSkill = true;
  Trace("exploded");
  // Kept here rather than in the callback, whose captures would not fit std::function's inline
  // storage; ScaleTo kills any earlier swell, so only one is ever waiting for them.
  explodeVictim_ = engine::Ref<BaseCharacter>(fighter);
  explodeContact_ = contact;
  ScaleTo(explosionScale, explosionScaleTime, engine::Ease::InOutQuart).OnComplete([this] {
    // Local copies keep the victim and the contact point fixed for the rest of the callback,
    // whatever the calls below do to the fields.
    const engine::Ref<BaseCharacter> victim = explodeVictim_;
    const engine::Vector3 contact = explodeContact_;
    if (BaseCharacter* owner = m_Owner.Get()) owner->PlaySound(SoundIndex::SPECIAL_SKILL_EXPLOSION);
    // The victim may be gone when the swell ends; the blow is then skipped, but the ball still
    // returns to its pool.
    if (BaseCharacter* struck = victim.Get()) Strike(struck, hitEnd, contact, ToFighter(struck));
    ReturnToPool();
  });
}

void ExplodingTechnique::SwellAndReturn() {
  ScaleTo(explosionScale, explosionScaleTime, engine::Ease::InOutQuart).OnComplete([this] {
    ReturnToPool();
  });
}
