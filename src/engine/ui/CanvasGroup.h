#pragma once
// Settings for a widget and everything below it: an alpha that multiplies through the children,
// whether its buttons can be used, and whether it catches pointers at all.
//
// alpha only affects drawing (alpha 0 skips drawing the subtree); blocksRaycasts = false lets
// pointers through to whatever is underneath; interactable = false makes the buttons below
// ignore presses while still catching them.

#include "engine/core/Behaviour.h"

namespace engine {

class RectTransform;

class CanvasGroup : public Behaviour {
 public:
  CanvasGroup() { SkipFrameCallbacks(); }

  float alpha = 1.0f;  // 0..1, multiplied with the groups above
  bool interactable = true;
  bool blocksRaycasts = true;

  // False when this group or a live group above it turns interaction off.
  static bool AllowsInteraction(const GameObject* object);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  RectTransform* rect_ = nullptr;
};

}  // namespace engine
