/*
 * Pauses the battle while the overlay is up, and resumes it on a tap, the back key or Start, with
 * open_ keeping the pause requests paired.
 */
#include "battle/PauseOverlay.h"

#include "battle/InGameManager.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"

void PauseOverlay::Awake() {
  if (auto* tap = gameObject()->GetComponent<engine::Button>()) tap->AddListener([this] { Close(); }, this);
}

void PauseOverlay::Open() {
  if (open_) return;
  open_ = true;
  armed_ = false;
  gameObject()->SetActive(true);
  InGameManager::I()->RequestPause(true);
}

void PauseOverlay::Close() {
  if (!open_) return;
  open_ = false;
  gameObject()->SetActive(false);
  InGameManager::I()->RequestPause(false);
}

void PauseOverlay::Update() {
  // The first Update after opening only arms the keys, so the press that opened the overlay cannot
  // close it.
  if (!armed_) {
    armed_ = true;
    return;
  }
  const engine::Input& input = engine::Input::Current();
  if (input.GetBackKeyDown() ||
      input.GetGamepadButtonDown(engine::Input::kAnyGamepad, engine::GamepadButton::Start)) {
    Close();
  }
}
