#pragma once
// The announcement of a warrior won through the daily login: its picture large, OK to go back to
// the screen it was opened from (GameManager::queuViewIndex).

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/View.h"

class UnlockFighterView : public View {
 public:
  engine::Ref<engine::Image> IMG_WARRIOR;
  engine::Ref<engine::Text> LBL_NAME;
  engine::Ref<engine::Button> BTN_OK;
  std::string avatarPack = "Avatars";

  void Setup(const ViewParams* viewParams) override;
  bool PreWalkIn() override;
  void WalkedIn() override;
  void OnOK();

 protected:
  void Awake() override;

 private:
  bool leaving_ = false;
};
