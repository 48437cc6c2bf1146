#pragma once
// How a controller SDL recognises marks its buttons, for the game's hints.

#include <SDL.h>

#include "engine/input/Gamepad.h"

namespace sdlbackend {

// Letters with A at the bottom, shapes, letters with B at the bottom; anything else generic.
engine::GamepadStyle PadStyleOf(SDL_GameControllerType type);

}  // namespace sdlbackend
