/*
 * Ends the unavailable actions: the player idles, the bot goes through EndTask.
 */
#include "fighters/states/NotYetAvailableState.h"

#include "fighters/NpcControl.h"

void PlayerNotYetAvailableState::Leave() {
  _fighter->ChangeState(StateID::IDLE_STATE);
}

void NPCNotYetAvailableState::Leave() {
  static_cast<NpcControl*>(_fighter)->EndTask();
}
