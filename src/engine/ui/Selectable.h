#pragma once
// Base of the widgets a player presses and focuses (Button, Toggle): the interactable flag, the
// looks for normal / focused / pressed / disabled, and keyboard/gamepad focus.
//
// The look is applied to `targetGraphic` (by default the Graphic on the same object): a colour tint,
// a scale of its transform while pressed, or both. The UI system refreshes it every time it lays
// out the canvas, so it follows CanvasGroup.interactable changes without extra calls.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Graphic;
class RectTransform;

enum class Transition { None, ColorTint, Scale, ColorTintAndScale };

class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
 public:
  enum class State { Normal, Focused, Pressed, Disabled };

  Selectable() { SkipFrameCallbacks(); }

  Transition transition = Transition::ColorTint;
  Color normalColor = Color::White();
  Color focusedColor{1.0f, 0.92f, 0.62f, 1.0f};
  Color pressedColor{0.72f, 0.72f, 0.72f, 1.0f};
  Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f};
  float pressedScale = 0.94f;  // × the target's scale while held (Scale transitions)
  Ref<Graphic> targetGraphic;  // null = the Graphic on this object

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  // The own flag, every CanvasGroup above allowing interaction, and the component live.
  bool IsInteractable() const;

  // A pointer that went down on this widget is still held.
  bool isPressed() const { return !pressingPointers_.empty(); }
  // Keyboard/gamepad focus is here.
  bool isFocused() const;
  // Moves keyboard/gamepad focus here (shown with the focus look).
  void Select();
  // The look shown at the last refresh.
  State state() const { return shown_; }

  // Enter / gamepad A while focused.
  virtual void OnSubmit() {}

  void OnPointerDown(PointerEventData& event) override;
  void OnPointerUp(PointerEventData& event) override;

  // Applies the look for the current state. `groupInteractable` is false when a CanvasGroup above
  // turns interaction off. Called by the UI pass.
  void RefreshLook(bool groupInteractable);
  RectTransform* rectTransform() const { return rect_; }

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Graphic* Target() const;
  void ApplyScale(bool pressed);

  bool interactable_ = true;
  std::vector<int> pressingPointers_;
  State shown_ = State::Normal;
  bool scaled_ = false;
  Vector3 baseScale_{1.0f, 1.0f, 1.0f};
  RectTransform* rect_ = nullptr;
};

}  // namespace engine
