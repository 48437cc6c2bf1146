#pragma once
// The settings: sound and music (each a toggle whose first child shows "on" and second "off"), the
// versus difficulty (stored at once), reminder notifications, the controls help, the version and a
// hidden developer-mode counter on the version label.

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "ui/View.h"

class SettingView : public View {
 public:
  // Presses of the hidden counter that switch developer mode on.
  static constexpr std::int32_t kDevModePresses = 8;

  engine::Ref<engine::Button> Sound;
  engine::Ref<engine::Button> Music;
  engine::Ref<engine::Text> DIFF_LBL;
  engine::Ref<engine::Text> Version;
  engine::Ref<engine::Toggle> notify;
  engine::Ref<engine::Button> BTN_DIFF;
  engine::Ref<engine::Button> BTN_CONTROL;
  engine::Ref<engine::Button> BTN_DEV;
  engine::Ref<engine::Button> BTN_BACK;
  std::int32_t dev_count = 0;

  // Each plays its click after the change, so turning sound off is silent.
  void OnSound();
  void OnMusic();
  void OnDiffifult();
  void OnNotify(bool isOn);
  void OnControl();
  void OnDevMode();
  void OnBack();

  void Setup(const ViewParams* viewParams) override;
  bool PreWalkIn() override;
  void WalkedIn() override;

 protected:
  void Awake() override;

 private:
  void ShowSwitches();
  bool leaving_ = false;
};
