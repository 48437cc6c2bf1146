#pragma once
// Fixture of the bot tests: both fighters built, every bot state and the player's attack and skill
// states replaced by probes (so the bot's decisions are seen as state changes and CanEnterState is
// under the test's control), the bot's tuning pointed at a record owned by the test (all zero to
// start with) and the random generator seeded.

#include <gtest/gtest.h>

#include <memory>

#include "../fighters/FighterTestKit.h"
#include "bot/BOTControl.h"
#include "engine/core/Random.h"

namespace bot_test {

class BotTest : public fighter_test::FighterTest {
 protected:
  static constexpr std::uint64_t kSeed = 1234;

  void SetUp() override {
    FighterTest::SetUp();
    BuildFighters<PlayerControl, NpcControl, BOTControl>();
    brain = bot->GetComponent<BOTControl>();
    ASSERT_NE(brain, nullptr);
    brain->botParam = &setting;
    for (int id = 1; id <= static_cast<int>(StateID::DEAD_STATE); ++id) {
      Probe(bot, static_cast<StateID>(id));
      Probe(player, static_cast<StateID>(id));
    }
    engine::Random::InitState(kSeed);
  }

  fighter_test::ProbeState* BotState(StateID id) const {
    return static_cast<fighter_test::ProbeState*>(bot->GetState(id));
  }

  // Puts the bot `dx`, `dy` world units from the player.
  void PlaceBot(float dx, float dy = 0) {
    const engine::Vector3 p = player->transform()->position();
    bot->transform()->SetPosition({p.x + dx, p.y + dy, p.z});
  }

  // The bot in `id`, with no pending alerts and no log yet.
  void StartIn(StateID id) {
    bot->ChangeState(id);
    brain->ResetAlertData();
    log.clear();
  }

  template <typename Param>
  const Param* EnteredWith(StateID id) const {
    return dynamic_cast<const Param*>(BotState(id)->lastEnterParam.get());
  }

  StateID Current() const { return bot->currentStateID(); }

  BOTSetting setting;  // every rate 0, every distance 0
  BOTControl* brain = nullptr;
};

}  // namespace bot_test
