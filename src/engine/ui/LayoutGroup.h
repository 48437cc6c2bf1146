#pragma once
// Base of the layout groups: components that place their active children (those with a
// RectTransform) inside their own rect, minus padding, aligned by childAlignment. Placed children
// get top-left anchors and a fixed size; their pivots are kept.
//
// The UI pass calls Arrange() on every live, non-frozen group before laying out its children, so
// adding, removing or resizing a child shows on the next draw. `frozen` stops it (content whose
// children are being animated). Setting the same values again costs nothing: layout only redoes
// what changed.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Behaviour {
 public:
  LayoutGroup() { SkipFrameCallbacks(); }

  Padding padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  // Leave the children where they are.
  bool frozen = false;
  // Grow or shrink this rect's height (around its pivot) to fit the children plus padding.
  bool fitContentHeight = false;

  // Places the children now.
  virtual void Arrange() = 0;

 protected:
  void Awake() override;
  void OnDestroy() override;

  RectTransform* rectTransform() const { return rect_; }
  // Active children with a RectTransform, in sibling order.
  void CollectChildren(std::vector<RectTransform*>& out) const;
  // Puts `child` with its top-left corner `topLeft` below/right of this rect's top-left corner.
  static void Place(RectTransform& child, Vector2 topLeft, Vector2 size);
  // Sets this rect's height when fitContentHeight.
  void FitHeight(float contentHeight);

  std::vector<RectTransform*> scratch_;

 private:
  RectTransform* rect_ = nullptr;
};

}  // namespace engine
