/*
 * Shows the outcome of the fight and passes the player's choice to the manager. Buttons and keys
 * both end in Rematch or Quit, which share one flag, so the first choice shuts out the other.
 */
#include "battle/ResultView.h"

#include "battle/InGameGUI.h"
#include "battle/InGameManager.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

void ResultView::Awake() {
  if (engine::Button* button = BTN_REMATCH.Get()) button->AddListener([this] { Rematch(); }, this);
  if (engine::Button* button = BTN_QUIT.Get()) button->AddListener([this] { Quit(); }, this);
}

void ResultView::Show(bool isPlayerWin) {
  if (InGameGUI* gui = InGameGUI::Existing()) gui->HideAll();
  if (engine::Text* title = LBL_TITLE.Get()) {
    title->text = isPlayerWin ? "YOU WIN" : "YOU LOSE";
    title->color = isPlayerWin ? winColor : loseColor;
  }
  // Reset on each showing, so the view can be used again.
  chosen_ = false;
  armed_ = false;
  gameObject()->SetActive(true);
}

void ResultView::Rematch() {
  if (chosen_) return;
  chosen_ = true;
  if (InGameManager* manager = InGameManager::Existing()) manager->Rematch();
}

void ResultView::Quit() {
  if (chosen_) return;
  chosen_ = true;
  if (InGameManager* manager = InGameManager::Existing()) manager->ChangeScene();
}

void ResultView::Update() {
  // The first Update after Show reads no keys, which drops a press left over from the fight.
  if (!armed_) {
    armed_ = true;
    return;
  }
  const engine::Input& input = engine::Input::Current();
  constexpr int pad = engine::Input::kAnyGamepad;
  // Rematch is tested first and wins if both choices are pressed on one frame.
  if (input.GetKeyDown(engine::KeyCode::R) || input.GetKeyDown(engine::KeyCode::Enter) ||
      input.GetKeyDown(engine::KeyCode::KeypadEnter) ||
      input.GetGamepadButtonDown(pad, engine::GamepadButton::A)) {
    Rematch();
  } else if (input.GetBackKeyDown() || input.GetGamepadButtonDown(pad, engine::GamepadButton::B)) {
    Quit();
  }
}
