/*
 * Builds the group's views in InitViews and afterwards finds them by viewID with a linear search
 * over viewList. Showing and hiding only toggles an existing view.
 */
#include "ui/ViewGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"

void ViewGroup::InitViews() {
  // Sized up front so that each view lands at its template's index: if the second of three fails,
  // entry 1 stays empty and the third is still entry 2.
  viewList.assign(viewObjectList.size(), {});
  for (std::size_t i = 0; i < viewObjectList.size(); ++i) {
    engine::GameObject* instance =
        engine::Instantiate(engine::Resources::Load<engine::Prefab>(viewObjectList[i]), transform());
    if (instance == nullptr) continue;
    instance->transform()->SetLocalPosition({0, 0, 0});
    instance->transform()->SetLocalScale({1, 1, 1});
    View* view = instance->GetComponent<View>();
    if (view == nullptr) {
      engine::Log::Error("[ViewGroup] {} has no view on its root", viewObjectList[i]);
      continue;
    }
    view->Init();
    view->SetActiveView(false);
    viewList[i] = engine::Ref<View>(view);
  }
}

View* ViewGroup::SpawmView(ViewIndex viewID) {
  View* view = GetView(viewID);
  if (view != nullptr) view->SetActiveView(true);
  return view;
}

void ViewGroup::DespawnView(ViewIndex viewID) {
  // No early exit: views sharing the id are all hidden, while SpawmView shows just the first.
  for (const engine::Ref<View>& ref : viewList) {
    if (View* view = ref.Get(); view != nullptr && view->viewID == viewID) view->SetActiveView(false);
  }
}

View* ViewGroup::GetView(ViewIndex viewID) const {
  for (const engine::Ref<View>& ref : viewList) {
    if (View* view = ref.Get(); view != nullptr && view->viewID == viewID) return view;
  }
  return nullptr;
}
