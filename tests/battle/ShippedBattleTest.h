#pragma once
// Fixture of the tests that play in the real battle scene with the shipped content: a training
// fight (the bot stands still and nobody takes damage), released into idle, with the trace
// records of the test.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/InGameManager.h"
#include "engine/core/Engine.h"
#include "fighters/BaseCharacter.h"
#include "fighters/BattleTrace.h"
#include "flow/GameBoot.h"

class ShippedBattleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game_boot::PrepareContent(VALDROME_CONTENT_DIR);
    MatchOptions match;
    match.mode = "TRANING";
    match.ai = 0;
    std::string error;
    ASSERT_TRUE(game_boot::BootBattle(engine, match, game_boot::Sheets::OnDemand, error)) << error;
    for (int frame = 0; frame < 60 * 8 && !Released(); ++frame)
      Tick();
    ASSERT_TRUE(Released());
    BattleTrace::SetSink([this](const engine::Json& record) { records.push_back(record); });
  }
  void TearDown() override {
    BattleTrace::SetSink({});
    game_boot::ForgetGameWide();
  }

  bool Released() const {
    const InGameManager* m = InGameManager::Existing();
    return m != nullptr && m->playerP1 != nullptr && m->npcP2 != nullptr &&
           m->playerP1->currentStateID() == StateID::IDLE_STATE &&
           m->npcP2->currentStateID() == StateID::IDLE_STATE;
  }
  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i)
      engine.Tick(game_boot::kFixedDt);
  }
  BaseCharacter* player() const { return InGameManager::I()->playerP1; }
  BaseCharacter* bot() const { return InGameManager::I()->npcP2; }

  engine::Engine engine;
  std::vector<engine::Json> records;
};
