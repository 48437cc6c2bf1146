#pragma once
// The tools around a fight: the player's layout of the on-screen controls and the combo read-out
// in every mode, the training panel in training.

class InGameManager;

namespace battle_tools {

// Called once the fighters stand facing each other, before the opening.
void Open(InGameManager& battle);

}  // namespace battle_tools
