/*
 * Scrolls by changing the content's anchored y. Position is judged by Overflow(), the height of
 * the content's top above the viewport's top, which Clamp() keeps between 0 and scrollRange().
 * Drags, the wheel and the glide all move through ScrollBy(), so they share that limit. OnDrag()
 * measures a velocity that Update() spends once the drag has ended.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* ScrollRect::viewport() const {
  if (RectTransform* v = viewport_.Get()) return v;
  return dynamic_cast<RectTransform*>(transform());
}

void ScrollRect::SetViewport(RectTransform* viewport) {
  viewport_ = viewport;
  if (RectTransform* v = this->viewport()) v->SetClipChildren(true);
}

float ScrollRect::scrollRange() const {
  const RectTransform* c = content();
  const RectTransform* v = viewport();
  if (c == nullptr || v == nullptr) return 0;
  return std::max(0.0f, c->rect().height() - v->rect().height());
}

float ScrollRect::Overflow() const {
  const RectTransform* c = content();
  const RectTransform* v = viewport();
  if (c == nullptr || v == nullptr) return 0;
  return c->rect().max.y - v->rect().max.y;
}

float ScrollRect::verticalNormalizedPosition() const {
  const float range = scrollRange();
  if (range <= 0) return 1.0f;
  return std::clamp(1.0f - Overflow() / range, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
  RectTransform* c = content();
  if (c == nullptr) return;
  const float wanted = (1.0f - std::clamp(value, 0.0f, 1.0f)) * scrollRange();
  // Shifts by the difference from the current overflow, so the result does not depend on the
  // content's anchors or pivot. With a range of 300, value 0.25 wants an overflow of 225; from
  // 100, y grows by 125.
  c->SetAnchoredPositionY(c->anchoredPosition().y + (wanted - Overflow()));
}

void ScrollRect::Clamp() {
  RectTransform* c = content();
  if (c == nullptr) return;
  const float overflow = Overflow();
  const float clamped = std::clamp(overflow, 0.0f, scrollRange());
  if (clamped != overflow) {
    c->SetAnchoredPositionY(c->anchoredPosition().y + (clamped - overflow));
    // Hitting an end stops the glide, which would otherwise keep pushing against the limit.
    velocity_ = 0;
  }
}

void ScrollRect::ScrollBy(float canvasUnits) {
  RectTransform* c = content();
  if (c == nullptr || canvasUnits == 0) return;
  c->SetAnchoredPositionY(c->anchoredPosition().y + canvasUnits);
  Clamp();
}

void ScrollRect::OnBeginDrag(PointerEventData& /*event*/) {
  dragging_ = true;
  velocity_ = 0;
}

void ScrollRect::OnDrag(PointerEventData& event) {
  ScrollBy(event.canvasDelta.y);
  const float dt = Time::unscaledDeltaTime();
  // A zero frame time has no speed to measure and would divide by zero.
  if (dt > 0) {
    // Smoothed so one jerky frame does not decide the glide.
    velocity_ = velocity_ * 0.5f + (event.canvasDelta.y / dt) * 0.5f;
  }
}

void ScrollRect::OnEndDrag(PointerEventData& /*event*/) {
  dragging_ = false;
  if (!inertia) velocity_ = 0;
}

void ScrollRect::OnScroll(PointerEventData& event) {
  velocity_ = 0;
  // Wheel away from the user shows what is above: the content moves down.
  ScrollBy(-event.scrollDelta.y * scrollSensitivity);
}

void ScrollRect::OnEnable() {
  if (RectTransform* v = viewport()) v->SetClipChildren(true);
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = 0;
}

void ScrollRect::Update() {
  const float dt = Time::unscaledDeltaTime();
  if (!dragging_ && velocity_ != 0 && dt > 0) {
    ScrollBy(velocity_ * dt);
    // The exponent makes the decay independent of frame rate: two half-second frames leave the
    // same 0.135 of the speed as a single one-second frame.
    velocity_ *= std::pow(decelerationRate, dt);
    // Exponential decay only approaches zero, so the last unit per second is cut off.
    if (std::fabs(velocity_) < 1.0f) velocity_ = 0;
  }
  // Runs without movement too, because a resize can leave the content out of range: at overflow
  // 300 with the range now 100, it moves down by 200.
  Clamp();
}

}  // namespace engine
