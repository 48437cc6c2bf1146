#pragma once
// The pause screen of a battle entered from the menus, installed by the screen itself while the
// battle's views exist. Without one (the battle run on its own) the HUD's own overlay pauses.

class PauseScreen {
 public:
  virtual ~PauseScreen() = default;
  // Shows the pause screen, which pauses the battle.
  virtual void ShowPauseScreen() = 0;
};
