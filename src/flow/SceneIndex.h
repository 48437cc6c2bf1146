#pragma once
// Build numbers of the game's scenes. The boot scene is loaded first; every move between the menus
// and the battle passes through the empty scene.

enum class SceneIndex : int {
  Boot = 0,
  EmptyScene = 1,
  MainScene = 2,
  Battle = 3,
};

constexpr int BuildIndex(SceneIndex scene) {
  return static_cast<int>(scene);
}

// "Boot", "EmptyScene", "MainScene", "Battle"; "" for another number.
const char* SceneName(int buildIndex);
