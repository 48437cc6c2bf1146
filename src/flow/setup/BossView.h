#pragma once
// The boss ladder's set-up: the current boss with its remaining HP (damage carries over between
// attempts) and reward, then the player's warrior and stage. The list keeps table order; locked
// warriors only say so. Past the last boss the screen shows question marks and fights nobody.

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/setup/ChooseView.h"

class BossView : public ChooseView {
 public:
  enum class ChooseStep : std::int32_t {
    CHOOSE_WARRIOR = 0,
    CHOOSE_MAP = 1,
  };
  static constexpr const char* kLocked = "This warrior hasn't unlocked!!";
  static constexpr const char* kNoBoss = "This boss haven't open yet!!";

  engine::Ref<engine::Text> LBL_DESCRIPTION;
  engine::Ref<engine::Text> LBL_REWARD;
  engine::Ref<engine::Text> LBL_BOSS_HP;
  engine::Ref<engine::Image> BOSS_HP;
  engine::Ref<engine::Image> BOSS_AVATAR;
  std::int32_t currentWarrior = 0;
  ChooseStep currentStep = ChooseStep::CHOOSE_WARRIOR;
  bool haveNextBoss = false;

  void Setup(const ViewParams* viewParams) override;
  bool PreWalkIn() override;
  void WalkedIn() override;

  void OnChooseFighter(int index) override;
  void OnDone() override;
  void OnBack();
  void OnResetChoose();

 protected:
  void Start() override;

 private:
  void ShowBoss();
  void ApplyFighter(int index);
};
