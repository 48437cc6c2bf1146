/*
 * Answers from one frame of Input whether a menu move, submit or back was pressed; it keeps no
 * state, so holding a key does not repeat.
 */
#include "engine/ui/NavigationKeys.h"

namespace engine::navigation_keys {
namespace {

struct Move {
  KeyCode arrow;
  KeyCode letter;
  GamepadButton pad;
  Vector2 direction;
};

constexpr Move kMoves[] = {
    {KeyCode::UpArrow, KeyCode::W, GamepadButton::DPadUp, {0.0f, 1.0f}},
    {KeyCode::DownArrow, KeyCode::S, GamepadButton::DPadDown, {0.0f, -1.0f}},
    {KeyCode::LeftArrow, KeyCode::A, GamepadButton::DPadLeft, {-1.0f, 0.0f}},
    {KeyCode::RightArrow, KeyCode::D, GamepadButton::DPadRight, {1.0f, 0.0f}},
};

}  // namespace

// The first matching row of kMoves wins, in the order up, down, left, right: W and D going down in
// the same frame give (0, 1), and the D press is dropped.
Vector2 MoveDown(const Input& input) {
  for (const Move& m : kMoves) {
    if (input.GetKeyDown(m.arrow) || input.GetKeyDown(m.letter) ||
        input.GetGamepadButtonDown(Input::kAnyGamepad, m.pad)) {
      return m.direction;
    }
  }
  return {0.0f, 0.0f};
}

bool SubmitDown(const Input& input) {
  return input.GetKeyDown(KeyCode::Enter) || input.GetKeyDown(KeyCode::KeypadEnter) ||
         input.GetKeyDown(KeyCode::J) || input.GetGamepadButtonDown(Input::kAnyGamepad, GamepadButton::A);
}

bool BackDown(const Input& input) {
  return input.GetBackKeyDown() || input.GetGamepadButtonDown(Input::kAnyGamepad, GamepadButton::B);
}

}  // namespace engine::navigation_keys
