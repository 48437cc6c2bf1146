#pragma once
// The player's warrior for a tournament, or warrior and stage for a single fight. Shares its
// pick rules with the boss screen: picking the current warrior again does nothing, except at 0.

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/setup/ChooseView.h"

class ArcadeView : public ChooseView {
 public:
  enum class ChooseStep : std::int32_t {
    CHOOSE_WARRIOR = 0,
    CHOOSE_MAP = 1,
  };

  engine::Ref<engine::Text> LBL_POWER;
  engine::Ref<engine::Text> LBL_STEP;
  std::int32_t currentWarrior = 0;
  ChooseStep currentStep = ChooseStep::CHOOSE_WARRIOR;

  void Setup(const ViewParams* viewParams) override;
  void Refresh() override;
  bool PreWalkIn() override;
  void WalkedIn() override;

  void OnChooseFighter(int index) override;
  void OnDone() override;
  void OnBack();
  void OnResetChoose();

 protected:
  void Start() override;

 private:
  void ApplyFighter(int index);
  void ShowStep();
};
