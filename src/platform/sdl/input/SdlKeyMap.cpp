/*
 * Stateless lookups from SDL codes to engine codes, called by the input pump before it feeds an
 * event. Codes without a counterpart come back as KeyCode::None or nullopt rather than as an
 * error, and the pump drops the nullopt ones. Keys use offset arithmetic for the contiguous runs
 * and a switch for the rest; axis values are also rescaled and, for stick Y, turned over.
 */
#include "platform/sdl/input/SdlKeyMap.h"

#include <algorithm>

namespace sdlbackend {

using engine::GamepadAxis;
using engine::GamepadButton;
using engine::KeyCode;

// The ranges are tried first and the switch takes what they leave. Each range relies on KeyCode
// keeping the same order as SDL, so inserting a value inside one of those KeyCode runs would shift
// the keys after it.
KeyCode KeyFromScancode(SDL_Scancode scancode) {
  // Letters, digits and function keys are contiguous in both enumerations.
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    // SDL_SCANCODE_D is 3 past SDL_SCANCODE_A, so it gives the KeyCode 3 past KeyCode::A.
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (scancode - SDL_SCANCODE_A));
  }
  // SDL places 0 after 9, not before 1, so the run covers 1 to 9 and the switch handles 0. The
  // keypad digits follow the same pattern.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Digit1) + (scancode - SDL_SCANCODE_1));
  }
  // F13 and above lie outside this run and end as None.
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (scancode - SDL_SCANCODE_F1));
  }
  if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (scancode - SDL_SCANCODE_KP_1));
  }
  switch (scancode) {
    case SDL_SCANCODE_0:
      return KeyCode::Digit0;
    case SDL_SCANCODE_KP_0:
      return KeyCode::Keypad0;
    case SDL_SCANCODE_UP:
      return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN:
      return KeyCode::DownArrow;
    case SDL_SCANCODE_LEFT:
      return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT:
      return KeyCode::RightArrow;
    case SDL_SCANCODE_SPACE:
      return KeyCode::Space;
    case SDL_SCANCODE_RETURN:
      return KeyCode::Enter;
    case SDL_SCANCODE_ESCAPE:
      return KeyCode::Escape;
    case SDL_SCANCODE_BACKSPACE:
      return KeyCode::Backspace;
    case SDL_SCANCODE_TAB:
      return KeyCode::Tab;
    case SDL_SCANCODE_CAPSLOCK:
      return KeyCode::CapsLock;
    case SDL_SCANCODE_LSHIFT:
      return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT:
      return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL:
      return KeyCode::LeftCtrl;
    case SDL_SCANCODE_RCTRL:
      return KeyCode::RightCtrl;
    case SDL_SCANCODE_LALT:
      return KeyCode::LeftAlt;
    case SDL_SCANCODE_RALT:
      return KeyCode::RightAlt;
    case SDL_SCANCODE_INSERT:
      return KeyCode::Insert;
    case SDL_SCANCODE_DELETE:
      return KeyCode::Delete;
    case SDL_SCANCODE_HOME:
      return KeyCode::Home;
    case SDL_SCANCODE_END:
      return KeyCode::End;
    case SDL_SCANCODE_PAGEUP:
      return KeyCode::PageUp;
    case SDL_SCANCODE_PAGEDOWN:
      return KeyCode::PageDown;
    case SDL_SCANCODE_MINUS:
      return KeyCode::Minus;
    case SDL_SCANCODE_EQUALS:
      return KeyCode::Equals;
    case SDL_SCANCODE_LEFTBRACKET:
      return KeyCode::LeftBracket;
    case SDL_SCANCODE_RIGHTBRACKET:
      return KeyCode::RightBracket;
    case SDL_SCANCODE_BACKSLASH:
      return KeyCode::Backslash;
    case SDL_SCANCODE_SEMICOLON:
      return KeyCode::Semicolon;
    case SDL_SCANCODE_APOSTROPHE:
      return KeyCode::Quote;
    case SDL_SCANCODE_COMMA:
      return KeyCode::Comma;
    case SDL_SCANCODE_PERIOD:
      return KeyCode::Period;
    case SDL_SCANCODE_SLASH:
      return KeyCode::Slash;
    case SDL_SCANCODE_GRAVE:
      return KeyCode::Backquote;
    case SDL_SCANCODE_KP_PLUS:
      return KeyCode::KeypadPlus;
    case SDL_SCANCODE_KP_MINUS:
      return KeyCode::KeypadMinus;
    case SDL_SCANCODE_KP_MULTIPLY:
      return KeyCode::KeypadMultiply;
    case SDL_SCANCODE_KP_DIVIDE:
      return KeyCode::KeypadDivide;
    // Kept apart from the main Enter key, so a game that accepts either must test both codes.
    case SDL_SCANCODE_KP_ENTER:
      return KeyCode::KeypadEnter;
    case SDL_SCANCODE_KP_PERIOD:
      return KeyCode::KeypadPeriod;
    case SDL_SCANCODE_PRINTSCREEN:
      return KeyCode::PrintScreen;
    case SDL_SCANCODE_PAUSE:
      return KeyCode::Pause;
    // Also reached by real keys with no case here, such as the left and right GUI keys.
    default:
      return KeyCode::None;
  }
}

// SDL numbers the buttons left 1, middle 2, right 3, while the engine has right before middle, so
// subtracting 1 would swap those two.
std::optional<int> MouseButtonFromSdl(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return std::nullopt;
  }
}

// The raw byte from the event is cast to SDL's enum only for the switch; values outside the cases
// end in nullopt. The d-pad arrives as four separate buttons, not as an axis.
std::optional<GamepadButton> GamepadButtonFromSdl(Uint8 button) {
  switch (static_cast<SDL_GameControllerButton>(button)) {
    case SDL_CONTROLLER_BUTTON_A:
      return GamepadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
      return GamepadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
      return GamepadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
      return GamepadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
      return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_START:
      return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return GamepadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return GamepadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return GamepadButton::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return GamepadButton::DPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return GamepadButton::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return GamepadButton::DPadRight;
    default:
      return std::nullopt;
  }
}

// SDL reports the triggers as axes, so they are mapped here and not among the buttons.
std::optional<GamepadAxis> GamepadAxisFromSdl(Uint8 axis) {
  switch (static_cast<SDL_GameControllerAxis>(axis)) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      return GamepadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
      return GamepadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX:
      return GamepadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      return GamepadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      return GamepadAxis::TriggerLeft;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      return GamepadAxis::TriggerRight;
    default:
      return std::nullopt;
  }
}

// Scales by 32767, so a full positive push is exactly 1. The negative end reaches one step
// further: -32768 / 32767 is just below -1 and the clamp brings it back.
float GamepadAxisValue(GamepadAxis axis, Sint16 value) {
  const float scaled = std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
  // Triggers skip the sign change below, and a negative reading counts as released.
  if (engine::IsTrigger(axis)) return std::max(scaled, 0.0f);
  const bool vertical = axis == GamepadAxis::LeftY || axis == GamepadAxis::RightY;
  // A left stick pushed fully down reads 32767 from SDL and returns -1; X axes keep their sign.
  return vertical ? -scaled : scaled;
}

}  // namespace sdlbackend
