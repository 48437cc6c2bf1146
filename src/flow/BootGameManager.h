#pragma once
// The boot scene's one object: brings up the game-wide managers one after another (each step
// waits for the previous one), keeps them across every later scene load, waits a moment and
// loads the menu scene behind the menu curtain.

#include "engine/core/Behaviour.h"
#include "engine/coroutine/Coroutine.h"

class BootGameManager : public engine::Behaviour {
 public:
  // The pause between the last manager and the menu curtain.
  static constexpr float kBeforeMenuSeconds = 0.5f;

 protected:
  void Start() override;

 private:
  engine::Coroutine StartUp();
};
