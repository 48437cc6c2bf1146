#pragma once
// The match record that the menus write and the battle reads: who fights whom, where, in which
// mode and at which bot level. One game-wide instance that survives scene changes.

#include <cstdint>

#include "data/SharedTypes.h"
#include "data/SingletonMono.h"

enum class GameLoadDirection : std::int32_t {
  MENU_TO_INGAME = 0,
  INGAME_TO_MENU = 1,
  INGAME_TO_INGAME = 2,
};

class GameManager : public SingletonMono<GameManager> {
 public:
  GameManager() { SkipFrameCallbacks(); }

  std::int32_t player_id = 0;  // warrior id of the player's fighter
  std::int32_t npc_id = 0;     // warrior id of the bot's fighter
  std::int32_t map_id = 0;     // map id of the stage
  bool isWin = false;          // the player won the last fight
  GameMode gameMode = GameMode::TOURNAMENT;
  GameLoadDirection loadDirection = GameLoadDirection::MENU_TO_INGAME;
  GAME_DIFFICULT gameDiff = GAME_DIFFICULT::EASY;
  bool isUsedBoostItem = false;        // the player took the pre-fight power-up
  std::int32_t showUnlockWarrior = 0;  // warrior id announced by the unlock screen
  std::int32_t enemyAILv = 0;          // bot level 0..4 of the coming fight
};
