#pragma once
// The beam struggle's timing bar on the HUD: while shown its fill sweeps up and down, and the
// player's one tap (the screen-tap control: a touch away from the other controls, its key or its
// pad button) freezes it. The beams read the frozen fill as the player's power and write the
// outcome on its two labels. Hidden outside a struggle; a hidden or paused bar ignores taps.

#include <cstdint>
#include <string>

#include "battle/PowerBarSweep.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "fighters/BeamPowerBar.h"

class PowerBar : public engine::Behaviour, public BeamPowerBar {
 public:
  engine::Ref<engine::Image> IMG_BAR;  // filled picture: fill amount = the power, 0 to 1
  PowerBarSweep anim;
  engine::Ref<engine::Text> LBL_SCORE;
  engine::Ref<engine::Text> LBL_RESULT;
  // Optional: a needle riding the fill's edge, the prompt shown until the tap, and the plate
  // behind the two labels, shown only while they say something.
  engine::Ref<engine::RectTransform> marker;
  engine::Ref<engine::Text> LBL_HINT;
  engine::Ref<engine::GameObject> resultPlate;
  engine::Color winColor{1.0f, 0.85f, 0.35f, 1.0f};
  engine::Color loseColor{0.62f, 0.72f, 0.95f, 1.0f};
  bool _isDone = false;

  // _isDone false, the sweep restarted at an empty bar, both labels emptied, the bar shown.
  void ActivePowerBar() override;
  bool IsDone() const override { return _isDone; }
  // The tap: _isDone, and the fill stays where it is.
  void OnClickBar();
  // IMG_BAR's fill times 1000, truncated (0 to 1000).
  int GetPower() const override;
  void SetResult(const std::string& score, const std::string& result) override;
  void DisablePowerBar() override;
  // The fill shown now.
  float fill() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void ShowFill(float amount);
  bool paused_ = false;
  // A tap before the player has seen the bar move was not aimed at it (and would come before the
  // bot has drawn its power, one frame into the struggle).
  std::int64_t shownFrame_ = -1;
  bool moved_ = false;
};
