#pragma once
// Small enumerations shared by the menus, the fight set-up and the battle. The numbers are
// stored in the save record and in the tables, so they must not change.

#include <cstdint>

// The five game modes; also the ids of the game-mode table.
enum class GameMode : std::int32_t {
  TOURNAMENT = 0,
  VERSUS = 1,
  CHALLENGES = 2,
  TRANING = 3,
  BOSS = 4,
};

// The player's difficulty setting.
enum class GAME_DIFFICULT : std::int32_t {
  EASY = 0,
  NORMAL = 1,
  HARD = 2,
};

// BLUE is the player's side, RED the bot's.
enum class TEAM : std::int32_t {
  BLUE = 0,
  RED = 1,
};

// Eight screen directions, NONE for no direction.
enum class Direction : std::int32_t {
  NONE = -1,
  LEFT = 0,
  RIGHT = 1,
  UP = 2,
  DOWN = 3,
  LEFT_UP = 4,
  LEFT_DOWN = 5,
  RIGHT_UP = 6,
  RIGHT_DOWN = 7,
};
