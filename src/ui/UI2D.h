#pragma once
// Positions of the menu scenery roots: the sprite backdrops that stand behind the menu views.

#include <cstdint>

enum class UI2D : std::int32_t {
  MENU = 0,
  ARCADE = 1,
  VERSUS = 2,
  BOSSMODE = 3,
  TOURNAMENT = 4,
  UNLOCK = 5,
  TUTORIAL = 6,
};

inline constexpr int kUI2DCount = 7;
