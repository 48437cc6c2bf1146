#pragma once
// The on-screen movement stick: a base circle (this widget) and a knob. The finger that goes down
// on it controls it until lifted — other fingers are free for the buttons. The knob follows the
// finger, clamped to `radius`; the output is the knob offset / radius (length ≤ 1, y up), zero
// inside the dead zone and rescaled to 0..1 past it. Written into a WidgetSource every time it
// changes (leave that source's own dead zone at 0).

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class RectTransform;
class WidgetSource;

class VirtualStick : public Behaviour,
                     public IPointerDownHandler,
                     public IPointerMoveHandler,
                     public IPointerUpHandler {
 public:
  VirtualStick() { SkipFrameCallbacks(); }

  // Moved to the finger; anchor it at the stick's centre. Optional.
  Ref<RectTransform> knob;
  // Knob travel in canvas units; 0 = half the smaller side of this widget.
  float radius = 0.0f;
  // Fraction of the radius (0..0.99) that still reads as centred.
  float deadZone = 0.15f;
  // Not owned; null = UISystem::widgetSource(). Must outlive the stick, or be cleared first.
  WidgetSource* source = nullptr;

  // The current output (-1..1 per axis, length ≤ 1).
  Vector2 value() const { return value_; }
  bool held() const { return pointer_ >= 0; }
  int pointerId() const { return pointer_; }
  float EffectiveRadius() const;
  // Lets go: knob back to the centre, output zero.
  void Release();

  void OnPointerDown(PointerEventData& event) override;
  void OnPointerMove(PointerEventData& event) override;
  void OnPointerUp(PointerEventData& event) override;

 protected:
  void OnDisable() override {
    if (held()) Release();
  }

 private:
  void Follow(const PointerEventData& event);
  void Publish(Vector2 knobOffset);

  int pointer_ = -1;
  Vector2 value_{0.0f, 0.0f};
};

}  // namespace engine
