#pragma once
// The offer to unlock a locked warrior, opened from a pick screen: its price in Kora, YES to go to
// the shop with that warrior chosen (it is bought there), NO to close.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/BaseDialog.h"
#include "ui/DialogParams.h"

struct UnlockWarriorsParams : DialogParams {
  UnlockWarriorsParams(std::string title_, std::string message, std::int32_t id_,
                       std::function<void(bool)> callback_)
      : title(std::move(title_)), msg(std::move(message)), id(id_), callback(std::move(callback_)) {}
  std::string title;
  std::string msg;  // the price as text
  std::int32_t id = 0;
  std::function<void(bool)> callback;  // not used by the dialog
};

class UnlockWarriorDialog : public BaseDialog {
 public:
  engine::Ref<engine::Text> LBL_TITLE;
  engine::Ref<engine::Text> LBL_PRICE;
  engine::Ref<engine::Button> BTN_YES;
  engine::Ref<engine::Button> BTN_NO;
  std::int32_t warrior_id = 0;

  void Setup(const DialogParams* dialogParams) override;
  void OnYES();
  void OnNO();

 protected:
  void Start() override;
  void OnBackKey() override { OnNO(); }
};
