#pragma once
// Fixture of the pilot tests: both fighters built and idle, the bot's idle and first combo step
// replaced by probes, the game's random stream seeded, and a frame driver that publishes what a pilot pressed
// through the kit.

#include "../fighters/FighterTestKit.h"
#include "bot/BOTControl.h"
#include "bot/Pilot.h"
#include "engine/core/Random.h"

namespace fighter_test {

class PilotTest : public FighterTest {
 protected:
  void SetUp() override {
    FighterTest::SetUp();
    BuildFighters<PlayerControl, NpcControl, BOTControl>();
    player->ChangeState(StateID::IDLE_STATE);
    Probe(bot, StateID::IDLE_STATE);
    Probe(bot, StateID::ATTACK_COMBO_0_STATE);
    bot->ChangeState(StateID::IDLE_STATE);
    engine::Random::InitState(3);  // the game's stream, fixed for the bot side
  }

  // Drives one frame and publishes what the pilot pressed.
  void Drive(Pilot& pilot) {
    pilot.Drive(player);
    input.Update();
  }
  const engine::TouchControls& kit() const { return input.controls; }

  ScriptedInput input;
};

}  // namespace fighter_test
