#pragma once
// On a button: opens the controls screen (layout and keys) when pressed.

#include "engine/core/Behaviour.h"

class OpenControlsSetup : public engine::Behaviour {
 public:
  OpenControlsSetup() { SkipFrameCallbacks(); }

 protected:
  void Awake() override;
};

// Registers the controls screen's component types: {"type": "OpenControlsSetup"}.
void RegisterControlsComponents();
