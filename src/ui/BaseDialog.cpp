/*
 * Keeps a dialog's canvas, stacking order and focus, and turns key presses into dialog actions
 * while the dialog is on top. Init has to run first, since showing, stacking and the on-top test
 * work through the canvas it finds. WalkIn stores the frame number that Update compares with the
 * current one before it looks at the keys.
 */
#include "ui/BaseDialog.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/NavigationKeys.h"
#include "engine/ui/UISystem.h"
#include "ui/DialogManager.h"
#include "ui/WindowCanvas.h"

void BaseDialog::Setup(const DialogParams* /*dialogParams*/) {}

void BaseDialog::WalkIn() {
  topFrame_ = engine::Time::frameCount();
  // Focus without the ring: a touch player never sees it, the first arrow press shows it.
  if (engine::Button* button = defaultButton.Get()) engine::UISystem::I().SetFocus(button, false);
}

void BaseDialog::WalkOut() {
  engine::UISystem& ui = engine::UISystem::I();
  const engine::Selectable* focused = ui.focused();
  // Focus is cleared only when it lies inside this dialog, so a control focused elsewhere keeps
  // it.
  if (focused != nullptr && focused->transform()->IsChildOf(transform())) ui.ClearFocus();
}

void BaseDialog::SetActiveDialog(bool isActive) {
  window_canvas::SetShown(_canv.Get(), isActive);
}

void BaseDialog::Init() {
  engine::Canvas* canvas = GetComponentInChildren<engine::Canvas>(true);
  _canv = engine::Ref<engine::Canvas>(canvas);
  if (canvas != nullptr) baseSortOrder_ = canvas->sortOrder;
}

void BaseDialog::SetStackDepth(int depth) {
  // Starts from the stored template order, not the current one, so repeated calls do not add up:
  // with a base of 10, depth 2 and then depth 1 give 12 and 11.
  if (engine::Canvas* canvas = _canv.Get()) canvas->sortOrder = baseSortOrder_ + depth;
}

bool BaseDialog::IsOnTop() const {
  const engine::Canvas* canvas = _canv.Get();
  // A dialog that is hidden or has no canvas does not count as on top, so Update ignores the keys
  // for it.
  if (canvas == nullptr || !canvas->isActiveAndEnabled()) return false;
  const DialogManager* manager = DialogManager::Existing();
  return manager != nullptr && !manager->dialogStack.empty() && manager->currentDialog.Get() == this;
}

void BaseDialog::Update() {
  if (topFrame_ == engine::Time::frameCount() || !IsOnTop()) return;
  const engine::Input& input = engine::Input::Current();
  if (engine::navigation_keys::BackDown(input)) {
    OnBackKey();
    // Back and submit pressed in the same frame do not both act; back wins, even where OnBackKey
    // does nothing.
    return;
  }
  // With the ring showing, the UI presses the focused button itself.
  const bool submit = engine::navigation_keys::SubmitDown(input);
  engine::Button* button = defaultButton.Get();
  if (submit && button != nullptr && !engine::UISystem::I().focusVisible() && button->IsInteractable())
    button->Press();
}
