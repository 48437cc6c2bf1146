#pragma once
// The main menu, for now a plain one: the title, the Kora balance, FIGHT (a versus fight of the
// current match record, any missing pick filled in from the unlocked warriors) and QUIT (asks
// first). Walking in lowers the menu-switch curtain.

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/View.h"

class MenuView : public View {
 public:
  engine::Ref<engine::Text> LBL_POWER;
  engine::Ref<engine::Button> BTN_FIGHT;
  engine::Ref<engine::Button> BTN_QUIT;

  void OnFight();
  void OnQuit();

  void Setup(const ViewParams* viewParams) override;
  void WalkedIn() override;

  // The menu takes input now: it is the current view, no curtain is up and no choice was made.
  bool IsInteractive() const;

 protected:
  void Awake() override;

 private:
  // The screen is on its way out after a choice.
  bool chosen_ = false;
};
