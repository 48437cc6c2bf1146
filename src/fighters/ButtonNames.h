#pragma once
// The names the fighters and the pilots read and press in the control kit. They must match
// content/Settings/Controls.json, which registers them (in the order recordings index them).

#include <string_view>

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
