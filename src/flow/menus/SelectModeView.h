#pragma once
// The mode screen: one button per mode, the chosen mode's title, rule and reward, and for versus
// the difficulty (its button and the reward it pays). GO moves on to the mode's own screen; the
// chosen mode is kept for the run (across the view group's rebuilds) and starts on VERSUS.

#include <array>

#include "data/SharedTypes.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/View.h"

class SelectModeView : public View {
 public:
  static constexpr std::size_t kModeCount = 5;

  engine::Ref<engine::Text> LBL_MONEY;
  engine::Ref<engine::Text> LBL_MODE_NAME;
  engine::Ref<engine::Text> LBL_REWARD;
  engine::Ref<engine::Text> LBL_RULE;
  engine::Ref<engine::Text> LBL_DIFF;
  // One per GameMode value, in that order; each carries the button that picks it.
  std::array<engine::Ref<engine::Image>, kModeCount> IMG_BTN_MODE;
  engine::Color choosedColor = engine::Color::White();
  // The difficulty button (shown for versus only).
  engine::Ref<engine::GameObject> BTN_DIFF;
  engine::Ref<engine::Button> BTN_GO;
  engine::Ref<engine::Button> BTN_BACK;
  engine::Ref<engine::Button> BTN_SHOP;
  GameMode currentGameMode = GameMode::VERSUS;

  void OnSelectMode(GameMode mode);
  // Steps the difficulty; stored only when GO confirms a versus or training fight.
  void OnChangeDiff();
  void OnGo();
  void OnBack();
  void OnShop();

  void Setup(const ViewParams* viewParams) override;
  bool PreWalkIn() override;
  void WalkedIn() override;

  void ShowMode();
  void ShowDifficult();

 protected:
  void Awake() override;

 private:
  // Curtain and switch once per visit.
  bool leaving_ = false;
};
