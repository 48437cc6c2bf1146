#pragma once
// The after-image trail of a fighter during dashes and pushes. This part holds the trail's
// settings and its on/off switch; drawing the copies comes with the effects work.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

class GhostEffect : public engine::Behaviour {
 public:
  GhostEffect() { SkipFrameCallbacks(); }

  std::string ghostPrefabs;                            // template of one after-image part
  engine::Ref<engine::SpriteRenderer> spriteRenderer;  // the body sprite that is copied
  engine::Color color;
  float alpha = 1;
  bool isActive = false;
  int destroyFrame = 15;  // frames a part lives
  int frameSpawm = 0;     // frames until the next part

  // Starts the trail in `_color` (its alpha is the trail's starting alpha).
  void RunGhostFx(const engine::Color& _color);
  // No new parts; the parts alive run out.
  void StopGhostFx() { isActive = false; }
  // Drawing order of the copied body sprite (struck fighters are drawn behind).
  void SetSprSortingOrder(int order);
};
