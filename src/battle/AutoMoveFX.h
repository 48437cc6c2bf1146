#pragma once
// Drifts its object: each frame the position moves by moveDirection × speed × frame time (world
// units per second along the direction).

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class AutoMoveFX : public engine::Behaviour {
 public:
  engine::Vector3 moveDirection{0, 1, 0};
  float speed = 0;
  engine::Ref<engine::Transform> m_trans;

 protected:
  void Awake() override;
  void Update() override;
};
