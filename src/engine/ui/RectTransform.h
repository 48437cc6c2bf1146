#pragma once
// The transform of a UI widget: a rectangle placed relative to its parent's rectangle.
//
// Anchors (anchorMin/anchorMax, fractions 0..1 of the parent rect) mark a box in the parent; equal
// anchors are a point. The widget's size is the anchor box plus sizeDelta; anchoredPosition is the
// pivot's offset from the anchor reference point (the anchor box at the pivot's fractions). All in
// canvas units, canvas space (origin bottom-left, y up; see UIMath.h).
//
// Layout is lazy: setters only mark the rectangle stale; rect() and the UI pass recompute it when
// the widget or anything above it changed. The computed pivot position is written into the
// Transform's localPosition, so rotation and scale of the Transform (tweens, pressed looks) apply
// around the pivot. Move widgets through anchoredPosition, not SetLocalPosition (it is overwritten),
// and reparent them with SetParent(parent, false): the anchors, not the world position, are kept.
//
// Attach with `go->SetTransformType<RectTransform>()` right after creating the object, or with
// CreateUIObject.

#include <cstdint>
#include <string>

#include "engine/core/Transform.h"
#include "engine/ui/UIMath.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class LayoutGroup;
class Selectable;

class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal, Vertical };

  const Vector2& anchorMin() const { return anchorMin_; }
  const Vector2& anchorMax() const { return anchorMax_; }
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  // The point in the widget (fractions of its size from the bottom-left) that position, rotation
  // and scale refer to.
  const Vector2& pivot() const { return pivot_; }
  void SetPivot(Vector2 v);
  const Vector2& anchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(Vector2 v);
  void SetAnchoredPositionX(float x) { SetAnchoredPosition({x, anchoredPosition_.y}); }
  void SetAnchoredPositionY(float y) { SetAnchoredPosition({anchoredPosition_.x, y}); }
  const Vector2& sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 v);

  // Distances of the rect's bottom-left / top-right corners from the anchor box's corners
  // (for stretched widgets: left/bottom and -right/-top margins).
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsets(Vector2 offsetMin, Vector2 offsetMax);
  // Makes the rect `size` canvas units long on `axis`, keeping the anchors and the pivot in place.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // Children are clipped to this rect when drawn and hit-tested (scroll viewports, masks).
  bool clipChildren() const { return clipChildren_; }
  void SetClipChildren(bool clip) { clipChildren_ = clip; }

  // The laid-out rectangle in canvas space (transform rotation/scale not applied).
  const CanvasRect& rect() const;
  // The same rectangle relative to the pivot: what the widget draws in its local space.
  CanvasRect localRect() const;
  Vector2 size() const { return rect().size(); }

  // The canvas this widget is drawn with (the outermost Canvas on this object or above), or null.
  Canvas* canvas() const;
  // Maps this widget's local space (pivot-relative, rotation and scale included) to canvas space.
  Affine2 CanvasMatrix() const;
  // Canvas space → this widget's local space; false when the transform is degenerate.
  bool CanvasToLocal(Vector2 canvasPoint, Vector2& local) const;

  // Changes whenever rect() or the pivot position changes; unique across all widgets.
  std::uint64_t layoutVersion() const;

  // UI components living on this object (each registers itself here; null when absent).
  Graphic* graphic() const { return graphic_; }
  CanvasGroup* canvasGroup() const { return group_; }
  Selectable* selectable() const { return selectable_; }
  LayoutGroup* layoutGroup() const { return layout_; }
  Canvas* ownCanvas() const { return canvas_; }

 private:
  friend class Canvas;
  friend class CanvasGroup;
  friend class Graphic;
  friend class LayoutGroup;
  friend class Selectable;

  void MarkLayoutDirty() { layoutDirty_ = true; }
  void EnsureLayout() const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_{0.0f, 0.0f};
  Vector2 sizeDelta_{100.0f, 100.0f};
  bool clipChildren_ = false;

  // Layout cache.
  mutable CanvasRect rect_;
  mutable Vector2 pivotPoint_{0.0f, 0.0f};
  mutable std::uint64_t layoutVersion_ = 0;
  mutable std::uint64_t parentVersionAtLayout_ = 0;
  mutable const Transform* layoutParent_ = nullptr;
  mutable const RectTransform* layoutParentRect_ = nullptr;
  mutable bool layoutDirty_ = true;

  Graphic* graphic_ = nullptr;
  CanvasGroup* group_ = nullptr;
  Selectable* selectable_ = nullptr;
  LayoutGroup* layout_ = nullptr;
  Canvas* canvas_ = nullptr;
};

// Creates a UI object with a RectTransform under `parent` (a widget or a canvas).
RectTransform* CreateUIObject(std::string name, Transform* parent);

// Next value of the process-wide counter behind layout versions (never repeats).
std::uint64_t NextLayoutVersion();

}  // namespace engine
