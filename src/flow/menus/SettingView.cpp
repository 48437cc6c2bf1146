/*
 * Shows the game's settings and applies each change as soon as its control is used, so there is no
 * confirm step. Setup copies the stored values into the controls, and the handlers write them back
 * through DataManager, GameManager or menu_services. Sound and music redraw both switches from the
 * stored state, so the icons follow the data rather than the press. Leaving for the controls
 * screen or the menu is limited to once per visit.
 */
#include "flow/menus/SettingView.h"

#include "audio/AudioManager.h"
#include "data/DataManager.h"
#include "data/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/ui/UISystem.h"
#include "flow/menus/MenuServices.h"
#include "flow/menus/MenuSwitch.h"
#include "flow/menus/MenuText.h"

namespace {

// Child 0 shows while on, child 1 while off.
void ShowSwitch(const engine::Ref<engine::Button>& ref, bool on) {
  engine::Button* button = ref.Get();
  if (button == nullptr) return;
  engine::Transform* t = button->transform();
  // Each child is checked separately, so a button with a single icon shows it while on, and one
  // without icons is left unchanged.
  if (t->childCount() > 0) t->GetChild(0)->gameObject()->SetActive(on);
  if (t->childCount() > 1) t->GetChild(1)->gameObject()->SetActive(!on);
}

void Bind(const engine::Ref<engine::Button>& ref, SettingView* view, void (SettingView::*handler)()) {
  if (engine::Button* button = ref.Get()) button->AddListener([view, handler] { (view->*handler)(); }, view);
}

}  // namespace

void SettingView::Awake() {
  Bind(Sound, this, &SettingView::OnSound);
  Bind(Music, this, &SettingView::OnMusic);
  Bind(BTN_DIFF, this, &SettingView::OnDiffifult);
  Bind(BTN_CONTROL, this, &SettingView::OnControl);
  Bind(BTN_DEV, this, &SettingView::OnDevMode);
  Bind(BTN_BACK, this, &SettingView::OnBack);
  // The toggle reports its new value through an event, so it cannot go through Bind, which takes
  // handlers without arguments.
  if (engine::Toggle* toggle = notify.Get())
    toggle->onValueChanged.Subscribe([this](bool isOn) { OnNotify(isOn); }, this);
}

void SettingView::Setup(const ViewParams*) {
  leaving_ = false;
  // Presses toward developer mode count within one visit only; leaving and coming back starts
  // again from zero.
  dev_count = 0;
  ShowSwitches();
  if (engine::Text* label = DIFF_LBL.Get()) label->text = menu_text::Difficulty(GameManager::I()->gameDiff);
  // Set without notifying, because a notification would reach OnNotify and write the preference
  // merely for opening the screen.
  if (engine::Toggle* toggle = notify.Get()) toggle->SetIsOnWithoutNotify(menu_services::ReminderOn());
  if (engine::Text* label = Version.Get()) label->text = "v" + engine::Application::version();
}

bool SettingView::PreWalkIn() {
  menu_switch::Scenery(UI2D::TUTORIAL);
  return true;
}

void SettingView::WalkedIn() {
  menu_switch::Arrived();
  if (engine::Button* button = Sound.Get()) engine::UISystem::I().SetFocus(button, false);
}

void SettingView::ShowSwitches() {
  const DataManager* data = DataManager::I();
  ShowSwitch(Sound, data->IsSoundOn());
  ShowSwitch(Music, data->IsMusicOn());
}

void SettingView::OnSound() {
  DataManager* data = DataManager::I();
  // The same name reads and writes: without an argument it returns the flag, with one it stores
  // it.
  data->IsSoundOn(!data->IsSoundOn());
  ShowSwitches();
  // The click is requested after the flag has changed, so the sound setting is already the new one
  // at that point.
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
}

void SettingView::OnMusic() {
  DataManager* data = DataManager::I();
  data->IsMusicOn(!data->IsMusicOn());
  ShowSwitches();
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
}

void SettingView::OnDiffifult() {
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  GameManager* gm = GameManager::I();
  gm->gameDiff = menu_text::NextDifficulty(gm->gameDiff);
  if (engine::Text* label = DIFF_LBL.Get()) label->text = menu_text::Difficulty(gm->gameDiff);
  // Saved on every step, unlike on the mode screen, where the difficulty is stored when GO is
  // pressed.
  DataManager::I()->SaveGameDiff();
}

void SettingView::OnNotify(bool isOn) {
  menu_services::SetReminderOn(isOn);
}

void SettingView::OnControl() {
  if (leaving_) return;
  leaving_ = true;
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  // Keeps this screen on the view history, so the controls screen can lead back to it.
  menu_switch::To(ViewIndex::TutorialView);
}

void SettingView::OnDevMode() {
  // Presses past the threshold are ignored, so developer mode is switched on and logged at most
  // once per visit.
  if (dev_count >= kDevModePresses) return;
  if (++dev_count == kDevModePresses) menu_services::SwitchDeveloperModeOn();
}

void SettingView::OnBack() {
  if (leaving_) return;
  leaving_ = true;
  AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
  // Clears the history along with the switch, so the menu starts with no earlier screens behind
  // it.
  menu_switch::ClearedTo(ViewIndex::MenuView);
}
