#pragma once
// The root of a UI screen. Its RectTransform covers the whole canvas: referenceResolution canvas
// units (1280×720 by default), scaled uniformly to fit the output and centred (letterboxed).
// Canvases draw after the world, in sortOrder (ties: creation order); widgets inside a canvas draw
// in hierarchy order, children over their parent, later siblings over earlier ones.
//
// A Canvas needs a RectTransform on its object (Canvas::Create makes both). A Canvas below another
// canvas's widgets is drawn as part of the outer one and laid out like any widget.

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class RectTransform;
class Selectable;

class Canvas : public Behaviour {
 public:
  Canvas();

  // Creates "name" with a RectTransform and a Canvas under `parent` (scene root when null).
  static Canvas* Create(std::string name, int sortOrder = 0, Transform* parent = nullptr);

  // Higher draws later (on top) and receives pointers first.
  int sortOrder = 0;
  // Keyboard/gamepad focus may move to this canvas's buttons (off for the battle HUD).
  bool navigation = true;
  // Pressed by the back key (Escape, the phone's back, the pad's B) while this is the top canvas
  // with focusable widgets and a pointer could reach it (null = the screen handles back itself).
  Ref<Selectable> backButton;

  Vector2 referenceResolution() const { return referenceResolution_; }
  // Non-positive sizes are rejected with an error.
  void SetReferenceResolution(Vector2 size);
  // Changes whenever the reference resolution does (layout uses it to notice).
  std::uint64_t resolutionVersion() const { return resolutionVersion_; }

  // Output pixels per canvas unit: min(width / reference width, height / reference height).
  float scaleFactor(IntSize output) const;
  // Output pixel position of the canvas's top-left corner (the letterbox margin).
  Vector2 offset(IntSize output) const;
  // Output pixels (y down) ↔ canvas space (y up).
  Vector2 ScreenToCanvas(Vector2 screen, IntSize output) const;
  Vector2 CanvasToScreen(Vector2 canvasPoint, IntSize output) const;

  // Null when the object lacks a RectTransform (logged at Awake).
  RectTransform* rectTransform() const;
  // True when another live Canvas sits above this one (it is then drawn by that canvas).
  bool IsNested() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Vector2 referenceResolution_{1280.0f, 720.0f};
  std::uint64_t resolutionVersion_;
  RectTransform* rect_ = nullptr;
};

}  // namespace engine
