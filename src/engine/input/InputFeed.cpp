/*
 * Sends each input event to the Input or the Application through the switch in Apply. Live events
 * arrive through Feed, which drops all but a quit while a player is set; the player is given the
 * feed itself, so it can call Apply and pass that gate. Apply also keeps the last viewport size,
 * and an event that makes it return early never reaches the tap.
 */
#include "engine/input/InputFeed.h"

#include "engine/platform/Application.h"

namespace engine {

void InputFeed::BeginFrame() {
  input_.BeginFrame();
  // Runs after the Input has begun its frame, so the replayed events land in the new frame.
  if (player_) player_(*this);
}

void InputFeed::Feed(const InputEvent& event) {
  if (player_ && event.kind != InputEvent::Kind::Quit) return;
  Apply(event);
}

void InputFeed::Apply(const InputEvent& event) {
  using Kind = InputEvent::Kind;
  switch (event.kind) {
    case Kind::Key:
      // Keys the engine has no name for mean nothing to the game, and a recording could not name them.
      if (event.id <= static_cast<int>(KeyCode::None) || event.id >= static_cast<int>(KeyCode::Count)) return;
      input_.OnKey(static_cast<KeyCode>(event.id), event.on);
      break;
    case Kind::Pointer:
      input_.OnPointer(event.id, static_cast<TouchPhase>(event.code), event.x, event.y);
      break;
    case Kind::MouseMove:
      input_.OnMouseMove(event.x, event.y);
      break;
    case Kind::MouseButton:
      input_.OnMouseButton(event.id, event.on);
      break;
    case Kind::Wheel:
      input_.OnMouseWheel(event.x, event.y);
      break;
    case Kind::PadButton:
      input_.OnGamepadButton(event.id, static_cast<GamepadButton>(event.code), event.on);
      break;
    case Kind::PadAxis:
      input_.OnGamepadAxis(event.id, static_cast<GamepadAxis>(event.code), event.x);
      break;
    case Kind::PadConnected:
      input_.OnGamepadConnected(event.id, event.on);
      if (event.on) input_.SetGamepadStyle(event.id, static_cast<GamepadStyle>(event.code));
      break;
    case Kind::Back:
      input_.OnBack();
      break;
    case Kind::ReleaseAll:
      input_.ReleaseAll();
      break;
    case Kind::Pause:
      // Notifies only on a change; a repeated pause or resume still goes on to the tap.
      if (Application::IsPaused() != event.on) Application::NotifyPauseChanged(event.on);
      break;
    case Kind::Quit:
      Application::Quit();
      break;
    case Kind::Viewport:
      // Platforms report the size every frame; only a change is an event.
      if (event.id == viewportWidth_ && event.code == viewportHeight_) return;
      // The size starts at 0 x 0, so a first event of 0 x 0 counts as unchanged.
      viewportWidth_ = event.id;
      viewportHeight_ = event.code;
      break;
  }
  if (tap_) tap_(event);
}

}  // namespace engine
