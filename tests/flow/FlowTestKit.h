#pragma once
// The whole game in a test: the shipped content, a fresh data folder, the boot scene, frames of
// 1/60 s, and the trace records of the run.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SecurePrefs.h"
#include "fighters/BattleTrace.h"
#include "flow/GameBoot.h"
#include "flow/SceneIndex.h"
#include "flow/menus/MenuView.h"
#include "ui/ViewManager.h"

class FlowGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dataDir_ =
        std::filesystem::temp_directory_path() /
        ("valdrome_flow_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dataDir_);
    engine::DataFolder::SetPath(dataDir_);
    engine::PlayerPrefs::Reload();
    engine::SecurePrefs::Reload();
    ASSERT_TRUE(game_boot::PrepareContent(VALDROME_CONTENT_DIR));
    game_boot::PrepareEngine(engine, game_boot::Sheets::OnDemand);
    BattleTrace::SetSink([this](const engine::Json& record) { records.push_back(record); });
  }
  void TearDown() override {
    BattleTrace::SetSink({});
    game_boot::ForgetGameWide();
    engine::PlayerPrefs::Reload();
    engine::SecurePrefs::Reload();
    engine::DataFolder::SetPath({});
    std::filesystem::remove_all(dataDir_);
  }

  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i)
      engine.Tick(game_boot::kFixedDt);
  }
  // Ticks until `done` (checked after each frame); false when `limit` frames were not enough.
  bool TickUntil(const std::function<bool()>& done, int limit = 60 * 20) {
    for (int i = 0; i < limit; ++i) {
      Tick();
      if (done()) return true;
    }
    return false;
  }

  int ActiveScene() {
    const engine::Scene* scene = engine.scenes().GetActiveScene();
    return scene != nullptr ? scene->buildIndex() : -1;
  }
  static MenuView* Menu() {
    const ViewManager* views = ViewManager::Existing();
    return views != nullptr ? dynamic_cast<MenuView*>(views->currentView.Get()) : nullptr;
  }
  static bool MenuTakesInput() {
    const MenuView* menu = Menu();
    return menu != nullptr && menu->IsInteractive();
  }
  // Boots the game and waits for the main menu to take input.
  void BootToMenu() {
    engine.scenes().LoadScene(BuildIndex(SceneIndex::Boot));
    ASSERT_TRUE(TickUntil(MenuTakesInput)) << "the main menu never took input";
  }

  // The first record of `event` whose `key` is `value`, from position `from`; records.size() if none.
  std::size_t Find(const std::string& event, const std::string& key, const std::string& value,
                   std::size_t from = 0) const {
    for (std::size_t i = from; i < records.size(); ++i) {
      const engine::Json& r = records[i];
      if (r.value("event", "") == event && r.contains(key) && r[key].is_string() && r[key] == value) return i;
    }
    return records.size();
  }

  engine::Engine engine;
  std::vector<engine::Json> records;

 private:
  std::filesystem::path dataDir_;
};
