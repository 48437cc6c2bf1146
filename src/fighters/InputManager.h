#pragma once
// The player's battle input, sampled once per frame from the control kit into a small record the
// player's states read. Owned by the player's fighter.

class InputManager {
 public:
  float moveX = 0;  // stick direction as a unit vector, or (0, 0)
  float moveY = 0;
  bool attack = false;          // "ATK" went down this frame
  bool charge = false;          // "CHARGE" is held
  bool blockHold = false;       // "BLOCK" is held
  bool ki = false;              // "KI" went down this frame
  bool counter = false;         // "TELEPORT" went down this frame
  bool transformPress = false;  // "TRANSFORM_POWER" went down this frame
  bool specialPress = false;    // "SPECIAL" went down this frame

  // Reads the current control kit. The stick gives only a direction: a vector longer than 1e-5
  // becomes unit length, a shorter one (0, 0).
  void UpdateInput();
};
