#pragma once
// The names the input tests' kits answer to. The engine has none of its own; any would do.

#include "engine/input/ControlNames.h"

namespace engine {

inline ControlNames KitNames() {
  ControlNames names;
  for (const char* axis : {"Horizontal", "Vertical"})
    names.AddAxis(axis);
  for (const char* button :
       {"ATK", "KI", "TELEPORT", "TRANSFORM_POWER", "SPECIAL", "BLOCK", "CHARGE", "SCREEN_TAB"})
    names.AddButton(button);
  return names;
}

}  // namespace engine
