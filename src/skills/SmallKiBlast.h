#pragma once
// What the three small ki blasts share: a straight flight along the facing direction, a ray as
// long as each frame's move that finds the first thing in the way, the clash rule of blast
// against blast, and the hit effect left where the blast ends after touching something.

#include "skills/BaseSkill.h"

class SmallKiBlast : public BaseSkill {
 public:
  // Start speed, world units per second.
  float moveSpeed = 500;
  // Seconds before the blast ends by itself.
  float lifeTime = 5;
  // Seconds flown.
  float runTime = 0;
  float currentSpd = 500;
  engine::Transform* m_Trans = nullptr;
  // The blast has touched something.
  bool m_IsCollider = false;
  const HitData* m_HitData = nullptr;

  // Resets the flight and takes the blast's hit from the owner.
  void InitSkill(BaseCharacter* owner_, bool isActive_) override;
  void GetDestroy() override;

 protected:
  void Awake() override;
  void OnDespawned(engine::SpawnPool& pool) override;

  // The owner's hit this kind deals.
  virtual HitDataIndexName HitIndex() const = 0;
  // The hit effect is turned to the blast's facing.
  virtual bool TurnsHitEffect() const { return false; }

  // One frame of flight: speed up by `acceleration`, test the move, move, count the life time.
  void Fly(float acceleration);

 private:
  void HitTest(const engine::Vector3& move);
};
