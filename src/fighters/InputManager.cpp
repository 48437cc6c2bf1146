#include "fighters/InputManager.h"

#include <cmath>

#include "engine/input/TouchControls.h"

void InputManager::UpdateInput() {
  const engine::TouchControls& kit = engine::TouchControls::Current();
  moveX = kit.GetAxis("Horizontal");
  moveY = kit.GetAxis("Vertical");
  attack = kit.GetButtonDown("ATK");
  ki = kit.GetButtonDown("KI");
  counter = kit.GetButtonDown("TELEPORT");
  transformPress = kit.GetButtonDown("TRANSFORM_POWER");
  specialPress = kit.GetButtonDown("SPECIAL");
  blockHold = kit.GetButton("BLOCK");
  charge = kit.GetButton("CHARGE");

  const float length = std::sqrt(moveX * moveX + moveY * moveY);
  if (length > 1e-5f) {
    moveX /= length;
    moveY /= length;
  } else {
    moveX = 0;
    moveY = 0;
  }
}
