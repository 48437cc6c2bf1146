#pragma once
// Fixture of the tests that read the shipped content with every battle component type known: the
// fighter templates, forms, controllers and clips as the game loads them (no battle is built).

#include <gtest/gtest.h>

#include "battle/BattleComponents.h"
#include "data/ConfigWarrior.h"
#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"

class ShippedContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::Clear();
    engine::Resources::SetRoot(VALDROME_CONTENT_DIR);
    engine::RegisterEngineComponents();
    RegisterBattleComponents();
  }

  // The shipped warrior table (a failed assertion when it is missing).
  const ConfigWarrior* LoadWarriors() {
    const auto* table = engine::Resources::Load<ConfigWarrior>(ConfigWarrior::kResource);
    EXPECT_NE(table, nullptr);
    return table;
  }
};
