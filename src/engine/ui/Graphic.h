#pragma once
// Base of the widgets that draw (Image, Text). A Graphic draws its RectTransform's rect and, when
// raycastTarget is set, is what pointers hit. Only one Graphic per object.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UIMath.h"

namespace engine {

class RenderDevice;
class RectTransform;

// What a Graphic needs to draw itself once. Positions a Graphic builds are in its local space
// (canvas units, pivot at the origin, y up); `toDevice` maps them to output pixels.
struct UIDrawContext {
  RenderDevice& device;
  Affine2 toDevice;
  float unitScale = 1.0f;  // output pixels per local unit (font sizes)
  float alpha = 1.0f;      // product of the CanvasGroup alphas above
  // Scratch buffers reused between draws; contents are undefined on entry.
  std::vector<Vertex>& vertices;
  std::vector<int>& indices;
};

class Graphic : public Behaviour {
 public:
  Graphic() { SkipFrameCallbacks(); }

  Color color = Color::White();
  // Pointers stop at this widget (and go to the handlers on it or above).
  bool raycastTarget = true;

  // Extra multiplier set by button transitions (pressed/disabled looks); white = none.
  const Color& tint() const { return tint_; }
  void SetTint(Color tint) { tint_ = tint; }
  // color × tint with the alpha multiplied by `groupAlpha`.
  Color EffectiveColor(float groupAlpha) const;

  // Null when the object has a plain Transform (logged at Awake).
  RectTransform* rectTransform() const { return rect_; }

  // Draws the widget. Called by the UI system in hierarchy order.
  virtual void Draw(UIDrawContext& context) = 0;
  // Whether a point in local space hits the widget (default: inside its rect).
  virtual bool HitTest(Vector2 local) const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Color tint_ = Color::White();
  RectTransform* rect_ = nullptr;
};

}  // namespace engine
