#include "fighters/InputManager.h"

#include <cmath>

#include "engine/input/TouchControls.h"
#include "fighters/ButtonNames.h"

void InputManager::UpdateInput() {
  const engine::TouchControls& kit = engine::TouchControls::Current();
  moveX = kit.GetAxis(engine::kAxisHorizontal);
  moveY = kit.GetAxis(engine::kAxisVertical);
  attack = kit.GetButtonDown(engine::kButtonAtk);
  ki = kit.GetButtonDown(engine::kButtonKi);
  counter = kit.GetButtonDown(engine::kButtonTeleport);
  transformPress = kit.GetButtonDown(engine::kButtonTransformPower);
  specialPress = kit.GetButtonDown(engine::kButtonSpecial);
  blockHold = kit.GetButton(engine::kButtonBlock);
  charge = kit.GetButton(engine::kButtonCharge);

  const float length = std::sqrt(moveX * moveX + moveY * moveY);
  if (length > 1e-5f) {
    moveX /= length;
    moveY /= length;
  } else {
    moveX = 0;
    moveY = 0;
  }
}
