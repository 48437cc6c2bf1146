#pragma once
// An on-screen button: held while a finger that went down on it stays down, written into a
// WidgetSource under `control` (a button name the game registered in its kit). Several fingers may
// hold it; it lets go when the last one lifts. Presses are ignored under a non-interactable
// CanvasGroup. Its Graphic is tinted with pressedColor while held.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class WidgetSource;

class TouchButton : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
 public:
  TouchButton() { SkipFrameCallbacks(); }

  std::string control;
  Color pressedColor{0.7f, 0.7f, 0.7f, 1.0f};
  // Not owned; null = UISystem::widgetSource(). Must outlive the button, or be cleared first.
  WidgetSource* source = nullptr;

  bool held() const { return !fingers_.empty(); }
  // Lets go of every finger.
  void Release();

  void OnPointerDown(PointerEventData& event) override;
  void OnPointerUp(PointerEventData& event) override;

 protected:
  void OnDisable() override { Release(); }

 private:
  void Publish(bool held);

  std::vector<int> fingers_;
};

}  // namespace engine
