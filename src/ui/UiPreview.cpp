#include "ui/UiPreview.h"

#include "ui/DialogManager.h"
#include "ui/ViewManager.h"

void UiPreview::Start() {
  StartCoroutine(Run());
}

engine::Coroutine UiPreview::Run() {
  co_await ViewManager::I()->DoInitalize();
  co_await DialogManager::I()->DoInitalize();
  ViewManager::SwitchView(view);
  co_await engine::WaitUntil([this] {
    const View* current = ViewManager::I()->currentView.Get();
    return current != nullptr && current->viewID == view;
  });
  switch (dialog) {
    case DialogIndex::MessageDialog:
      DialogManager::Show(dialog, MessageDialogParams(message));
      break;
    case DialogIndex::YesNoDialog:
      DialogManager::Show(dialog, YesNoDialogParams("", message, nullptr));
      break;
    case DialogIndex::NONE:
      break;
    default:
      DialogManager::Show(dialog);
      break;
  }
}
