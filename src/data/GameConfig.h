/*
 * Compile-time constants for a reward amount, an effect pool name and resource paths, two of which
 * take an argument at {0}.
 */
#pragma once
// The game's named constants.

struct GameConfig {
  static constexpr int WATCH_VIDEO_MONEY = 200;
  static constexpr const char* EFFECT_POOL_NAME = "InGameEffect";
  static constexpr const char* MAP_PATH = "Map/{0}";
  static constexpr const char* NPC_PREFAB_PATH = "Characters/AI";
  static constexpr const char* PLAYER_PREFAB_PATH = "Characters/PLAYER";
  static constexpr const char* FIGHETR_CONFIG_PATH = "CharacterInfo/{0}";
};
