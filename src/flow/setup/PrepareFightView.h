#pragma once
// Before a challenge fight: the power-up offered for a rewarded video (more damage, faster in both
// directions for that fight), FIGHT and back to the challenge ladder. Only a completed viewing
// grants the power-up.

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/View.h"

class PrepareFightView : public View {
 public:
  static constexpr const char* kPoweredUp = "Your warrior is power up!\nSPEED UP!!!\nSTRENGTH UP!!!";
  static constexpr const char* kNoVideo = "No Video";
  static constexpr const char* kOffer = "Watch a short video\nto power up your warrior.";

  engine::Ref<engine::Button> BOOST_BTN;
  engine::Ref<engine::Text> BOOST_LBL;
  engine::Ref<engine::Button> BTN_FIGHT;
  engine::Ref<engine::Button> BTN_BACK;

  void Setup(const ViewParams* viewParams) override;
  void WalkedIn() override;

  void OnUseBoostItem();
  void EnterBattle();
  void OnBack();

 protected:
  void Start() override;

 private:
  void ShowPoweredUp();
};
