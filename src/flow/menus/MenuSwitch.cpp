/*
 * Wraps view switches in an action that the view curtain runs, and forwards scenery changes.
 */
#include "flow/menus/MenuSwitch.h"

#include "flow/GlobalGUI.h"
#include "ui/UI2DManager.h"
#include "ui/ViewManager.h"

namespace menu_switch {
namespace {

void Behind(ViewManager::SwitchAction action) {
  if (LoadUIView* curtain = GlobalGUI::UIView()) {
    curtain->StartoadView(std::move(action));
  } else {
    // Without a curtain the switch runs at once, so navigation still works. Arrived then has
    // nothing to lower.
    action();
  }
}

}  // namespace

void To(ViewIndex view) {
  Behind([view] { ViewManager::SwitchView(view); });
}

void ClearedTo(ViewIndex view) {
  Behind([view] { ViewManager::BackEmptyWithView(view, nullptr, nullptr); });
}

void Arrived() {
  if (LoadUIView* curtain = GlobalGUI::UIView()) curtain->EndLoadView(nullptr);
}

void Scenery(UI2D ui) {
  if (UI2DManager* sceneries = UI2DManager::Existing()) sceneries->ShowUI(ui);
}

}  // namespace menu_switch
