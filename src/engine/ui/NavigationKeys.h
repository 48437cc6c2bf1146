#pragma once
// The keys and pad buttons that drive menus, read from one frame of Input. Shared by the UI's focus
// and by screens that answer a key themselves (a quit question, a dialog's back key).
//   move    arrows, WASD, the d-pad (the left stick is read by UISystem, which latches it)
//   submit  Enter, keypad Enter, J, the pad's A
//   back    Escape or the phone's back key (Input's back key), the pad's B

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine::navigation_keys {

// The direction of a move key that went down this frame, one axis only, y up; (0, 0) for none.
Vector2 MoveDown(const Input& input);
bool SubmitDown(const Input& input);
bool BackDown(const Input& input);

}  // namespace engine::navigation_keys
