/*
 * Builds each dialog once from its template and from then on only switches it on and off.
 * InitDialogs must run before SpawmDialog, which can only find what it put in dialogList.
 */
#include "ui/DialogGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"

void DialogGroup::InitDialogs() {
  // Sized up front so that slot i belongs to template i: if the second of three fails, slots 0 and
  // 2 still match their paths and the scans skip the empty one.
  dialogList.assign(dialogObjectList.size(), {});
  for (std::size_t i = 0; i < dialogObjectList.size(); ++i) {
    engine::GameObject* instance =
        engine::Instantiate(engine::Resources::Load<engine::Prefab>(dialogObjectList[i]), transform());
    if (instance == nullptr) continue;
    instance->transform()->SetLocalPosition({0, 0, 0});
    instance->transform()->SetLocalScale({1, 1, 1});
    BaseDialog* dialog = instance->GetComponent<BaseDialog>();
    if (dialog == nullptr) {
      engine::Log::Error("[DialogGroup] {} has no dialog on its root", dialogObjectList[i]);
      continue;
    }
    // Init comes before the hide, so it runs before the dialog is switched off.
    dialog->Init();
    dialog->SetActiveDialog(false);
    dialogList[i] = engine::Ref<BaseDialog>(dialog);
  }
}

BaseDialog* DialogGroup::SpawmDialog(DialogIndex dialogID) {
  for (const engine::Ref<BaseDialog>& ref : dialogList) {
    if (BaseDialog* dialog = ref.Get(); dialog != nullptr && dialog->dialogID == dialogID) {
      dialog->SetActiveDialog(true);
      return dialog;
    }
  }
  return nullptr;
}

void DialogGroup::DespawnDialog(DialogIndex dialogID) {
  for (const engine::Ref<BaseDialog>& ref : dialogList) {
    if (BaseDialog* dialog = ref.Get(); dialog != nullptr && dialog->dialogID == dialogID)
      dialog->SetActiveDialog(false);
  }
}
