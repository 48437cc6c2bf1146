#pragma once
// Pointer events and the interfaces components implement to receive them.
//
// A pointer (finger, or the mouse while its button is held) goes to the topmost raycast target
// under it; each event then goes to the nearest object, from that target up through its parents,
// that has a live component implementing the event's interface (every such component on that
// object receives it). Each pointer id is routed on its own, so one finger can hold a stick while
// another taps a button.
//
//   down   - the pointer went down over the widget;
//   up     - the pointer that went down on it was lifted (wherever it is now);
//   click  - it was lifted over the same click handler it went down on, without a drag taking over;
//   move   - the pointer that went down on it moved (every frame it moves, no threshold);
//   drag   - begin once the pointer moved past the drag threshold, then every move, end on lift.
//            When a drag goes to another object than the press (a list scrolled by a press that
//            started on one of its buttons), the press gets its up and no click follows.
//   scroll - the mouse wheel turned over the widget.

#include "engine/core/Math.h"

namespace engine {

class Canvas;
class GameObject;

struct PointerEventData {
  int pointerId = -1;
  Vector2 position{0.0f, 0.0f};       // output pixels, origin top-left, y down
  Vector2 delta{0.0f, 0.0f};          // output pixels moved since the previous event of this pointer
  Vector2 pressPosition{0.0f, 0.0f};  // output pixels where the pointer went down
  // The same in canvas space (canvas units, y up) of the canvas the pointer went down on.
  Vector2 canvasPosition{0.0f, 0.0f};
  Vector2 canvasDelta{0.0f, 0.0f};
  float scaleFactor = 1.0f;        // output pixels per canvas unit of that canvas
  const Canvas* canvas = nullptr;  // that canvas (null when the press hit nothing)
  GameObject* hit = nullptr;       // topmost raycast target under the pointer now, or null
  bool dragging = false;
  Vector2 scrollDelta{0.0f, 0.0f};  // wheel notches, +y away from the user (scroll events)
};

class IPointerDownHandler {
 public:
  virtual void OnPointerDown(PointerEventData& event) = 0;

 protected:
  ~IPointerDownHandler() = default;
};

class IPointerUpHandler {
 public:
  virtual void OnPointerUp(PointerEventData& event) = 0;

 protected:
  ~IPointerUpHandler() = default;
};

class IPointerClickHandler {
 public:
  virtual void OnPointerClick(PointerEventData& event) = 0;

 protected:
  ~IPointerClickHandler() = default;
};

class IPointerMoveHandler {
 public:
  virtual void OnPointerMove(PointerEventData& event) = 0;

 protected:
  ~IPointerMoveHandler() = default;
};

class IDragHandler {
 public:
  virtual void OnBeginDrag(PointerEventData& /*event*/) {}
  virtual void OnDrag(PointerEventData& event) = 0;
  virtual void OnEndDrag(PointerEventData& /*event*/) {}

 protected:
  ~IDragHandler() = default;
};

class IScrollHandler {
 public:
  virtual void OnScroll(PointerEventData& event) = 0;

 protected:
  ~IScrollHandler() = default;
};

}  // namespace engine
