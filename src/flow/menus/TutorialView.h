#pragma once
// The controls help: pages shown one at a time with next and previous wrapping around; the first
// two pages are the basic controls, the rest the advanced ones.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/View.h"

class TutorialView : public View {
 public:
  // Pages from this one on are titled as advanced.
  static constexpr std::int32_t kFirstAdvancedPage = 2;

  engine::Ref<engine::Text> LBL_TITLE;
  std::vector<engine::Ref<engine::GameObject>> tutorialStep;
  engine::Ref<engine::Button> BTN_NEXT;
  engine::Ref<engine::Button> BTN_PREV;
  engine::Ref<engine::Button> BTN_BACK;
  std::int32_t curentPage = 0;

  void OnNext();
  void OnPre();
  void OnBack();

  void Setup(const ViewParams* viewParams) override;
  bool PreWalkIn() override;
  void WalkedIn() override;

 protected:
  void Awake() override;

 private:
  void ShowPage();
  void ShowKeyCaptions();
  bool leaving_ = false;
  // Each key cap's caption and the standard keys it was written with.
  struct KeyCap {
    engine::Ref<engine::Text> label;
    std::string standard;
  };
  std::vector<KeyCap> keyCaps_;
};
