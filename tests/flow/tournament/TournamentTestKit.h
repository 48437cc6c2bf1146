#pragma once
// The tournament manager over the shipped tables and a fresh save, with brackets set by hand.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "../FlowTestKit.h"
#include "data/DataManager.h"
#include "flow/TournamentManager.h"

class TournamentKitTest : public FlowGameTest {
 protected:
  void SetUp() override {
    FlowGameTest::SetUp();
    std::string error;
    ASSERT_TRUE(game_boot::LoadGameData(engine, {}, error)) << error;
    DataManager::I()->LoadSaveGameData();
    tm = TournamentManager::I();
  }

  // Positions 0..7 with warriors 1000 + position and the given wins, in round `round`.
  void SetBracket(std::int32_t round, const std::array<std::int32_t, 8>& wins) {
    TournamentData data;
    data.currentRound = round;
    for (std::size_t i = 0; i < wins.size(); ++i)
      data.warriorList[i] = {1000 + static_cast<std::int32_t>(i), wins[i]};
    tm->tournamentData = data;
  }
  std::array<std::int32_t, 8> WinsNow() const {
    std::array<std::int32_t, 8> out{};
    for (std::size_t i = 0; i < out.size(); ++i)
      out[i] = tm->tournamentData->warriorList[i].currentRound;
    return out;
  }
  // Destroys the manager and forgets the store's cache, as a restart of the game does, and
  // returns the manager of the next run after its load.
  TournamentManager* Restart() {
    engine::Object::DestroyImmediate(tm->gameObject());
    engine::SecurePrefs::Reload();
    tm = TournamentManager::I();
    tm->LoadTournamentData();
    return tm;
  }

  TournamentManager* tm = nullptr;
};
