#pragma once
// An endlessly scrolling stage layer: the picture slides across its sprite at `speed` picture
// widths per second of game time and wraps around. Runs whether the battle is paused or not.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

class Parallax : public engine::Behaviour {
 public:
  float speed = 0.5f;
  engine::Vector2 offset{0, 0};
  engine::Ref<engine::SpriteRenderer> renderer;  // this object's sprite when not set

 protected:
  void Awake() override;
  void Update() override;
};
