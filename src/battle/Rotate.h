#pragma once
// Spins its object about the vertical axis at 100 degrees per second (a turning coin in our
// flat view: good for rings and discs).

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class Rotate : public engine::Behaviour {
 public:
  static constexpr float kDegreesPerSecond = 100;

  engine::Vector3 angle{0, 0, 0};  // the rotation set each frame, Euler degrees

 protected:
  void Awake() override;
  void Update() override;
};
