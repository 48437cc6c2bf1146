#pragma once
// The three curtains of GlobalGUI: the one a fight is entered behind, the one the menu scene is
// loaded behind, and the one every menu switch happens behind.

#include <memory>

#include "engine/coroutine/Coroutine.h"
#include "flow/LoadCurtain.h"
#include "flow/SceneIndex.h"

class LoadBattle : public LoadCurtain {
 public:
  // Raise; then the empty scene is loaded at once and `callback` runs.
  void EnterBattle(Action callback);
  // Lower (the battle's opening does it).
  void HideLoadBattle();
};

class LoadMainMenu : public LoadCurtain {
 public:
  // Seconds the curtain stays up after its scene has loaded.
  static constexpr float kSettleSeconds = 1.0f;

  // Raise; then LoadScene(sceneIndex).
  void ShowBackground(SceneIndex sceneIndex);
  // Loads the scene in the background, looking at its progress once per frame, then waits
  // kSettleSeconds.
  engine::Coroutine LoadScene(SceneIndex index);
  // Lower.
  void HideBackground();
};

class LoadUIView : public LoadCurtain {
 public:
  // Raise; then `action` (the switch).
  void StartoadView(Action action);
  // Lower; then `action`, if any. Nothing to lower when the curtain is not up: `action` runs now.
  void EndLoadView(Action action);
};
