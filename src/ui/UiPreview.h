#pragma once
// A look at the screens without the game around them: brings the view and dialog managers up the
// way the boot does, switches to one view and opens one dialog over it. For the preview scene.

#include <string>

#include "data/ViewIndex.h"
#include "engine/core/Behaviour.h"
#include "engine/coroutine/Coroutine.h"
#include "ui/DialogIndex.h"

class UiPreview : public engine::Behaviour {
 public:
  ViewIndex view = ViewIndex::EmptyView;
  // NONE: no dialog.
  DialogIndex dialog = DialogIndex::NONE;
  // The text of a message or a question.
  std::string message;

 protected:
  void Start() override;

 private:
  engine::Coroutine Run();
};
