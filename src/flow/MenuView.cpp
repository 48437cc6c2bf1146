/*
 * Drives the main menu from button press to fight or quit prompt. Setup resets the screen,
 * WalkedIn lowers the curtain and gives FIGHT the focus, and both buttons then act only while
 * IsInteractive holds. A fight completes the match record first and hands it to the game manager,
 * whose OnPlay takes over.
 */
#include "flow/MenuView.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "audio/AudioManager.h"
#include "data/ConfigBattleMap.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigWarrior.h"
#include "data/DataManager.h"
#include "data/GameManager.h"
#include "engine/platform/Application.h"
#include "engine/ui/UISystem.h"
#include "flow/GlobalGUI.h"
#include "ui/DialogManager.h"
#include "ui/DialogParams.h"
#include "ui/ViewManager.h"

namespace {

bool IsWarrior(std::int32_t id) {
  const ConfigWarrior* warriors = ConfigDataManager::configWarrior;
  return warriors != nullptr && warriors->GetRecord(id) != nullptr;
}

// Until the versus screen exists: the picks the record lacks, from the unlocked roster.
void FillMissingPicks(GameManager& gm) {
  // With unlocked warriors 3, 5 and 7 and neither pick valid, the player gets 3 and the opponent
  // 5. The player is settled first because the opponent search skips that id. If nobody else is
  // unlocked, the opponent becomes a copy of the player's pick.
  const std::vector<std::int32_t>& unlocked = DataManager::I()->saveData.unlockCharacter();
  if (!IsWarrior(gm.player_id) && !unlocked.empty()) gm.player_id = unlocked.front();
  if (!IsWarrior(gm.npc_id)) {
    const auto other = std::find_if(unlocked.begin(), unlocked.end(),
                                    [&gm](std::int32_t id) { return id != gm.player_id && IsWarrior(id); });
    gm.npc_id = other != unlocked.end() ? *other : gm.player_id;
  }
  // Without a map table there is nothing to check against, so the stored map id stays.
  const ConfigBattleMap* maps = ConfigDataManager::configBattleMap;
  if (maps != nullptr && maps->GetRecord(gm.map_id) == nullptr) gm.RandomMap();
}

}  // namespace

void MenuView::Awake() {
  if (engine::Button* button = BTN_FIGHT.Get()) button->AddListener([this] { OnFight(); }, this);
  if (engine::Button* button = BTN_QUIT.Get()) button->AddListener([this] { OnQuit(); }, this);
}

void MenuView::Setup(const ViewParams*) {
  // Setup must clear this, or a menu shown again after a fight would ignore both buttons.
  chosen_ = false;
  if (engine::Text* power = LBL_POWER.Get()) power->text = fmt::format("{}", DataManager::I()->power());
}

void MenuView::WalkedIn() {
  if (LoadUIView* curtain = GlobalGUI::UIView()) curtain->EndLoadView(nullptr);
  if (engine::Button* button = BTN_FIGHT.Get()) engine::UISystem::I().SetFocus(button, false);
}

bool MenuView::IsInteractive() const {
  const engine::Canvas* canvas = _canv.Get();
  if (canvas == nullptr || !canvas->enabled() || chosen_) return false;
  // Existing is used rather than Ensure, so asking about input never builds the curtain holder.
  const GlobalGUI* gui = GlobalGUI::Existing();
  if (gui != nullptr && gui->AnyCurtainUp()) return false;
  const ViewManager* views = ViewManager::Existing();
  return views != nullptr && views->currentView.Get() == this;
}

void MenuView::OnFight() {
  if (chosen_ || !IsInteractive()) return;
  // Set before anything else happens, so a second press cannot start another fight.
  chosen_ = true;
  AudioManager::I()->PlaySound(MenuSoundIndex::FIGHT);
  GameManager* gm = GameManager::I();
  gm->gameMode = GameMode::VERSUS;
  FillMissingPicks(*gm);
  gm->OnPlay();
}

void MenuView::OnQuit() {
  if (chosen_ || !IsInteractive()) return;
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  // chosen_ stays false here, so answering no leaves the menu usable.
  DialogManager::Show(DialogIndex::YesNoDialog, YesNoDialogParams("QUIT", "Leave the game?", [](bool yes) {
                        if (yes) engine::Application::Quit();
                      }));
}
