#pragma once
// A vertically scrolling list: `content` moves up and down inside `viewport` (this object when
// unset), dragged by a pointer or turned by the mouse wheel, never past its ends. The viewport
// clips what it shows and what pointers can hit. After a drag the list keeps gliding (inertia).
//
// content should be a child of the viewport; its height usually comes from a layout group with
// fitContentHeight.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class RectTransform;

class ScrollRect : public Behaviour, public IDragHandler, public IScrollHandler {
 public:
  float scrollSensitivity = 40.0f;  // canvas units per wheel notch
  bool inertia = true;
  float decelerationRate = 0.135f;  // fraction of the glide speed left after one second

  RectTransform* content() const { return content_.Get(); }
  void SetContent(RectTransform* content) { content_ = content; }
  RectTransform* viewport() const;
  // Also turns on clipping of the viewport's children.
  void SetViewport(RectTransform* viewport);

  // 1 = showing the top of the content, 0 = the bottom. 1 when everything fits.
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float value);
  // How far the content can move: its height minus the viewport's, at least 0 (canvas units).
  float scrollRange() const;
  // Moves the content up by `canvasUnits` (down when negative), clamped to its ends.
  void ScrollBy(float canvasUnits);
  // Glide speed in canvas units per second (+ = content moving up).
  float velocity() const { return velocity_; }
  void StopMovement() { velocity_ = 0; }
  bool dragging() const { return dragging_; }

  void OnBeginDrag(PointerEventData& event) override;
  void OnDrag(PointerEventData& event) override;
  void OnEndDrag(PointerEventData& event) override;
  void OnScroll(PointerEventData& event) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  friend struct UIComponentLoaders;
  // Distance the content's top sits above the viewport's top.
  float Overflow() const;
  void Clamp();

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  float velocity_ = 0;
  bool dragging_ = false;
};

}  // namespace engine
