/*
 * Brings up one view, and optionally one dialog over it, without the normal start-up. Both
 * managers are initialised in turn before anything is shown.
 */
#include "ui/UiPreview.h"

#include "data/ConfigDataManager.h"
#include "ui/DialogManager.h"
#include "ui/ViewManager.h"

void UiPreview::Start() {
  StartCoroutine(Run());
}

engine::Coroutine UiPreview::Run() {
  co_await ViewManager::I()->DoInitalize();
  co_await DialogManager::I()->DoInitalize();
  // Screens that show table data (the mode screen's titles and rules) need the tables.
  if (ConfigDataManager::configGameMode == nullptr) co_await ConfigDataManager::I()->ProgressLoadConfig();
  ViewManager::SwitchView(view);
  // The switch may not be complete when SwitchView returns, so the dialog waits until the
  // requested view is current.
  co_await engine::WaitUntil([this] {
    const View* current = ViewManager::I()->currentView.Get();
    return current != nullptr && current->viewID == view;
  });
  switch (dialog) {
    case DialogIndex::MessageDialog:
      DialogManager::Show(dialog, MessageDialogParams(message));
      break;
    case DialogIndex::YesNoDialog:
      // The null callback becomes an empty std::function, so the preview does nothing with the
      // answer.
      DialogManager::Show(dialog, YesNoDialogParams("", message, nullptr));
      break;
    case DialogIndex::NONE:
      break;
    default:
      // Other dialogs get a null pointer in Setup.
      DialogManager::Show(dialog);
      break;
  }
}
