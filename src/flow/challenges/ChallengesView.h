#pragma once
// The challenge ladder's next stage: its number, its reward, who fights whom and where. FIGHT
// leads to the pre-fight screen; once every stage is cleared the screen shows unknowns and FIGHT
// only says so. Back drops a pre-fight power-up taken for this stage.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/View.h"

class ChallengesView : public View {
 public:
  static constexpr const char* kNotOpen = "This Challenges haven't open yet!!";
  static constexpr const char* kUnknownAvatar = "000000";

  engine::Ref<engine::Text> LBL_STAGE_NUMBER;
  engine::Ref<engine::Text> LBL_STAGE_REWARD;
  engine::Ref<engine::Text> LBL_POWER;
  engine::Ref<engine::Image> SPR_MAP;
  // The two warriors' portraits on the screen itself, each with a question mark that stands in
  // when there is no stage to show (the menu scenery's versus pictures get the same names).
  engine::Ref<engine::Image> IMG_PLAYER;
  engine::Ref<engine::GameObject> OBJ_PLAYER_UNKNOWN;
  engine::Ref<engine::Image> IMG_ENEMY;
  engine::Ref<engine::GameObject> OBJ_ENEMY_UNKNOWN;
  engine::Ref<engine::Button> BTN_FIGHT;
  engine::Ref<engine::Button> BTN_BACK;
  // The sheets the stage pictures and the portraits come from.
  std::string mapImagePack = "Avatars";
  std::string warriorAvatarPack = "Avatars";
  bool canPlayChallenges = false;

  void Setup(const ViewParams* viewParams) override;
  bool PreWalkIn() override;
  void WalkedIn() override;

  void OnFight();
  void OnBack();

 protected:
  void Start() override;

 private:
  // Both pictures, by avatar name (kUnknownAvatar for none).
  void ShowWarriors(const std::string& player, const std::string& enemy);

  bool leaving_ = false;  // back was pressed in this visit
};
