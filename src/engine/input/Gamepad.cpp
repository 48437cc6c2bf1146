/*
 * Translates gamepad enums to names and back by using the enum value as an index into constant
 * tables. Writing a name is a checked table read, parsing is a search through the same table, so
 * both directions agree. StickPartner stands apart and pairs up the two axes of a stick.
 */
#include "engine/input/Gamepad.h"

#include <array>

#include "engine/input/NameMatch.h"

namespace engine {
namespace {

// Must follow the order of GamepadButton. An entry too few still compiles and leaves an empty name
// at the end.
constexpr std::array<std::string_view, kGamepadButtonCount> kButtonNames = {
    "A",     "B",         "X",          "Y",      "LeftShoulder", "RightShoulder", "Back",
    "Start", "LeftStick", "RightStick", "DPadUp", "DPadDown",     "DPadLeft",      "DPadRight"};

// Same order as GamepadAxis.
constexpr std::array<std::string_view, kGamepadAxisCount> kAxisNames = {
    "LeftX", "LeftY", "RightX", "RightY", "TriggerLeft", "TriggerRight"};

constexpr std::array<std::string_view, 4> kStyleNames = {"Generic", "Letters", "Shapes", "MirroredLetters"};

// The position of the match becomes the enum value, which is why table order matters.
template <typename Enum, std::size_t N>
std::optional<Enum> Find(const std::array<std::string_view, N>& names, std::string_view name) {
  for (std::size_t i = 0; i < N; ++i) {
    if (NamesMatch(names[i], name)) return static_cast<Enum>(i);
  }
  return std::nullopt;
}

}  // namespace

std::string_view GamepadButtonName(GamepadButton button) {
  const auto index = static_cast<std::size_t>(button);
  // Catches Count and any value cast from outside the enum.
  return index < kButtonNames.size() ? kButtonNames[index] : std::string_view("?");
}

std::string_view GamepadAxisName(GamepadAxis axis) {
  const auto index = static_cast<std::size_t>(axis);
  return index < kAxisNames.size() ? kAxisNames[index] : std::string_view("?");
}

std::string_view GamepadStyleName(GamepadStyle style) {
  const auto index = static_cast<std::size_t>(style);
  // Falls back to a real style name, so unlike "?" the result can be parsed again.
  return index < kStyleNames.size() ? kStyleNames[index] : std::string_view("Generic");
}

std::optional<GamepadStyle> ParseGamepadStyle(std::string_view name) {
  return Find<GamepadStyle>(kStyleNames, name);
}

std::optional<GamepadButton> ParseGamepadButton(std::string_view name) {
  return Find<GamepadButton>(kButtonNames, name);
}

std::optional<GamepadAxis> ParseGamepadAxis(std::string_view name) {
  return Find<GamepadAxis>(kAxisNames, name);
}

std::optional<GamepadAxis> StickPartner(GamepadAxis axis) {
  switch (axis) {
    case GamepadAxis::LeftX:
      return GamepadAxis::LeftY;
    case GamepadAxis::LeftY:
      return GamepadAxis::LeftX;
    case GamepadAxis::RightX:
      return GamepadAxis::RightY;
    case GamepadAxis::RightY:
      return GamepadAxis::RightX;
    // Triggers end up here and so get the single-axis dead zone in BindingSource.
    default:
      return std::nullopt;
  }
}

}  // namespace engine
