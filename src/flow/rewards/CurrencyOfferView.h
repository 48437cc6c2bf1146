#pragma once
// The free Kora offer: a rewarded video watched to its end pays 200 Kora, at most 20 times a day
// (the save's video count) and with a cool-down after each (VX_CountDown). Reached from the shop.
// WATCH asks first (the free-money dialog); only its yes asks for the video.

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/rewards/VX_CountDown.h"
#include "ui/View.h"

class CurrencyOfferView : public View {
 public:
  // What one paid video pays.
  static constexpr std::int32_t WATCH_VIDEO_MONEY = 200;

  engine::Ref<engine::Text> LBL_POWER;
  engine::Ref<engine::Button> BTN_WATCH_VIDEO;
  engine::Ref<VX_CountDown> countDown;
  engine::Ref<engine::Button> BTN_BACK;

  void Setup(const ViewParams* viewParams) override;
  bool PreWalkIn() override;
  bool PreWalkOut() override;
  void WalkedIn() override;

  // WATCH: with a video ready, the free-money question; its yes asks for the video.
  void OnWatchVideo();
  // The video was asked for; pays on a completed viewing only.
  void WatchVideo();
  void OnBack();

 protected:
  void Awake() override;

 private:
  void ShowPower();
  void ShowWatchButton();
  void Paid();
  bool leaving_ = false;
};
