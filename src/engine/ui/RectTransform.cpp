/*
 * Computes UI rectangles lazily from anchors, pivot, position and size. Setters only store a
 * changed value and mark the layout dirty; readers such as rect() call EnsureLayout, which first
 * brings the parent up to date and then recomputes if this object is dirty or the parent's version
 * differs. The result is kept as a rect in canvas space and also written to the Transform's local
 * position, which the matrix functions build on.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"

namespace engine {

// Numbers start at 1, leaving 0 for a rect never laid out. Canvases and rects share the counter,
// so no two states carry the same version.
std::uint64_t NextLayoutVersion() {
  static std::uint64_t counter = 0;
  return ++counter;
}

void RectTransform::SetAnchorMin(Vector2 v) {
  if (v == anchorMin_) return;
  anchorMin_ = v;
  MarkLayoutDirty();
}

void RectTransform::SetAnchorMax(Vector2 v) {
  if (v == anchorMax_) return;
  anchorMax_ = v;
  MarkLayoutDirty();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  SetAnchorMin(min);
  SetAnchorMax(max);
}

void RectTransform::SetPivot(Vector2 v) {
  if (v == pivot_) return;
  pivot_ = v;
  MarkLayoutDirty();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  if (v == anchoredPosition_) return;
  anchoredPosition_ = v;
  MarkLayoutDirty();
}

void RectTransform::SetSizeDelta(Vector2 v) {
  if (v == sizeDelta_) return;
  sizeDelta_ = v;
  MarkLayoutDirty();
}

// Distance from the lower anchor corner to the rect's lower corner; the size of the anchor box
// cancels out.
Vector2 RectTransform::offsetMin() const {
  return anchoredPosition_ - sizeDelta_ * pivot_;
}

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition_ + sizeDelta_ * (Vector2(1.0f) - pivot_);
}

void RectTransform::SetOffsets(Vector2 offsetMin, Vector2 offsetMax) {
  // Inverse of the two getters above.
  const Vector2 size = offsetMax - offsetMin;
  // With a centred pivot, offsets (10, 10) and (-10, -10) give size delta (-20, -20) and position
  // (0, 0).
  SetSizeDelta(size);
  SetAnchoredPosition(offsetMin + size * pivot_);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = axis == Axis::Horizontal ? 0 : 1;
  float parentSize = 0;
  if (const auto* p = dynamic_cast<const RectTransform*>(parent())) parentSize = p->rect().size()[i];
  Vector2 delta = sizeDelta_;
  // Stretched anchors already supply part of the size: for 300 in a parent 400 wide with anchors 0
  // to 1, the delta is -100.
  delta[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
  SetSizeDelta(delta);
}

void RectTransform::EnsureLayout() const {
  const Transform* p = parent();
  if (p != layoutParent_) {
    layoutParent_ = p;
    layoutParentRect_ = dynamic_cast<const RectTransform*>(p);
    layoutDirty_ = true;
  }

  CanvasRect parentRect;
  Vector2 parentPivot{0.0f, 0.0f};
  std::uint64_t parentVersion = 0;
  const bool canvasRoot = canvas_ != nullptr && layoutParentRect_ == nullptr;
  if (canvasRoot) {
    // A canvas root covers the whole canvas whatever its own anchors say; its parent space is
    // canvas space itself.
    parentRect = CanvasRect{{0.0f, 0.0f}, canvas_->referenceResolution()};
    parentVersion = canvas_->resolutionVersion();
  } else if (layoutParentRect_ != nullptr) {
    layoutParentRect_->EnsureLayout();
    parentRect = layoutParentRect_->rect_;
    parentPivot = layoutParentRect_->pivotPoint_;
    parentVersion = layoutParentRect_->layoutVersion_;
  }
  if (!layoutDirty_ && parentVersion == parentVersionAtLayout_ && layoutVersion_ != 0) return;
  layoutDirty_ = false;
  parentVersionAtLayout_ = parentVersion;

  CanvasRect r;
  Vector2 pivotPoint;
  if (canvasRoot) {
    r = parentRect;
    pivotPoint = r.min + r.size() * pivot_;
  } else {
    const Vector2 parentSize = parentRect.size();
    const Vector2 boxMin = parentRect.min + parentSize * anchorMin_;
    const Vector2 boxMax = parentRect.min + parentSize * anchorMax_;
    const Vector2 size = (boxMax - boxMin) + sizeDelta_;
    // In a 1280x720 parent at the origin, anchors (0, 0) to (1, 1), size delta (-20, -20) and a
    // centred pivot at position 0 give pivot point (640, 360) and rect (10, 10) to (1270, 710).
    pivotPoint = boxMin + (boxMax - boxMin) * pivot_ + anchoredPosition_;
    r.min = pivotPoint - size * pivot_;
    r.max = r.min + size;
  }
  // The version moves only when the outcome does, so children otherwise keep their layout. The
  // pivot point counts too, because children are positioned relative to it.
  if (r != rect_ || pivotPoint != pivotPoint_ || layoutVersion_ == 0) {
    rect_ = r;
    pivotPoint_ = pivotPoint;
    layoutVersion_ = NextLayoutVersion();
  }
  const Vector2 local = pivotPoint - parentPivot;
  const Vector3& current = localPosition();
  if (current.x != local.x || current.y != local.y) {
    // Layout is a cache of the fields above, so refreshing it from a const reader is fine.
    const_cast<RectTransform*>(this)->SetLocalPosition({local.x, local.y, current.z});
  }
}

const CanvasRect& RectTransform::rect() const {
  EnsureLayout();
  return rect_;
}

CanvasRect RectTransform::localRect() const {
  const Vector2 size = rect().size();
  return CanvasRect{-size * pivot_, size * (Vector2(1.0f) - pivot_)};
}

std::uint64_t RectTransform::layoutVersion() const {
  EnsureLayout();
  return layoutVersion_;
}

Canvas* RectTransform::canvas() const {
  Canvas* found = nullptr;
  for (const Transform* t = this; t != nullptr; t = t->parent()) {
    if (const auto* rt = dynamic_cast<const RectTransform*>(t); rt != nullptr && rt->canvas_ != nullptr) {
      found = rt->canvas_;  // keep climbing: an inner canvas is drawn as part of the outer one
    }
  }
  return found;
}

Affine2 RectTransform::CanvasMatrix() const {
  // Refreshes the local positions that the world matrix is built from.
  EnsureLayout();
  const Affine2 world = AffineFromMatrix(localToWorldMatrix());
  const Canvas* c = canvas();
  const Transform* rootParent = c != nullptr ? c->transform()->parent() : nullptr;
  if (rootParent == nullptr) return world;
  Affine2 inv;
  // Takes out the transforms above the outermost canvas to get canvas space; if they cannot be
  // inverted, as with a scale of 0, the world matrix is returned instead.
  if (!TryInvert(AffineFromMatrix(rootParent->localToWorldMatrix()), inv)) return world;
  return inv * world;
}

bool RectTransform::CanvasToLocal(Vector2 canvasPoint, Vector2& local) const {
  Affine2 inv;
  // Fails for a matrix with no inverse and then leaves local untouched.
  if (!TryInvert(CanvasMatrix(), inv)) return false;
  local = inv.Apply(canvasPoint);
  return true;
}

RectTransform* CreateUIObject(std::string name, Transform* parent) {
  GameObject* go = GameObject::Create(std::move(name), parent);
  if (go == nullptr) return nullptr;
  return go->SetTransformType<RectTransform>();
}

}  // namespace engine
