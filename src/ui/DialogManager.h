#pragma once
// Shows the dialogs over the views: all of them built once at start-up from one group template,
// shown with the caller's parameters, kept in a stack (a dialog opened from a dialog lies on top of
// it and the one below stays visible) and hidden again, optionally running a callback afterwards.
// Only the top dialog may be hidden. One per run, kept across scene loads by the boot; the static
// calls use that instance.

#include <functional>
#include <string>
#include <vector>

#include "data/SingletonMono.h"
#include "engine/core/Ref.h"
#include "engine/coroutine/Coroutine.h"
#include "ui/BaseDialog.h"
#include "ui/DialogGroup.h"
#include "ui/DialogIndex.h"
#include "ui/DialogParams.h"

class DialogManager : public SingletonMono<DialogManager> {
 public:
  using Callback = std::function<void()>;

  DialogManager() { SkipFrameCallbacks(); }

  // The group template; scenes and tests may point it elsewhere.
  std::string groupTemplate = "UI/MainDialogGroup";

  // The shown dialogs, bottom first.
  std::vector<engine::Ref<BaseDialog>> dialogStack;
  // The top dialog; after the last one is hidden it still names that one.
  engine::Ref<BaseDialog> currentDialog;
  engine::Ref<DialogGroup> _dialogGroup;

  // Shows the dialog of that id on top, set up with `params` (which may be null and is only read
  // during the call).
  static void Show(DialogIndex dialogID);
  static void Show(DialogIndex dialogID, const DialogParams& params);
  // Hides the top dialog, or `dialog` (which must be the top one), then runs `callback`.
  static void Hide();
  static void Hide(BaseDialog* dialog);
  static void Hide(Callback callback);
  static void HideAndRun(BaseDialog* dialog, Callback callback);

  // Start-up: an empty stack, the group built. One frame per step.
  engine::Coroutine DoInitalize();

 private:
  void _Show(DialogIndex dialogID, const DialogParams* params);
  void _Hide(BaseDialog* dialog, Callback callback);
};
