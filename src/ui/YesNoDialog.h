#pragma once
// A question with yes and no. Setup takes YesNoDialogParams and shows its message (not its title);
// either button hides the dialog, then runs the caller's callback with the answer. The back key
// answers no.

#include <functional>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/BaseDialog.h"

class YesNoDialog : public BaseDialog {
 public:
  engine::Ref<engine::Text> LBL_CONTENT;
  engine::Ref<engine::Button> BTN_YES;
  engine::Ref<engine::Button> BTN_NO;
  std::function<void(bool)> _callback;

  void Setup(const DialogParams* dialogParams) override;
  void OnYES();
  void OnNO();

 protected:
  void Start() override;
  void OnBackKey() override { OnNO(); }

 private:
  void Answer(bool yes);
};
