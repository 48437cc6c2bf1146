#pragma once
// The scene flow around the match record: what the game manager hands over (a fight to start, a
// scene having loaded) and what a battle entered from the menus hands back (leaving it, the same
// fight again, its curtain). Added by the boot beside the game manager and installed for both as
// long as it lives; it also lends the view curtain to the dialogs.

#include "battle/BattleExit.h"
#include "data/GameManager.h"
#include "engine/core/Behaviour.h"

class GameFlow : public engine::Behaviour, public GameFlowHooks, public BattleExit {
 public:
  GameFlow() { SkipFrameCallbacks(); }

  // The tournament's, challenge's or boss's part of the match, the random parts, then the battle
  // behind the battle curtain.
  void OnPlay(GameManager& gm) override;
  // The menu scene: the game manager's default view, the curtain lowered once it has walked in, the
  // menu music. The battle: the battle music.
  void OnLevelFinishedLoading(GameManager& gm, engine::Scene* scene, engine::LoadSceneMode mode) override;

  // Back to the menus through the empty scene, behind the menu curtain: to the screen the caller
  // chose with ClearToMenu, else to the main menu.
  void LeaveBattle() override;
  // The same fight through the empty scene, behind the battle curtain.
  void RematchBattle() override;
  void HideLoadBattle() override;

 protected:
  void Awake() override;
  void OnDestroy() override;
};
