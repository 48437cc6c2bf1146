/*
 * Sets up the extras of a fight in one pass: stored control layout, combo read-out, then the
 * training panel when the mode is TRANING.
 */
#include "battle/training/BattleTools.h"

#include "battle/InGameGUI.h"
#include "battle/InGameManager.h"
#include "battle/controls/ControlLayout.h"
#include "battle/training/ComboReadout.h"
#include "battle/training/TrainingPanel.h"

namespace battle_tools {

// Without a HUD or its controls object the layout step is skipped and the rest still opens.
void Open(InGameManager& battle) {
  // The player's own layout of the on-screen controls.
  if (InGameGUI* gui = InGameGUI::I()) {
    if (engine::GameObject* controls = gui->battleControls.Get()) ControlLayout::Stored().ApplyTo(*controls);
  }
  ComboReadout::Open(battle);
  if (battle.Mode() == GameMode::TRANING) TrainingPanel::Open(battle);
}

}  // namespace battle_tools
