#pragma once
// A homing ghost: placed at launch, it plays its "active" animation on release, aims at the
// opponent once more 0.2 s later and then flies like a ki blast, accelerating, striking once.

#include "engine/animation/Animator.h"
#include "engine/coroutine/Coroutine.h"
#include "skills/BaseSkill.h"

class KiGhostSpecial : public BaseSkill {
 public:
  static constexpr int ACTIVE_ANIM = engine::Animator::StringToHash("active");

  // Its animator (found on the object or its children when the template names none).
  engine::Ref<engine::Animator> anim;
  float moveSpeed = 500;
  float acc = 10;
  float lifeTime = 5;
  float runTime = 0;
  float currentSpd = 500;
  engine::Vector3 moveDirection{1, 0, 0};
  // It has touched something.
  bool m_IsCollider = false;
  const HitData* m_HitData = nullptr;

  void InitSkill(BaseCharacter* owner_, bool isActive_) override;
  // Releases it whatever the argument.
  void OnActiveSkill(bool isActive_) override;
  void GetDestroy() override;
  std::string_view KindName() const override { return "KiGhostSpecial"; }

 protected:
  void _Update() override;

 private:
  void Aim();
  void HitTest(float distance);
  engine::Coroutine ReleaseAfterReaim();

  bool returning_ = false;
};
