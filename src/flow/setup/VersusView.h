#pragma once
// Versus and training set-up: the player's warrior, then the bot's, then the stage; FIGHT writes
// the three into the match record and starts the fight. Locked warriors open the unlock offer and
// can be picked for neither side.

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/setup/ChooseView.h"

class VersusView : public ChooseView {
 public:
  enum class ChooseStep : std::int32_t {
    CHOOSE_P1_WARRIOR = 0,
    CHOOSE_P2_WARRIOR = 1,
    CHOOSE_MAP = 2,
  };

  engine::Ref<engine::Text> LBL_POWER;
  // What the current step asks for.
  engine::Ref<engine::Text> LBL_STEP;
  std::int32_t currentP1Warrior = 0;
  std::int32_t currentP2Warrior = 0;
  ChooseStep currentStep = ChooseStep::CHOOSE_P1_WARRIOR;

  void Setup(const ViewParams* viewParams) override;
  void Refresh() override;
  void WalkedIn() override;

  void OnChooseFighter(int index) override;
  void OnDone() override;
  void OnBack();
  void OnResetChoose();

 protected:
  void Start() override;

 private:
  void RefreshLists();
  void ShowStep();
  // The pick at `index` for the side of the current step, shown and kept.
  void ApplyFighter(int index, bool isP1);
};
