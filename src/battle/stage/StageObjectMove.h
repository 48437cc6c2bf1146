#pragma once
// A stage prop drifting sideways (clouds, birds, rocks): moves at `moveSpeed` until it passes
// `endPosition`, then jumps back to `startPosition`. `moveDirection` LEFT or RIGHT; anything else
// keeps it still. Local x; runs whether the battle is paused or not.

#include "data/SharedTypes.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class StageObjectMove : public engine::Behaviour {
 public:
  Direction moveDirection = Direction::LEFT;
  float moveSpeed = 0.5f;  // world units per second
  float startPosition = 0;
  float endPosition = 0;
  engine::Ref<engine::Transform> _trans;

 protected:
  void Awake() override;
  void Update() override;
};
