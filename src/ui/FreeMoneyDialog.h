#pragma once
// A small question before free Kora: "+200" and YES or NO. It only confirms; the caller's callback
// decides what a yes pays.

#include <cstdint>
#include <functional>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/BaseDialog.h"

class FreeMoneyDialog : public BaseDialog {
 public:
  static constexpr std::int32_t kAmount = 200;

  engine::Ref<engine::Text> LBL_NUMBER;
  engine::Ref<engine::Button> BTN_YES;
  engine::Ref<engine::Button> BTN_NO;
  std::function<void(bool)> _callback;

  // Takes YesNoDialogParams; keeps its callback.
  void Setup(const DialogParams* dialogParams) override;
  void OnYES();
  void OnNO();

 protected:
  void Start() override;
  void OnBackKey() override { OnNO(); }

 private:
  void Answer(bool yes);
};
