#pragma once
// The seven-day daily login: one ball a day, each paid for with a rewarded video watched to its
// end. The 7th ball wins one warrior and the 14th another; closing the dialog then announces the
// new warrior. A day is the day of the month of the tamper-resistant clock, so a clock set back
// does not give another ball.

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/BaseDialog.h"

class DailyLoginDialog : public BaseDialog {
 public:
  static constexpr const char* kCollect = "COLLECT BALL";
  static constexpr const char* kCollected = "COLLECTED TODAY";
  static constexpr const char* kCannotCollect = "CAN`T COLLECT";
  // The warriors won at 7 and at 14 balls.
  static constexpr std::int32_t kFirstWarrior = 21000000;
  static constexpr std::int32_t kSecondWarrior = 32000000;
  static constexpr std::int32_t kWeek = 7;

  engine::Ref<engine::Button> BTN_COLLECT_BALL;
  engine::Ref<engine::Text> LBL_COLLECT_BALL;
  engine::Ref<engine::Text> LBL_DAYLEFT;
  engine::Ref<engine::Image> IMG_AVATAR;
  std::string AVATAR_PACK = "Avatars";
  engine::Ref<engine::Button> BTN_CLOSE;
  bool goToUnlock = false;
  bool canCollectToday = false;

  void Setup(const DialogParams* dialogParams) override;
  void ShowInfo();
  void OnCollectBall();
  void OnClose();

  // The warrior whose picture `totalLoginDay` balls show (0 past the second): the one still to win.
  static std::int32_t PictureWarrior(std::int32_t totalLoginDay);
  // "n/7" for the balls of the current week; a completed week shows "7/7".
  static std::string DayLeftText(std::int32_t totalLoginDay);

 protected:
  void Start() override;
  void OnBackKey() override { OnClose(); }

 private:
  void ShowPicture(std::int32_t warriorId);
  void SetButton(bool enabled, const char* text);
  // Unlocks `warriorId` at no price unless it is unlocked already; true when it was won now.
  bool Win(std::int32_t warriorId);
  void Collected();
};
