#pragma once
// The one set of dialogs, built from its template: the dialog templates in order, then their
// instances, each created once as a child of the group, initialised and hidden.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "ui/BaseDialog.h"
#include "ui/DialogIndex.h"

class DialogGroup : public engine::Behaviour {
 public:
  DialogGroup() { SkipFrameCallbacks(); }

  // Resource paths of the dialog templates ("UI/Dialogs/MessageDialog"), set in the template.
  std::vector<std::string> dialogObjectList;
  // The instances, in template order (an entry stays empty when its template failed to load).
  std::vector<engine::Ref<BaseDialog>> dialogList;

  // Creates every dialog of dialogObjectList at local (0, 0, 0), scale 1, runs its Init and hides it.
  void InitDialogs();
  // Shows the first dialog with `dialogID` and returns it; null when the group has none.
  BaseDialog* SpawmDialog(DialogIndex dialogID);
  // Hides every dialog with `dialogID`.
  void DespawnDialog(DialogIndex dialogID);
};
