#pragma once
// An attack box of a fighter: a child object of the fighter template that the attack clips switch
// on for the frames in which the blow can land. While on, each frame it looks for the opponent's
// body inside its box and reports the first contact to its fighter (HitOpponent). One activation
// lands at most once: the clip must switch the box off and on again for a further blow. The box
// is not pausable: it goes on checking while its fighter is paused.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/LayerMask.h"

namespace engine {
class BoxCollider2D;
}
class BaseCharacter;

class CheckAtkCollider : public engine::Behaviour {
 public:
  // The fighter among the object's parents (found when the object is created).
  engine::Ref<BaseCharacter> parent;
  // The box collider on the same object; the cast covers its world box.
  engine::Ref<engine::BoxCollider2D> boxCollider;
  // Layers the box can hit. Left empty in the template, it takes the fighter's opMask when the
  // object is created, so one puppet serves both teams.
  engine::LayerMaskBits opMask = 0;
  engine::Ref<engine::Transform> _trans;
  // This activation has already landed.
  bool isChecked = false;

  // Looks for a contact once (nothing when this activation has landed, the fighter is dead, or
  // the box has no collider; a paused fighter's box still looks); on a contact calls HitOpponent
  // with the contact point (z 0) and marks the activation as landed.
  void CheckHit();

 protected:
  void Awake() override;
  // A new activation.
  void OnEnable() override;
  void Update() override;

 private:
  bool warnedNoBox_ = false;
};
