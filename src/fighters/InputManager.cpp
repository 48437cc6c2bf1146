/*
 * Copies the touch controls into fields, reducing movement to a pure direction.
 */
#include "fighters/InputManager.h"

#include <cmath>

#include "engine/input/TouchControls.h"
#include "fighters/ButtonNames.h"

void InputManager::UpdateInput() {
  const engine::TouchControls& kit = engine::TouchControls::Current();
  moveX = kit.GetAxis(kAxisHorizontal);
  moveY = kit.GetAxis(kAxisVertical);
  attack = kit.GetButtonDown(kButtonAtk);
  ki = kit.GetButtonDown(kButtonKi);
  counter = kit.GetButtonDown(kButtonTeleport);
  transformPress = kit.GetButtonDown(kButtonTransformPower);
  specialPress = kit.GetButtonDown(kButtonSpecial);
  blockHold = kit.GetButton(kButtonBlock);
  charge = kit.GetButton(kButtonCharge);

  const float length = std::sqrt(moveX * moveX + moveY * moveY);
  // A tilt of (0.3, 0.4) has length 0.5 and becomes (0.6, 0.8). A length near zero gives no usable
  // direction, and zero itself would divide by zero.
  if (length > 1e-5f) {
    moveX /= length;
    moveY /= length;
  } else {
    moveX = 0;
    moveY = 0;
  }
}
