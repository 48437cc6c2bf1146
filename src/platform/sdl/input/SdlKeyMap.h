#pragma once
// Translation of SDL's key, mouse and controller codes into the engine's names.

#include <SDL.h>

#include <optional>

#include "engine/input/Gamepad.h"
#include "engine/input/KeyCode.h"

namespace sdlbackend {

// By physical key position (scancode), so movement keys stay where they are on any keyboard layout.
// Keys the engine does not name give KeyCode::None.
engine::KeyCode KeyFromScancode(SDL_Scancode scancode);

// SDL_BUTTON_LEFT/RIGHT/MIDDLE → the engine's mouse buttons 0/1/2; other buttons give nullopt.
std::optional<int> MouseButtonFromSdl(Uint8 button);

// Controller buttons and axes in SDL's standard layout; the guide, paddles and touchpad give nullopt.
std::optional<engine::GamepadButton> GamepadButtonFromSdl(Uint8 button);
std::optional<engine::GamepadAxis> GamepadAxisFromSdl(Uint8 axis);

// An SDL axis value (-32768..32767; triggers 0..32767) → the engine's range: sticks -1..1 with +y up
// (SDL reports y down), triggers 0..1.
float GamepadAxisValue(engine::GamepadAxis axis, Sint16 value);

}  // namespace sdlbackend
