#pragma once
// Menu screens change behind the view curtain, which belongs to the scene flow above this layer.
// The flow installs it here so that dialogs switch screens the same way; without one (tests of
// this layer alone) the switch happens at once.

#include <functional>

namespace view_curtain {

using Action = std::function<void()>;
// Raises the curtain and runs the action once it is opaque.
using Raiser = std::function<void(Action)>;

// Runs `action` behind the curtain (at once when none is installed).
void Behind(Action action);
// Installs the curtain; an empty one removes it.
void SetRaiser(Raiser raiser);

}  // namespace view_curtain
