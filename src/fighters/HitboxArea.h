#pragma once
// Marks a fighter's body collider: skills that touch a collider ask it which fighter they struck.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class BaseCharacter;

class HitboxArea : public engine::Behaviour {
 public:
  HitboxArea() { SkipFrameCallbacks(); }

  // The fighter among the object's parents (the object itself included), found when the object
  // is created; null when the collider belongs to no fighter.
  engine::Ref<BaseCharacter> parent;

 protected:
  void Awake() override;
};
