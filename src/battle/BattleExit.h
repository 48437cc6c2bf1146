#pragma once
// What the scene flow does around a battle entered from the menus: its curtain, leaving and the
// same fight again. Without one (the direct battle entry) leaving only raises
// InGameManager::onLeaveBattle, a rematch reloads the scene and only the scene's own curtain lifts.

class BattleExit {
 public:
  virtual ~BattleExit() = default;
  // Back to the menus.
  virtual void LeaveBattle() = 0;
  // The same fight again, without the menus.
  virtual void RematchBattle() = 0;
  // The opening lifts the curtain the battle was entered behind.
  virtual void HideLoadBattle() = 0;
};
