#pragma once
// Gamepad buttons and axes in a standard pad layout (four face buttons, two shoulders, two sticks,
// two triggers, a d-pad). Backends map their controllers onto these.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class GamepadButton : std::uint8_t {
  A,  // bottom face button
  B,  // right face button
  X,  // left face button
  Y,  // top face button
  LeftShoulder,
  RightShoulder,
  Back,
  Start,
  LeftStick,   // pressing the left stick in
  RightStick,  // pressing the right stick in
  DPadUp,
  DPadDown,
  DPadLeft,
  DPadRight,
  Count
};

// Stick axes run -1..1 with +x to the right and +y UP (backends flip devices that report y down).
// Triggers run 0 (released) .. 1 (fully pulled).
enum class GamepadAxis : std::uint8_t { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };

// How a pad marks its buttons, for on-screen hints: letters with A at the bottom, shapes, letters
// with B at the bottom (A and B, X and Y trade places), or unknown. Backends tell it per pad.
enum class GamepadStyle : std::uint8_t { Generic, Letters, Shapes, MirroredLetters };
// "Generic", "Letters", "Shapes", "MirroredLetters"; the reverse ignores case.
std::string_view GamepadStyleName(GamepadStyle style);
std::optional<GamepadStyle> ParseGamepadStyle(std::string_view name);

inline constexpr std::size_t kGamepadButtonCount = static_cast<std::size_t>(GamepadButton::Count);
inline constexpr std::size_t kGamepadAxisCount = static_cast<std::size_t>(GamepadAxis::Count);

// Names as written in bindings files ("A", "LeftShoulder", "DPadLeft"; "LeftX", "TriggerRight").
std::string_view GamepadButtonName(GamepadButton button);
std::string_view GamepadAxisName(GamepadAxis axis);
// Reverse lookups, ignoring case; unknown names give nullopt.
std::optional<GamepadButton> ParseGamepadButton(std::string_view name);
std::optional<GamepadAxis> ParseGamepadAxis(std::string_view name);

// True for the two trigger axes (range 0..1 rather than -1..1).
constexpr bool IsTrigger(GamepadAxis axis) {
  return axis == GamepadAxis::TriggerLeft || axis == GamepadAxis::TriggerRight;
}
// The other axis of the same stick (LeftX <-> LeftY, RightX <-> RightY); triggers have none.
std::optional<GamepadAxis> StickPartner(GamepadAxis axis);

}  // namespace engine
