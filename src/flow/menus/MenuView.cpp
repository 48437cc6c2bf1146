/*
 * Runs the main menu: button handlers pass through one guarded exit, and Update turns the back key
 * into the quit question. Setup clears the choice flag, PreWalkIn sets the scenery, and WalkedIn
 * lowers the curtain and gives focus to the versus button. A screen choice sets the flag, so later
 * presses do nothing until the next Setup. The match settings that the choices write live in
 * GameManager, which the following screens share.
 */
#include "flow/menus/MenuView.h"

#include <algorithm>
#include <vector>

#include "audio/AudioManager.h"
#include "data/ConfigBattleMap.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigWarrior.h"
#include "data/DataManager.h"
#include "data/GameManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/ui/NavigationKeys.h"
#include "engine/ui/UISystem.h"
#include "flow/GlobalGUI.h"
#include "flow/menus/MenuSwitch.h"
#include "flow/menus/MenuText.h"
#include "ui/DialogManager.h"
#include "ui/DialogParams.h"
#include "ui/ViewManager.h"

namespace {

bool IsWarrior(std::int32_t id) {
  const ConfigWarrior* warriors = ConfigDataManager::configWarrior;
  return warriors != nullptr && warriors->GetRecord(id) != nullptr;
}

void FillMissingPicks(GameManager& gm) {
  // The player is settled before the opponent, because the opponent search skips the player's id.
  // With 3 and 5 unlocked, player 3 and no valid opponent, the opponent becomes 5.
  const std::vector<std::int32_t>& unlocked = DataManager::I()->saveData.unlockCharacter();
  if (!IsWarrior(gm.player_id) && !unlocked.empty()) gm.player_id = unlocked.front();
  if (!IsWarrior(gm.npc_id)) {
    const auto other = std::find_if(unlocked.begin(), unlocked.end(),
                                    [&gm](std::int32_t id) { return id != gm.player_id && IsWarrior(id); });
    // When no other unlocked warrior is found, the player's own id is used, so the fight becomes a
    // mirror match.
    gm.npc_id = other != unlocked.end() ? *other : gm.player_id;
  }
  const ConfigBattleMap* maps = ConfigDataManager::configBattleMap;
  if (maps != nullptr && maps->GetRecord(gm.map_id) == nullptr) gm.RandomMap();
}

void Bind(const engine::Ref<engine::Button>& ref, MenuView* view, void (MenuView::*handler)()) {
  // A reference that resolves to nothing is skipped, so a template may leave out a button.
  if (engine::Button* button = ref.Get()) button->AddListener([view, handler] { (view->*handler)(); }, view);
}

}  // namespace

void MenuView::Awake() {
  Bind(BTN_STORY, this, &MenuView::OnStory);
  Bind(BTN_VERSUS, this, &MenuView::OnVersus);
  Bind(BTN_TOURNAMENT, this, &MenuView::OnTournament);
  Bind(BTN_TRANING, this, &MenuView::OnTraning);
  Bind(BTN_MODES, this, &MenuView::OnModes);
  Bind(BTN_SETTING, this, &MenuView::OnSetting);
  Bind(BTN_SHOP, this, &MenuView::OnSkinShop);
  Bind(BTN_CREDIT, this, &MenuView::OnCredit);
}

void MenuView::Setup(const ViewParams*) {
  // The flag is still set from the previous visit; without this reset the buttons would stay dead
  // when the menu is shown again.
  chosen_ = false;
  if (engine::Text* power = LBL_POWER.Get()) power->text = menu_text::Power(DataManager::I()->power());
}

bool MenuView::PreWalkIn() {
  menu_switch::Scenery(UI2D::MENU);
  return true;
}

void MenuView::WalkedIn() {
  menu_switch::Arrived();
  if (engine::Button* button = BTN_VERSUS.Get()) engine::UISystem::I().SetFocus(button, false);
}

bool MenuView::IsInteractive() const {
  const engine::Canvas* canvas = _canv.Get();
  // A disabled canvas or a choice already made refuses input before the curtain and current-view
  // checks are reached.
  if (canvas == nullptr || !canvas->enabled() || chosen_) return false;
  const GlobalGUI* gui = GlobalGUI::Existing();
  if (gui != nullptr && gui->AnyCurtainUp()) return false;
  const ViewManager* views = ViewManager::Existing();
  return views != nullptr && views->currentView.Get() == this;
}

bool MenuView::Leave(ViewIndex view) {
  if (chosen_ || !IsInteractive()) return false;
  // Set before the switch starts, so a second press while the curtain rises cannot start another
  // one.
  chosen_ = true;
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  menu_switch::To(view);
  return true;
}

void MenuView::OnStory() {
  // The mode is written only when Leave accepted the press; a refused press must not alter the
  // shared match settings.
  if (Leave(ViewIndex::ChallengesView)) GameManager::I()->gameMode = GameMode::CHALLENGES;
}

void MenuView::OnVersus() {
  if (Leave(ViewIndex::VersusView)) GameManager::I()->gameMode = GameMode::VERSUS;
}

void MenuView::OnTournament() {
  if (Leave(ViewIndex::TournamentView)) GameManager::I()->gameMode = GameMode::TOURNAMENT;
}

void MenuView::OnTraning() {
  if (Leave(ViewIndex::VersusView)) GameManager::I()->gameMode = GameMode::TRANING;
}

void MenuView::OnModes() {
  Leave(ViewIndex::SelectModeView);
}

void MenuView::OnSetting() {
  Leave(ViewIndex::SettingView);
}

void MenuView::OnSkinShop() {
  Leave(ViewIndex::ShopView);
}

void MenuView::OnCredit() {
  // chosen_ is left alone here: the credits open as a dialog and the menu is not on its way out,
  // so its buttons must work again afterwards.
  if (!IsInteractive()) return;
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  DialogManager::Show(DialogIndex::CreditDialog);
}

void MenuView::OnFight() {
  if (chosen_ || !IsInteractive()) return;
  chosen_ = true;
  AudioManager::I()->PlaySound(MenuSoundIndex::FIGHT);
  GameManager* gm = GameManager::I();
  gm->gameMode = GameMode::VERSUS;
  // The picks must be complete before OnPlay starts the match from them.
  FillMissingPicks(*gm);
  gm->OnPlay();
}

void MenuView::Update() {
  const DialogManager* dialogs = DialogManager::Existing();
  const std::int64_t frame = engine::Time::frameCount();
  if (dialogs != nullptr && !dialogs->dialogStack.empty()) {
    // An open dialog takes the back key itself.
    dialogSeenFrame_ = frame;
    return;
  }
  // If a dialog was last listed in frame 100, frame 101 is still ignored and frame 102 accepts the
  // back key again. The initial -2 lets even frame 0 pass.
  if (frame - dialogSeenFrame_ <= 1) return;
  // Under another screen (the settings, the controls screen over them) the back key is theirs.
  if (const ViewManager* views = ViewManager::Existing();
      views == nullptr || views->currentView.Get() != this)
    return;
  if (!engine::navigation_keys::BackDown(engine::Input::Current())) return;
  const GlobalGUI* gui = GlobalGUI::Existing();
  if (gui != nullptr && gui->AnyCurtainUp()) return;
  AskToQuit();
}

void MenuView::AskToQuit() {
  DialogManager::Show(DialogIndex::YesNoDialog, YesNoDialogParams(kQuitTitle, kQuitMessage, [](bool yes) {
                        if (yes) engine::Application::Quit();
                      }));
  // Marks the dialog as seen at once, without waiting for the next Update to find it on the stack.
  dialogSeenFrame_ = engine::Time::frameCount();
}
