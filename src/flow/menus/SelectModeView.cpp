/*
 * Lets the player pick a game mode and sends GO to the screen that belongs to it. Awake wires the
 * buttons, Setup restores the last picked mode, and each pick redraws the labels through ShowMode.
 * The pick stays local to this screen until GO copies it into GameManager, whereas difficulty
 * steps change GameManager straight away. GO, BACK and SHOP share a flag, so one exit is taken per
 * visit.
 */
#include "flow/menus/SelectModeView.h"

#include <fmt/format.h>

#include "audio/AudioManager.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigGameMode.h"
#include "data/DataManager.h"
#include "data/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UISystem.h"
#include "flow/menus/MenuSwitch.h"
#include "flow/menus/MenuText.h"

namespace {

// The chosen mode outlives the view, which is rebuilt with its group after every battle.
GameMode& RunMode() {
  // A function-level static lives as long as the process, so a new view instance picks up the last
  // choice; it is not written to the save data.
  static GameMode mode = GameMode::VERSUS;
  return mode;
}

void SetText(const engine::Ref<engine::Text>& ref, std::string text) {
  if (engine::Text* label = ref.Get()) label->text = std::move(text);
}

}  // namespace

void SelectModeView::Awake() {
  for (std::size_t i = 0; i < kModeCount; ++i) {
    engine::Image* image = IMG_BTN_MODE[i].Get();
    if (image == nullptr) continue;
    if (auto* button = image->gameObject()->GetComponent<engine::Button>()) {
      // The button's index is its mode value, so the order of the path list in the template must
      // match the GameMode enum. The mode is captured by value because the loop variable is gone
      // when the button is pressed.
      const auto mode = static_cast<GameMode>(i);
      button->AddListener([this, mode] { OnSelectMode(mode); }, this);
    }
  }
  if (engine::GameObject* diff = BTN_DIFF.Get()) {
    // The field refers to the whole object rather than the button, because ShowDifficult hides and
    // shows that object.
    if (auto* button = diff->GetComponent<engine::Button>())
      button->AddListener([this] { OnChangeDiff(); }, this);
  }
  if (engine::Button* button = BTN_GO.Get()) button->AddListener([this] { OnGo(); }, this);
  if (engine::Button* button = BTN_BACK.Get()) button->AddListener([this] { OnBack(); }, this);
  if (engine::Button* button = BTN_SHOP.Get()) button->AddListener([this] { OnShop(); }, this);
}

void SelectModeView::Setup(const ViewParams*) {
  leaving_ = false;
  // Must come before ShowMode, which draws from currentGameMode.
  currentGameMode = RunMode();
  SetText(LBL_MONEY, fmt::format("x{}", DataManager::I()->money()));
  ShowMode();
}

bool SelectModeView::PreWalkIn() {
  menu_switch::Scenery(UI2D::TUTORIAL);
  return true;
}

void SelectModeView::WalkedIn() {
  menu_switch::Arrived();
  if (engine::Button* button = BTN_GO.Get()) engine::UISystem::I().SetFocus(button, false);
}

void SelectModeView::ShowMode() {
  const ConfigGameMode* modes = ConfigDataManager::configGameMode;
  const ConfigGameModeRecord* record =
      modes != nullptr ? modes->GetRecord(static_cast<std::int32_t>(currentGameMode)) : nullptr;
  // Without a record the three labels keep their previous text, while the highlight below still
  // moves to the chosen mode.
  if (record != nullptr) {
    SetText(LBL_MODE_NAME, record->name);
    SetText(LBL_RULE, record->rule);
    SetText(LBL_REWARD, menu_text::Reward(record->reward));
  }
  for (std::size_t i = 0; i < kModeCount; ++i) {
    if (engine::Image* image = IMG_BTN_MODE[i].Get())
      image->color = i == static_cast<std::size_t>(currentGameMode) ? choosedColor : engine::Color::White();
  }
  // Has to run last: for versus it replaces the reward written above, so on HARD the label reads
  // x300 whatever the record holds.
  ShowDifficult();
}

void SelectModeView::ShowDifficult() {
  engine::GameObject* button = BTN_DIFF.Get();
  // Other modes hide the button and return early, which keeps the reward from their own record.
  if (currentGameMode != GameMode::VERSUS) {
    if (button != nullptr) button->SetActive(false);
    return;
  }
  if (button != nullptr) button->SetActive(true);
  const GAME_DIFFICULT diff = GameManager::I()->gameDiff;
  SetText(LBL_DIFF, menu_text::Difficulty(diff));
  SetText(LBL_REWARD, menu_text::VersusReward(diff));
}

void SelectModeView::OnSelectMode(GameMode mode) {
  AudioManager::I()->PlaySound(MenuSoundIndex::CHOOSE);
  currentGameMode = mode;
  // Both copies are updated: the member drives this view, and the static one survives its
  // destruction.
  RunMode() = mode;
  ShowMode();
}

void SelectModeView::OnChangeDiff() {
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  GameManager* gm = GameManager::I();
  gm->gameDiff = menu_text::NextDifficulty(gm->gameDiff);
  // Only the difficulty and its reward depend on this value, so the mode labels need no redraw.
  ShowDifficult();
}

void SelectModeView::OnGo() {
  if (leaving_) return;
  leaving_ = true;
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  // Written before the switch, so the next screen finds the mode already set.
  GameManager::I()->gameMode = currentGameMode;
  switch (currentGameMode) {
    case GameMode::TOURNAMENT:
      menu_switch::To(ViewIndex::TournamentView);
      break;
    case GameMode::CHALLENGES:
      menu_switch::To(ViewIndex::ChallengesView);
      break;
    case GameMode::BOSS:
      menu_switch::To(ViewIndex::BossView);
      break;
    case GameMode::VERSUS:
    case GameMode::TRANING:
      // Only here does this screen store the stepped difficulty. Leaving through BACK keeps the
      // new value in GameManager without saving it.
      DataManager::I()->SaveGameDiff();
      menu_switch::To(ViewIndex::VersusView);
      break;
  }
}

void SelectModeView::OnBack() {
  if (leaving_) return;
  leaving_ = true;
  AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
  // BACK clears the view history, unlike GO, which pushes this screen so that it can be returned
  // to.
  menu_switch::ClearedTo(ViewIndex::MenuView);
}

void SelectModeView::OnShop() {
  if (leaving_) return;
  leaving_ = true;
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  menu_switch::ClearedTo(ViewIndex::ShopView);
}
