/*
 * Keeps the stack of open dialogs and moves dialogs on and off it. The static calls forward to the
 * single instance: _Show has the group activate the dialog and pushes it, _Hide takes it off and
 * brings back the one below. DoInitalize has to finish first, because without a group every show
 * ends in the error log.
 */
#include "ui/DialogManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "ui/UiEnumNames.h"
#include "ui/UiTextures.h"
#include "ui/UiTrace.h"

void DialogManager::Show(DialogIndex dialogID) {
  I()->_Show(dialogID, nullptr);
}

void DialogManager::Show(DialogIndex dialogID, const DialogParams& params) {
  I()->_Show(dialogID, &params);
}

void DialogManager::Hide() {
  DialogManager* m = I();
  m->_Hide(m->currentDialog.Get(), nullptr);
}

void DialogManager::Hide(BaseDialog* dialog) {
  I()->_Hide(dialog, nullptr);
}

void DialogManager::Hide(Callback callback) {
  DialogManager* m = I();
  m->_Hide(m->currentDialog.Get(), std::move(callback));
}

void DialogManager::HideAndRun(BaseDialog* dialog, Callback callback) {
  I()->_Hide(dialog, std::move(callback));
}

void DialogManager::_Show(DialogIndex dialogID, const DialogParams* params) {
  DialogGroup* group = _dialogGroup.Get();
  BaseDialog* dialog = group != nullptr ? group->SpawmDialog(dialogID) : nullptr;
  if (dialog == nullptr) {
    engine::Log::Error("Dialog prefab not found {}", EnumName(dialogID));
    return;
  }
  // SpawmDialog has already activated the dialog; Setup fills in its contents before WalkIn brings
  // it on.
  dialog->Setup(params);
  dialogStack.emplace_back(dialog);
  // The depth is taken after the push, so it counts from 1: the first dialog gets 1, one opened
  // over it gets 2.
  dialog->SetStackDepth(static_cast<int>(dialogStack.size()));
  currentDialog = engine::Ref<BaseDialog>(dialog);
  ui_trace::DialogShown(dialogID, dialogStack.size());
  dialog->WalkIn();
}

void DialogManager::_Hide(BaseDialog* dialog, Callback callback) {
  // With nothing to hide the call ends here and the callback does not run; the same holds for the
  // wrong-dialog exit below.
  if (dialog == nullptr) return;
  BaseDialog* current = currentDialog.Get();
  if (dialog != current) {
    engine::Log::Error("[DialogManager] Hide wrong dialog!!!");
    engine::Log::Error("Current dialog: {}",
                       EnumName(current != nullptr ? current->dialogID : DialogIndex::NONE));
    engine::Log::Error("Hide dialog: {}", EnumName(dialog->dialogID));
    return;
  }
  current->WalkOut();
  if (auto it = std::find(dialogStack.begin(), dialogStack.end(), dialog); it != dialogStack.end())
    dialogStack.erase(it);
  if (DialogGroup* group = _dialogGroup.Get()) group->DespawnDialog(dialog->dialogID);
  // Textures are released after DespawnDialog, when the dialog using them is already inactive.
  ui_textures::Release(current->texturesUnloadWhenDestroy);
  ui_textures::ReleaseUnused();
  ui_trace::DialogHidden(dialog->dialogID, dialogStack.size());
  if (!dialogStack.empty()) {
    currentDialog = dialogStack.back();
    // WalkIn runs again on the uncovered dialog, so a dialog can get several WalkIn calls for one
    // Setup.
    if (BaseDialog* top = currentDialog.Get()) top->WalkIn();
  }
  // Runs last, with stack and currentDialog settled, so the callback may itself show another
  // dialog.
  if (callback) callback();
}

engine::Coroutine DialogManager::DoInitalize() {
  dialogStack.clear();
  currentDialog.Reset();
  co_await engine::NextFrame();
  engine::GameObject* instance =
      engine::Instantiate(engine::Resources::Load<engine::Prefab>(groupTemplate), transform());
  DialogGroup* group = instance != nullptr ? instance->GetComponent<DialogGroup>() : nullptr;
  if (instance != nullptr) {
    instance->transform()->SetLocalPosition({0, 0, 0});
    instance->transform()->SetLocalScale({1, 1, 1});
    if (group == nullptr)
      engine::Log::Error("[DialogManager] {} has no dialog group on its root", groupTemplate);
  }
  // A failed load stores an empty reference, which _Show and _Hide both test for.
  _dialogGroup = engine::Ref<DialogGroup>(group);
  if (group != nullptr) group->InitDialogs();
  co_await engine::NextFrame();
}
