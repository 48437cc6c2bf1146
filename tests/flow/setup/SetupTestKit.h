#pragma once
// The fight set-up screens in the booted game: open a screen as the menus do, read back its lists,
// and swap in small warrior and boss tables so the cases can name positions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../FlowTestKit.h"
#include "data/ConfigBoss.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigWarrior.h"
#include "data/DataManager.h"
#include "flow/GlobalGUI.h"
#include "flow/setup/ChooseView.h"
#include "ui/DialogManager.h"
#include "ui/MessageDialog.h"
#include "ui/ViewManager.h"

class SetupScreenTest : public FlowGameTest {
 protected:
  void SetUp() override {
    FlowGameTest::SetUp();
    BootToMenu();
    realWarriors_ = ConfigDataManager::configWarrior;
    realBosses_ = ConfigDataManager::configBoss;
  }
  void TearDown() override {
    ConfigDataManager::configWarrior = realWarriors_;
    ConfigDataManager::configBoss = realBosses_;
    FlowGameTest::TearDown();
  }

  // The first `count` warriors of the shipped table, with only `unlockedPositions` unlocked.
  void UseWarriors(int count, const std::vector<int>& unlockedPositions) {
    warriors_.records.assign(realWarriors_->records.begin(), realWarriors_->records.begin() + count);
    warriors_.primaryKeyName = "id";
    ConfigDataManager::configWarrior = &warriors_;
    std::vector<std::int32_t>& unlocked = DataManager::I()->saveData.unlockCharacter();
    unlocked.clear();
    for (int position : unlockedPositions)
      unlocked.push_back(warriors_.records[position].id);
  }
  // A boss ladder of `count` bosses, each with `hp`.
  void UseBosses(int count, std::int32_t hp) {
    bosses_.records.clear();
    for (int i = 0; i < count; ++i) {
      ConfigBossRecord boss;
      boss.id = i;
      boss.reward = 100 * (i + 1);
      boss.boss_id = realWarriors_->records[static_cast<std::size_t>(i)].id;
      boss.hp = hp;
      boss.difficult = 1;
      bosses_.records.push_back(boss);
    }
    bosses_.primaryKeyName = "id";
    ConfigDataManager::configBoss = &bosses_;
  }

  // Switches to the screen behind the menu curtain and waits until it takes input.
  template <typename V>
  V* Open(ViewIndex id) {
    GlobalGUI::UIView()->StartoadView([id] { ViewManager::SwitchView(id); });
    V* view = nullptr;
    const bool shown = TickUntil([&view] {
      view = dynamic_cast<V*>(ViewManager::Existing()->currentView.Get());
      return view != nullptr && !GlobalGUI::Existing()->AnyCurtainUp();
    });
    EXPECT_TRUE(shown) << "the screen never took input";
    return shown ? view : nullptr;
  }

  // Table positions of the warrior items in the order the list shows them.
  static std::vector<int> ListedPositions(const ChooseView& view) {
    std::vector<int> out;
    const engine::Transform* content = view.warriorListContent->transform();
    for (int c = 0; c < content->childCount(); ++c) {
      const engine::Transform* child = content->GetChild(c);
      for (int i = 0; i < static_cast<int>(view.fighterList.size()); ++i) {
        if (view.fighterList[static_cast<std::size_t>(i)]->transform() == child) out.push_back(i);
      }
    }
    return out;
  }
  static std::vector<int> LockedPositions(const ChooseView& view) {
    std::vector<int> out;
    for (int i = 0; i < static_cast<int>(view.fighterList.size()); ++i) {
      if (view.fighterList[static_cast<std::size_t>(i)]->OBJ_LOCK->activeSelf()) out.push_back(i);
    }
    return out;
  }
  // Positions whose player (or bot) mark shows.
  static std::vector<int> Marked(const ChooseView& view, bool p1) {
    std::vector<int> out;
    for (int i = 0; i < static_cast<int>(view.fighterList.size()); ++i) {
      const CharacterItem* item = view.fighterList[static_cast<std::size_t>(i)].Get();
      if ((p1 ? item->P1_CHOOOSED : item->P2_CHOOOSED)->activeSelf()) out.push_back(i);
    }
    return out;
  }
  static std::vector<int> MarkedStages(const ChooseView& view) {
    std::vector<int> out;
    for (int i = 0; i < static_cast<int>(view.mapList.size()); ++i) {
      if (view.mapList[static_cast<std::size_t>(i)]->CHOOOSED->activeSelf()) out.push_back(i);
    }
    return out;
  }
  // The text of the top dialog when it is a message, else "".
  static std::string TopMessage() {
    const DialogManager* dialogs = DialogManager::Existing();
    const auto* message =
        dialogs != nullptr ? dynamic_cast<const MessageDialog*>(dialogs->currentDialog.Get()) : nullptr;
    if (message == nullptr || !message->_canv->enabled()) return "";
    return message->msg->text;
  }

  ConfigWarrior warriors_;
  ConfigBoss bosses_;

 private:
  const ConfigWarrior* realWarriors_ = nullptr;
  const ConfigBoss* realBosses_ = nullptr;
};
