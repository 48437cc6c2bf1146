#pragma once
// The screen after a fight entered from the menus. A lost fight shows "+00000" and NEXT; a won one
// shows what it pays, CLAIM and, while a rewarded video is ready, CLAIM X2 (paid double only for a
// video watched to its end). Either way the mode's progress moves on and the battle is left for
// the mode's own menu screen. The back key does what the screen's button does (CLAIM or NEXT).
//
// One fight is settled once: the HUD opens a fight's result once, and the first CLAIM, CLAIM X2
// viewing, NEXT or back key settles it; later presses, a second viewing and the screen shown again
// pay nothing. The pay and the mode's progress are changes of the one save record made in the same
// handler, so they reach the disk in the same write.

#include <cstdint>

#include "battle/RewardScreen.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/View.h"

class RewardView : public View, public RewardScreen {
 public:
  static constexpr const char* kLostReward = "+00000";
  // BTN_CLAIM's anchored position beside CLAIM X2 and alone.
  static constexpr float kClaimBesideX2 = -150;
  static constexpr float kClaimY = -90;

  engine::Ref<engine::Text> LBL_TITLE;
  engine::Ref<engine::Text> LBL_REWARD;
  engine::Ref<engine::Button> BTN_NEXT;
  engine::Ref<engine::Button> BTN_CLAIM;
  engine::Ref<engine::Button> BTN_CLAIM_X2;
  // What CLAIM pays.
  std::int32_t power = 0;

  // A new fight's result: the next Setup counts it.
  void ShowRewardScreen(bool isPlayerWin) override;

  void Setup(const ViewParams* viewParams) override;
  // The battle music fades out.
  bool PreWalkIn() override;
  void WalkedIn() override;

  void OnClaim();
  void OnClaimX2();
  void OnNext();

  // The shown fight has been settled (or there was none): nothing more is paid for it.
  bool settled() const { return !open_; }

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void ShowButtons(bool next, bool claim, bool claimX2);
  void ShowReward(std::int32_t amount);
  // Marks the fight settled; false when it already was.
  bool Settle();
  void Leave(ViewIndex view);
  bool IsCurrent() const;

  bool open_ = false;     // a fight's result waits to be settled
  bool counted_ = false;  // its play log and rating win are counted
  bool isWin_ = false;
  std::int64_t shownFrame_ = -1;
};
