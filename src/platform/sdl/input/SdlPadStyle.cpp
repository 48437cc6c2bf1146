/*
 * Sorts SDL's controller types into the engine's button marking styles; the input pump passes the
 * result along when a pad connects.
 */
#include "platform/sdl/input/SdlPadStyle.h"

namespace sdlbackend {

engine::GamepadStyle PadStyleOf(SDL_GameControllerType type) {
  switch (type) {
    case SDL_CONTROLLER_TYPE_XBOX360:
    case SDL_CONTROLLER_TYPE_XBOXONE:
      return engine::GamepadStyle::Letters;
    case SDL_CONTROLLER_TYPE_PS3:
    case SDL_CONTROLLER_TYPE_PS4:
    case SDL_CONTROLLER_TYPE_PS5:
      return engine::GamepadStyle::Shapes;
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR:
      return engine::GamepadStyle::MirroredLetters;
    // Unknown types land here too, so every pad gets a style.
    default:
      return engine::GamepadStyle::Generic;
  }
}

}  // namespace sdlbackend
