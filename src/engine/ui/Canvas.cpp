/*
 * Ties a RectTransform to a UI root and converts between output pixels and canvas units. Awake
 * claims the rect's canvas_ slot, which RectTransform reads to lay the object out as a root, and
 * OnEnable registers with UISystem only if that claim succeeded. The conversions take the output
 * size on each call and store nothing, so they follow a resized output.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

Canvas::Canvas() : resolutionVersion_(NextLayoutVersion()) {
  SkipFrameCallbacks();
}

Canvas* Canvas::Create(std::string name, int sortOrder, Transform* parent) {
  RectTransform* rt = CreateUIObject(std::move(name), parent);
  if (rt == nullptr) return nullptr;
  // The rect must be there first, since Awake looks it up once and leaves rect_ null otherwise.
  auto* canvas = rt->gameObject()->AddComponent<Canvas>();
  canvas->sortOrder = sortOrder;
  return canvas;
}

void Canvas::SetReferenceResolution(Vector2 size) {
  if (size.x <= 0 || size.y <= 0) {
    Log::Error("Canvas '{}': reference resolution {}x{} must be positive", gameObject()->name(), size.x,
               size.y);
    return;
  }
  if (size == referenceResolution_) return;
  referenceResolution_ = size;
  // RectTransform::EnsureLayout compares this number, so a new one is what makes the root and its
  // children lay out again.
  resolutionVersion_ = NextLayoutVersion();
}

float Canvas::scaleFactor(IntSize output) const {
  return std::min(static_cast<float>(output.width) / referenceResolution_.x,
                  static_cast<float>(output.height) / referenceResolution_.y);
}

Vector2 Canvas::offset(IntSize output) const {
  const float s = scaleFactor(output);
  return {(static_cast<float>(output.width) - referenceResolution_.x * s) * 0.5f,
          (static_cast<float>(output.height) - referenceResolution_.y * s) * 0.5f};
}

// With a 1280x720 reference and a 1920x1200 output, the scale is min(1.5, 1.67) = 1.5 and the
// margin is (0, 60), so pixel (960, 600) maps to (640, 360).
Vector2 Canvas::ScreenToCanvas(Vector2 screen, IntSize output) const {
  const float s = scaleFactor(output);
  // An output with zero width or height gives scale 0, which would divide by zero below.
  if (s <= 0) return {0.0f, 0.0f};
  const Vector2 o = offset(output);
  return {(screen.x - o.x) / s, referenceResolution_.y - (screen.y - o.y) / s};
}

Vector2 Canvas::CanvasToScreen(Vector2 p, IntSize output) const {
  const float s = scaleFactor(output);
  const Vector2 o = offset(output);
  return {o.x + p.x * s, o.y + (referenceResolution_.y - p.y) * s};
}

RectTransform* Canvas::rectTransform() const {
  return rect_;
}

bool Canvas::IsNested() const {
  for (GameObject* g = gameObject()->parent(); g != nullptr; g = g->parent()) {
    if (auto* c = g->GetComponent<Canvas>(); c != nullptr && c->isActiveAndEnabled()) return true;
  }
  return false;
}

void Canvas::Awake() {
  rect_ = dynamic_cast<RectTransform*>(transform());
  if (rect_ == nullptr) {
    Log::Error("Canvas on '{}' needs a RectTransform (add the RectTransform component first)",
               gameObject()->name());
    return;
  }
  if (rect_->canvas_ != nullptr && rect_->canvas_ != this) {
    Log::Error("'{}' has two Canvas components; the second is ignored", gameObject()->name());
    // Without rect_ this canvas is not registered in OnEnable and leaves the first one's slot
    // alone in OnDestroy.
    rect_ = nullptr;
    return;
  }
  rect_->canvas_ = this;
  rect_->MarkLayoutDirty();
}

void Canvas::OnEnable() {
  if (rect_ != nullptr) UISystem::I().RegisterCanvas(this);
}

void Canvas::OnDisable() {
  UISystem::I().UnregisterCanvas(this);
}

void Canvas::OnDestroy() {
  if (rect_ != nullptr && rect_->canvas_ == this) {
    rect_->canvas_ = nullptr;
    rect_->MarkLayoutDirty();
  }
}

}  // namespace engine
