#pragma once
// The plain screen after a fight: "YOU WIN" or "YOU LOSE" and two buttons. REMATCH (R, Enter, the
// pad's A) fights the same match again; QUIT (Escape, the pad's B) leaves the battle.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class ResultView : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> LBL_TITLE;
  engine::Ref<engine::Button> BTN_REMATCH;
  engine::Ref<engine::Button> BTN_QUIT;
  engine::Color winColor{1.0f, 0.85f, 0.42f, 1.0f};
  engine::Color loseColor{0.66f, 0.74f, 0.94f, 1.0f};

  // Covers the banners and shows the view with the fight's outcome.
  void Show(bool isPlayerWin);
  void Rematch();
  void Quit();

 protected:
  void Awake() override;
  void Update() override;

 private:
  // One choice only: the scene is going away.
  bool chosen_ = false;
  // Keys pressed on the frame the view came up were not aimed at it.
  bool armed_ = false;
};
