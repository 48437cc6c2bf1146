#pragma once
// One message and an OK button. Setup takes MessageDialogParams; OK (and the back key) hide it.

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/BaseDialog.h"

class MessageDialog : public BaseDialog {
 public:
  engine::Ref<engine::Text> msg;
  engine::Ref<engine::Button> BTN_OK;

  void Setup(const DialogParams* dialogParams) override;
  void OnBack();

 protected:
  void Start() override;
  void OnBackKey() override { OnBack(); }
};
