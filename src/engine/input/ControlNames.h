#pragma once
// The names the control kit answers to: axes and buttons, each kind numbered in registration order.
// Sources and snapshots address controls by these indices; game code uses the names.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The kit's built-in names, always registered first in this order.
inline constexpr std::string_view kAxisHorizontal = "Horizontal";
inline constexpr std::string_view kAxisVertical = "Vertical";
inline constexpr std::string_view kButtonAtk = "ATK";
inline constexpr std::string_view kButtonKi = "KI";
inline constexpr std::string_view kButtonTeleport = "TELEPORT";
inline constexpr std::string_view kButtonTransformPower = "TRANSFORM_POWER";
inline constexpr std::string_view kButtonSpecial = "SPECIAL";
inline constexpr std::string_view kButtonBlock = "BLOCK";
inline constexpr std::string_view kButtonCharge = "CHARGE";
inline constexpr std::string_view kButtonScreenTab = "SCREEN_TAB";

class ControlNames {
 public:
  // Holds the built-in axes and buttons.
  ControlNames();

  // Registers a name (case-sensitive) and returns its index; an existing name returns its index.
  // An empty name is refused with -1.
  int AddAxis(std::string_view name);
  int AddButton(std::string_view name);

  // Index of a registered name, or -1.
  int Axis(std::string_view name) const;
  int Button(std::string_view name) const;

  const std::vector<std::string>& axes() const { return axes_; }
  const std::vector<std::string>& buttons() const { return buttons_; }

 private:
  std::vector<std::string> axes_;
  std::vector<std::string> buttons_;
};

}  // namespace engine
