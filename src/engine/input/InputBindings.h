#pragma once
// Keyboard and gamepad bindings for the control kit, as read from a bindings file
// (content/Settings/Input.json). Shape of the file:
//
//   { "gamepadDeadZone": 0.2,
//     "axes": { "MoveX": { "keys": [{"negative": "A", "positive": "D"}],
//                          "gamepadButtons": [{"negative": "DPadLeft", "positive": "DPadRight"}],
//                          "gamepadAxes": [{"axis": "LeftX", "invert": false, "deadZone": 0.25}] } },
//     "buttons": { "Fire": { "keys": ["J"], "gamepadButtons": ["X"],
//                            "gamepadAxes": [{"axis": "TriggerRight", "threshold": 0.5}] } } }
//
// Every key is optional except "axis" inside a gamepad axis entry; unknown keys are errors so typos
// do not pass silently. Axis and button names must already be registered in the kit.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/input/ControlNames.h"
#include "engine/input/Gamepad.h"
#include "engine/input/KeyCode.h"

namespace engine {

struct KeyPairBinding {  // -1 while `negative` is held, +1 while `positive` is held
  KeyCode negative = KeyCode::None;
  KeyCode positive = KeyCode::None;
};

struct GamepadButtonPairBinding {
  std::optional<GamepadButton> negative;
  std::optional<GamepadButton> positive;
};

struct GamepadAxisBinding {
  GamepadAxis axis = GamepadAxis::LeftX;
  bool invert = false;
  float deadZone = 0.2f;  // sticks: radial over both axes of the stick; triggers: along the axis
};

struct GamepadThresholdBinding {  // an axis used as a button
  GamepadAxis axis = GamepadAxis::TriggerRight;
  float threshold = 0.5f;  // > 0: held at or above it; < 0: held at or below it
};

struct AxisBindings {
  std::string name;
  std::vector<KeyPairBinding> keys;
  std::vector<GamepadButtonPairBinding> gamepadButtons;
  std::vector<GamepadAxisBinding> gamepadAxes;
};

struct ButtonBindings {
  std::string name;
  std::vector<KeyCode> keys;
  std::vector<GamepadButton> gamepadButtons;
  std::vector<GamepadThresholdBinding> gamepadAxes;
};

struct InputBindings {
  float gamepadDeadZone = 0.2f;  // default for gamepad axis entries without their own
  std::vector<AxisBindings> axes;
  std::vector<ButtonBindings> buttons;

  // Parses bindings. `fileLabel` names the source in messages. On a problem returns nullopt, logs an
  // Error and, when `error` is given, stores "<file>: <json path>: <what is wrong>",
  // e.g. "Settings/Input.json: buttons.Fire.keys[1]: unknown key 'Jay'".
  static std::optional<InputBindings> FromJson(const nlohmann::json& json, std::string_view fileLabel,
                                               const ControlNames& names, std::string* error = nullptr);
  // Reads and parses a bindings file; a missing file or bad JSON is reported the same way.
  static std::optional<InputBindings> LoadFile(const std::filesystem::path& path, const ControlNames& names,
                                               std::string* error = nullptr);
};

}  // namespace engine
