#pragma once
// The demo's HUD: a KI bar that follows the puppet's ki (pulsing while it charges, tinted with the
// form's ki colour), a "3 HITS" counter that pops up on every impact, and two buttons — one asks the
// DemoDirector for a combo, the other for the next form. Every click plays the click sound.
//
// Sits on the canvas root; finds the scene's DemoDirector at Start. Prefab fields (paths inside the
// HUD prefab):
//   {"type": "DemoHud", "kiFill": "P1/KI/FILL", "kiLabel": "P1/KI_LABEL", "comboLabel": "COMBO",
//    "comboButton": "BTN_COMBO", "formButton": "BTN_FORM", "formLabel": "BTN_FORM/LABEL",
//    "formTexts": ["ASCEND", "CALM"], "click": "CLICK", "comboSeconds": 1.2}
// formTexts[i] is what the form button says while the puppet is in form i.

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class DemoDirector;

class DemoHud : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> kiFill;
  engine::Ref<engine::Text> kiLabel;
  engine::Ref<engine::Text> comboLabel;
  engine::Ref<engine::Button> comboButton;
  engine::Ref<engine::Button> formButton;
  engine::Ref<engine::Text> formLabel;
  std::vector<std::string> formTexts;
  engine::Ref<engine::AudioSource> click;
  float comboSeconds = 1.2f;  // how long the hit counter stays up after the last hit

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnImpact(int hits);
  void RefreshFormLabel();

  engine::Ref<DemoDirector> director_;
  engine::SubscriptionId impactSubscription_ = 0;
  float shownKi_ = 0;
  int shownForm_ = -1;    // the form the form button's label was written for
  float comboTime_ = -1;  // < 0: counter hidden
  float time_ = 0;
};

// Registers "DemoHud" for prefabs.
void RegisterDemoHud();
