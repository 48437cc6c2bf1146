#pragma once
// The screen after a fight entered from the menus: it pays out and leaves the battle. Installed by
// the screen itself while the battle's views exist. Without one (the battle run on its own) the
// HUD's plain result view comes up instead.

class RewardScreen {
 public:
  virtual ~RewardScreen() = default;
  // The end of the fight has played out; `isPlayerWin` is true when the bot died.
  virtual void ShowRewardScreen(bool isPlayerWin) = 0;
};
