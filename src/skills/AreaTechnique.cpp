/*
 * Flies a skill object forward each frame, tests its box against fighters and other skills, and
 * returns it to the pool when its life time runs out or a clash has stopped it. _Update drives the
 * flight and calls HitTest, which passes skills to Clash and fighters to the kind's StrikeFighter.
 * Once endSkill is set, _Update does nothing more, so the code that sets it must also arrange the
 * return to the pool. InitSkill has to run at each launch, because a pooled instance still holds
 * the counters and speed of its last flight.
 */
#include "skills/AreaTechnique.h"

#include <algorithm>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/NestedScratch.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Shapes2D.h"
#include "engine/tween/Tween.h"
#include "fighters/BaseCharacter.h"

namespace {

constexpr float kClashEndDelay = 1.0f;

// Shared by every area technique: one list per nesting level (a strike may set off another
// test) instead of one per pooled instance.
engine::NestedScratch<engine::BoxCollider2D*> touchedLists;

// The middle of the overlap of the two boxes' bounds: where a strike lands.
engine::Vector3 ContactPoint(const engine::OrientedBox2D& box, const engine::BoxCollider2D& other) {
  // The larger minimum and the smaller maximum enclose the overlap: x ranges 0..10 and 6..20 meet
  // in 6..10, so the contact x is 8. Bounds ignore rotation, so for a turned box the point may lie
  // slightly outside its real shape.
  const engine::Bounds2D a = box.Bounds();
  const engine::Bounds2D b = other.bounds();
  const engine::Vector2 low = glm::max(a.min, b.min);
  const engine::Vector2 high = glm::min(a.max, b.max);
  const engine::Vector2 middle = (low + high) * 0.5f;
  return {middle.x, middle.y, 0};
}

}  // namespace

void AreaTechnique::InitSkill(BaseCharacter* owner_, bool isActive_) {
  // A reused instance must not carry on the tweens of its last flight.
  engine::Tween::Kill(transform());
  BaseSkill::InitSkill(owner_, isActive_);
  if (animator_.Get() == nullptr)
    animator_ = engine::Ref<engine::Animator>(GetComponentInChildren<engine::Animator>());
  // A pause may have left this pooled animator at speed 0, so each launch sets it running again.
  if (engine::Animator* animator = animator_.Get()) animator->speed = 1;
  if (boxCollider2D.Get() == nullptr) boxCollider2D = engine::Ref<engine::BoxCollider2D>(OwnCollider());
  // Must follow the base launch: OwnerHit looks in m_Owner, which that call has just set. Without
  // an owner both hits are null.
  hitNormal = OwnerHit(HitDataIndexName::SPECIAL_SKILL_NORMAL);
  hitEnd = OwnerHit(HitDataIndexName::SPECIAL_SKILL_END);
  // Zero places the last strike at the start of the game clock, so the first strike is not held
  // back once the clock has passed the required spacing.
  lastHitTime = 0;
  hitTime = 0;
  runTime = 0;
  currentSpeed = moveSpeed;
}

void AreaTechnique::OnPauseGame(bool isPause) {
  BaseSkill::OnPauseGame(isPause);
  if (engine::Animator* animator = animator_.Get()) animator->speed = isPause ? 0.0f : 1.0f;
}

void AreaTechnique::OnDespawned(engine::SpawnPool& pool) {
  // A scale tween still running would go on resizing the transform after the pool has taken it
  // back.
  engine::Tween::Kill(transform());
  BaseSkill::OnDespawned(pool);
}

void AreaTechnique::_Update() {
  if (endSkill) return;
  if (!m_ActiveSkill) {
    WaitForRelease();
    return;
  }
  const float dt = engine::Time::deltaTime();
  transform()->SetPosition(transform()->position() + MoveDirection() * (currentSpeed * dt));
  if (ChecksHits()) HitTest();
  // A strike or clash inside HitTest may have ended the skill. Going on to the life time check
  // could return it at once and cut short the delay that follows a clash.
  if (endSkill) return;
  runTime += dt;
  if (runTime > lifeTime) {
    endSkill = true;
    ReturnToPool();
  }
}

