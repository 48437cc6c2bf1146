#pragma once
// Where the on-screen controls write: a virtual stick and buttons held by finger. The UI widgets
// call these from their pointer handlers; the kit reads them at its next Update.

#include <string>

#include "engine/core/Math.h"
#include "engine/input/ProgrammableSource.h"

namespace engine {

class WidgetSource : public ProgrammableSource {
 public:
  // The stick drives the axes `horizontalAxis` (+ right) and `verticalAxis` (+ up), names the game
  // registered in its kit. `stickDeadZone` is a fraction of the stick radius (0..0.99).
  WidgetSource(std::string horizontalAxis, std::string verticalAxis, float stickDeadZone = 0.0f);

  // The knob's offset from the stick centre as a fraction of the stick radius, y up. Longer than 1
  // is shortened to 1; inside the dead zone reads (0, 0); past it the rest is rescaled to 0..1.
  void SetStick(Vector2 offset);
  // The stick as the kit will read it (after clamping and dead zone).
  Vector2 stick() const { return stick_; }
  void SetStickDeadZone(float deadZone) { deadZone_ = deadZone; }
  float stickDeadZone() const { return deadZone_; }

  // A widget button went down or up (a press and release before the next update still counts once).
  void SetButtonHeld(std::string_view button, bool held) { SetButton(button, held); }

  // Centres the stick and lets go of every button (the controls were hidden or the finger lost).
  void ReleaseAll();

 private:
  float deadZone_;
  std::string horizontal_;
  std::string vertical_;
  Vector2 stick_{0.0f, 0.0f};
};

}  // namespace engine
