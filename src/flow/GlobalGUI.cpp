/*
 * Gives callers the loading curtains through one shared holder, creating that holder the first
 * time it is needed. The static getters go through Ensure, so asking for a curtain can instantiate
 * the prefab. AnyCurtainUp only inspects an existing holder, and a curtain reference that is unset
 * counts as down.
 */
#include "flow/GlobalGUI.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"

GlobalGUI* GlobalGUI::Ensure() {
  if (GlobalGUI* live = Existing()) return live;
  const auto* prefab = engine::Resources::Load<engine::Prefab>(kPrefabPath);
  if (prefab == nullptr) return nullptr;
  engine::GameObject* object = engine::Instantiate(prefab);
  return object != nullptr ? object->GetComponent<GlobalGUI>() : nullptr;
}

bool GlobalGUI::AnyCurtainUp() const {
  const LoadBattle* battle = loadBattle.Get();
  const LoadMainMenu* menu = loadMainMenu.Get();
  const LoadUIView* view = loadUIView.Get();
  return (battle != nullptr && battle->IsUp()) || (menu != nullptr && menu->IsUp()) ||
         (view != nullptr && view->IsUp());
}

LoadBattle* GlobalGUI::Battle() {
  // Ensure can fail, so callers must check the result for null.
  GlobalGUI* gui = Ensure();
  return gui != nullptr ? gui->loadBattle.Get() : nullptr;
}

LoadMainMenu* GlobalGUI::MainMenu() {
  GlobalGUI* gui = Ensure();
  return gui != nullptr ? gui->loadMainMenu.Get() : nullptr;
}

LoadUIView* GlobalGUI::UIView() {
  GlobalGUI* gui = Ensure();
  return gui != nullptr ? gui->loadUIView.Get() : nullptr;
}