void AreaTechnique::HitTest() {
  const engine::BoxCollider2D* box = boxCollider2D.Get();
  if (box == nullptr) return;
  const engine::Vector3 position = transform()->position();
  const engine::OrientedBox2D area{{position.x, position.y}, box->size(), transform()->eulerZ()};
  auto lease = touchedLists.Borrow();
  std::vector<engine::BoxCollider2D*>& touched = lease.list();
  engine::Physics2D::OverlapBoxAll(area.center, area.size, area.angleDeg, touched, targetMask);
  for (engine::BoxCollider2D* collider : touched) {
    // targetMask includes this object's own layer, so the query can report its own collider.
    if (collider->gameObject() == gameObject()) continue;
    if (BaseSkill* other = SkillOf(collider)) {
      // A clash that stops this skill ends the test at once, and fighters later in the list are
      // not struck.
      if (Clash(*other)) return;
      continue;
    }
    if (BaseCharacter* fighter = FighterOf(collider)) {
      StrikeFighter(fighter, ContactPoint(area, *collider));
      // Asked again after each strike, because StrikeFighter can finish the skill or change
      // whether it still tests for hits.
      if (endSkill || !ChecksHits()) return;
    }
  }
}

bool AreaTechnique::Clash(BaseSkill& other) {
  const bool sameTeam = other.GetTeam() == GetTeam();
  switch (other.skillType) {
    case KI_MOVE_TYPE::KI_BLAST:
      if (!sameTeam) {
        Trace("destroyed", other.KindName());
        other.GetDestroy();
      }
      return false;
    case KI_MOVE_TYPE::KI_BALL:
      if (sameTeam && !StoppedByOwnTeamBall()) return false;
      // Set before the other skill is told, so this one already counts as ended while
      // SpecialHitSpecial runs.
      endSkill = true;
      Trace("destroyed", other.KindName());
      other.SpecialHitSpecial();
      break;
    case KI_MOVE_TYPE::KI_BEAM:
      endSkill = true;
      Trace("destroyed", other.KindName());
      other.SpecialHitBeam();
      break;
  }
  // Both stopping cases arrive here with endSkill set, so the life time check no longer runs and
  // this coroutine has to finish the skill.
  StartCoroutine(EndAfterClashDelay());
  return true;
}

engine::Coroutine AreaTechnique::EndAfterClashDelay() {
  co_await engine::WaitForSeconds(kClashEndDelay);
  EndAfterClash();
}

void AreaTechnique::GrowTowardOpponent(float from, float to, float seconds) {
  transform()->SetLocalScale({from, from, 1});
  ScaleTo(to, seconds, engine::Ease::InOutQuint);
  // Without an opponent, OpponentPosition gives the skill's own position; the difference is then
  // zero and the facing stays as it was.
  SetFacingDirection(OpponentPosition() - transform()->position());
}

engine::Tweener& AreaTechnique::ScaleTo(float scale, float seconds, engine::Ease ease) {
  // Only the latest scale tween runs: a swell must not be overwritten by the growth before it.
  engine::Tween::Kill(transform());
  return engine::Tween::DOScale(transform(), engine::Vector3(scale, scale, 1), seconds).SetEase(ease);
}

bool AreaTechnique::SpacedFromLastStrike(float seconds) const {
  // The comparison is strict: after a strike at 10.0 with a spacing of 0.5, the next is allowed
  // only later than 10.5.
  return engine::Time::timeAsDouble() - lastHitTime > seconds;
}

void AreaTechnique::CountStrike(float speed) {
  currentSpeed = speed;
  ++hitTime;
  lastHitTime = engine::Time::timeAsDouble();
}

void AreaTechnique::SpawnHitFx(const HitData* hit, const engine::Vector3& position) {
  if (hit != nullptr) SpawnEffect(hit->hitFx, position);
}

engine::Vector3 AreaTechnique::ToFighter(const BaseCharacter* fighter) const {
  return fighter->transform()->position() - transform()->position();
}
