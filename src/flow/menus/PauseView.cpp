/*
 * Opens and closes the battle's pause screen and passes pause requests to InGameManager. Update
 * also handles input while another view is current, since that is when the pause keys have to open
 * the screen. Opening goes through InGameGUI, which decides whether the fight can be paused;
 * PreWalkIn then requests the pause. RESUME and EXIT share a flag that lets one of them act per
 * showing.
 */
#include "flow/menus/PauseView.h"

#include "audio/AudioManager.h"
#include "battle/InGameGUI.h"
#include "battle/InGameManager.h"
#include "data/GameManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/ui/NavigationKeys.h"
#include "engine/ui/UISystem.h"
#include "flow/GlobalGUI.h"
#include "flow/SceneIndex.h"
#include "flow/menus/MenuServices.h"
#include "ui/ViewManager.h"

void PauseView::Awake() {
  InGameGUI::SetPauseScreen(this);
  if (engine::Button* button = BTN_RESUME.Get()) button->AddListener([this] { OnResume(); }, this);
  if (engine::Button* button = BTN_EXIT.Get()) button->AddListener([this] { OnExit(); }, this);
}

void PauseView::OnEnable() {
  View::OnEnable();
  // The callback only notes the change; Update acts on it, because the fight may not be pausable
  // at that moment.
  engine::Application::OnPauseChanged().Subscribe([this](bool paused) { pauseOnFocusLoss_ = paused; }, this);
}

void PauseView::OnDisable() {
  // Pairs with the subscription in OnEnable; without it, enabling the view again would add a
  // second callback.
  engine::Application::OnPauseChanged().UnsubscribeOwner(this);
  pauseOnFocusLoss_ = false;
  View::OnDisable();
}

void PauseView::OnDestroy() {
  // Clears the slot only while it still holds this view, so a newer pause screen that has
  // registered itself is kept.
  if (InGameGUI::pauseScreen() == this) InGameGUI::SetPauseScreen(nullptr);
  View::OnDestroy();
}

bool PauseView::PauseKeyDown(const engine::Input& input) {
  constexpr int kAny = engine::Input::kAnyGamepad;
  return input.GetBackKeyDown() || input.GetGamepadButtonDown(kAny, engine::GamepadButton::Start) ||
         input.GetGamepadButtonDown(kAny, engine::GamepadButton::Back);
}

bool PauseView::IsCurrent() const {
  const ViewManager* views = ViewManager::Existing();
  return views != nullptr && views->currentView.Get() == this;
}

void PauseView::ShowPauseScreen() {
  const ViewManager* views = ViewManager::Existing();
  // Switching to the pause view while it is already current would put it on the view history
  // again.
  if (views == nullptr || views->currentViewIndex == ViewIndex::PauseView) return;
  ViewManager::SwitchView(ViewIndex::PauseView);
}

bool PauseView::PreWalkIn() {
  leaving_ = false;
  // A press in frame 500, the frame of opening, fails the later comparison in Update; from frame
  // 501 on a press can resume.
  shownFrame_ = engine::Time::frameCount();
  if (InGameManager* manager = InGameManager::Existing()) manager->RequestPause(true);
  return true;
}

void PauseView::WalkedIn() {
  if (engine::Button* button = BTN_RESUME.Get()) engine::UISystem::I().SetFocus(button, false);
}

void PauseView::Update() {
  const engine::Input& input = engine::Input::Current();
  // The request stays pending while CanPause is false and is tried again each frame. It is dropped
  // if the screen is already up or the application reports that it is no longer paused.
  if (pauseOnFocusLoss_) {
    InGameGUI* gui = InGameGUI::Existing();
    if (IsCurrent()) {
      pauseOnFocusLoss_ = false;
    } else if (gui != nullptr && gui->CanPause()) {
      pauseOnFocusLoss_ = false;
      gui->OnPause();
      return;
    }
  }
  // The wider set of back keys counts only on the pause screen itself; during the fight only
  // PauseKeyDown opens it.
  const bool back = IsCurrent() && engine::navigation_keys::BackDown(input);
  if (!back && !PauseKeyDown(input)) return;
  if (IsCurrent()) {
    if (engine::Time::frameCount() > shownFrame_) OnResume();
    return;
  }
  InGameGUI* gui = InGameGUI::Existing();
  if (gui != nullptr && gui->CanPause()) gui->OnPause();
}

void PauseView::OnResume() {
  if (leaving_ || !IsCurrent()) return;
  leaving_ = true;
  // Lifts the pause that PreWalkIn requested, then clears the views so the fight is visible again.
  if (InGameManager* manager = InGameManager::Existing()) manager->RequestPause(false);
  ViewManager::BackEmptyWithView(ViewIndex::EmptyView, nullptr, nullptr);
}

void PauseView::OnExit() {
  if (leaving_ || !IsCurrent()) return;
  leaving_ = true;
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  menu_services::RequestInterstitial("pause exit");
  GameManager::I()->ClearToMenu(ViewIndex::MenuView);
  // The curtain is looked up when the callback runs, not when EXIT is pressed, and a missing one
  // is tolerated.
  ViewManager::BackEmptyWithView(ViewIndex::EmptyView, nullptr, [] {
    if (LoadMainMenu* curtain = GlobalGUI::MainMenu()) curtain->ShowBackground(SceneIndex::EmptyScene);
  });
}
