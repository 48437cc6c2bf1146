#pragma once
// One thing a platform told the engine's input: a key, a pointer, the mouse, a pad, the back key,
// focus (pause), quit, or the size of the game's viewport. InputFeed applies them; recordings store
// them so a whole session, menus included, can be run again.
//
// As JSON each event is a short array led by its kind:
//   ["key", "Space", 1]           key down (1) or up (0), named as in KeyCode.h
//   ["ptr", 0, "began", 640, 40]  pointer id, phase (began, moved, stationary, ended, canceled), x, y
//   ["move", 320, 200]            the mouse moved with no button held
//   ["mouse", 1, 1]               mouse button 0..2 down (1) or up (0)
//   ["wheel", 0, -1]              wheel notches x, y
//   ["pad", 3, "Start", 1]        gamepad id, button, down (1) or up (0)
//   ["axis", 3, "LeftX", -0.5]    gamepad id, axis, value
//   ["plug", 3, 1]                gamepad id connected (1) or removed (0)
//   ["back"]  ["release"]  ["quit"]
//   ["pause", 1]                  the application went to the background (1) or came back (0)
//   ["view", 1280, 720]           the viewport's size in pixels

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"

namespace engine {

struct InputEvent {
  enum class Kind : std::uint8_t {
    Key,
    Pointer,
    MouseMove,
    MouseButton,
    Wheel,
    PadButton,
    PadAxis,
    PadConnected,
    Back,
    ReleaseAll,
    Pause,
    Quit,
    Viewport
  };

  Kind kind = Kind::Back;
  int id = 0;       // key code, pointer id, mouse button, pad id, or viewport width
  int code = 0;     // pointer phase, pad button or axis, pad style, or viewport height
  bool on = false;  // down, connected, paused
  float x = 0.0f;   // position, wheel x or axis value
  float y = 0.0f;   // position or wheel y

  static InputEvent Key(KeyCode key, bool down);
  static InputEvent Pointer(int id, TouchPhase phase, float x, float y);
  static InputEvent MouseMove(float x, float y);
  static InputEvent MouseButton(int button, bool down);
  static InputEvent Wheel(float dx, float dy);
  static InputEvent PadButton(int pad, GamepadButton button, bool down);
  static InputEvent PadAxis(int pad, GamepadAxis axis, float value);
  // `style` travels with a connection (recorded only when not Generic).
  static InputEvent PadConnected(int pad, bool connected, GamepadStyle style = GamepadStyle::Generic);
  static InputEvent Back();
  static InputEvent ReleaseAll();
  static InputEvent Pause(bool paused);
  static InputEvent Quit();
  static InputEvent Viewport(int width, int height);

  friend bool operator==(const InputEvent&, const InputEvent&) = default;

  nlohmann::json ToJson() const;
  // Reverse of ToJson. Unknown kinds and names, and numbers outside their field's range (a pointer id
  // of 4294967297) are refused: nullopt and, when `error` is given, a message naming the element,
  // e.g. "[1]: pointer id 4294967297 is out of range (0 to 2147483647)".
  static std::optional<InputEvent> FromJson(const nlohmann::json& json, std::string* error = nullptr);
};

}  // namespace engine
