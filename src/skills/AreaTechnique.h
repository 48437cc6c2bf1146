#pragma once
// Base of the area techniques (BigBang, EnergyBall, DragonPunch, KengZang): big, slow skill objects
// that test their whole box against the world each frame and strike a fighter several times.
// This base owns the flight, the box test, the clashes with other skills and the life time; the
// kinds add their launch scale, their strike rules and their ending.

#include "engine/coroutine/Coroutine.h"
#include "engine/tween/Ease.h"
#include "skills/BaseSkill.h"

namespace engine {
class Animator;
class Tweener;
}  // namespace engine

class AreaTechnique : public BaseSkill {
 public:
  // The box whose size the hit test uses (the collider on the object when the template names none).
  engine::Ref<engine::BoxCollider2D> boxCollider2D;
  float moveSpeed = 1;
  float lifeTime = 5;
  float runTime = 0;
  float currentSpeed = 0;
  const HitData* hitNormal = nullptr;
  const HitData* hitEnd = nullptr;
  double lastHitTime = 0;  // game seconds; double, so the spacing does not depend on how long the run is
  int hitTime = 0;

  // Base launch: hit data of the owner, strike count, speed and flight time reset.
  void InitSkill(BaseCharacter* owner_, bool isActive_) override;
  // Also freezes the animation while paused.
  void OnPauseGame(bool isPause) override;

 protected:
  void _Update() override;
  void OnDespawned(engine::SpawnPool& pool) override;

  virtual engine::Vector3 MoveDirection() const { return FacingDirection(); }
  // Whether this frame's hit test runs.
  virtual bool ChecksHits() const { return true; }
  // A frame spent waiting to be released.
  virtual void WaitForRelease() {}
  // Whether a ki ball of the own team stops it.
  virtual bool StoppedByOwnTeamBall() const { return true; }
  // `fighter` is inside the box; `contact` is the middle of where the two boxes meet (z 0).
  virtual void StrikeFighter(BaseCharacter* fighter, const engine::Vector3& contact) = 0;
  // Runs 1 s after a clash stopped it.
  virtual void EndAfterClash() { ReturnToPool(); }

  // Scale (from, from, 1) now, eased to (to, to, 1), and the facing direction turned to the opponent.
  void GrowTowardOpponent(float from, float to, float seconds);
  // Eases the scale to (scale, scale, 1), ending any scale tween still running.
  engine::Tweener& ScaleTo(float scale, float seconds, engine::Ease ease);
  // More than `seconds` of game time since the last strike.
  bool SpacedFromLastStrike(float seconds) const;
  // Books one more strike and slows to `speed`.
  void CountStrike(float speed);
  void SpawnHitFx(const HitData* hit, const engine::Vector3& position);
  engine::Vector3 ToFighter(const BaseCharacter* fighter) const;

 private:
  void HitTest();
  // True when the other skill stops this one.
  bool Clash(BaseSkill& other);
  engine::Coroutine EndAfterClashDelay();

  engine::Ref<engine::Animator> animator_;
};
