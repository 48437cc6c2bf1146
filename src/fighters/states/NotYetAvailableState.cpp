#include "fighters/states/NotYetAvailableState.h"

#include "bot/BOTControl.h"
#include "fighters/NpcControl.h"

void PlayerNotYetAvailableState::Leave() {
  _fighter->ChangeState(StateID::IDLE_STATE);
}

void NPCNotYetAvailableState::Leave() {
  auto* npc = static_cast<NpcControl*>(_fighter);
  if (BOTControl* bot = npc->botControl.Get()) {
    bot->EndCurrentTask();
  } else {
    npc->ChangeState(StateID::IDLE_STATE);
  }
}
