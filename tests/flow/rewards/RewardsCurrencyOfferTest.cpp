// The free Kora offer: 200 for a watched video, confirmed first, then a cool-down shown as
// minutes and seconds, and no more than 20 paid videos a day.

#include <gtest/gtest.h>

#include "RewardsTestKit.h"
#include "engine/prefs/PlayerPrefs.h"
#include "flow/rewards/CurrencyOfferView.h"
#include "flow/rewards/ShopView.h"
#include "ui/FreeMoneyDialog.h"

namespace {

// Drives the free money offer from the shop through its confirm question and a faked video, then
// checks the pay, the wait and the daily limit. OpenOffer reaches the offer from wherever the game
// stands, and Watch plays one request to its end. The tests prepare the save first, then open the
// offer and compare the save with what the screen shows. The kit's ads object holds each requested
// video until Finish ends it, so a test decides whether it was watched through.
class RewardsCurrencyOfferTest : public RewardsGameTest {
 protected:
  // From the shop (opened when it is not the screen already).
  CurrencyOfferView* OpenOffer() {
    ShopView* shop = nullptr;
    // After the offer's BACK the shop may still be on its way in, so it gets a short wait before
    // being opened anew. A view counts as reached only once no curtain covers it.
    const bool atShop = TickUntil(
        [&shop] {
          shop = dynamic_cast<ShopView*>(ViewManager::Existing()->currentView.Get());
          return shop != nullptr && !GlobalGUI::Existing()->AnyCurtainUp();
        },
        30);
    if (!atShop) shop = Open<ShopView>(ViewIndex::ShopView);
    if (shop == nullptr) return nullptr;
    shop->BTN_FREE_KORA->Press();
    CurrencyOfferView* offer = nullptr;
    const bool ok = TickUntil([&offer] {
      offer = dynamic_cast<CurrencyOfferView*>(ViewManager::Existing()->currentView.Get());
      return offer != nullptr && !GlobalGUI::Existing()->AnyCurtainUp();
    });
    EXPECT_TRUE(ok);
    // A null result lets the caller's ASSERT stop the test; a fatal assertion cannot be used here,
    // since the helper returns a value.
    return ok ? offer : nullptr;
  }
  // WATCH, then the question's answer, then the video's end.
  void Watch(CurrencyOfferView& offer, bool yes, bool completed) {
    offer.BTN_WATCH_VIDEO->Press();
    auto* ask = dynamic_cast<FreeMoneyDialog*>(DialogManager::Existing()->currentDialog.Get());
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->LBL_NUMBER->text, "+200");
    if (yes) {
      ask->BTN_YES->Press();
      ads.Finish(completed);
    } else {
      ask->BTN_NO->Press();
      // Answering NO must not even request a video.
      EXPECT_TRUE(ads.pending.empty());
    }
  }
  static bool Waiting(const CurrencyOfferView& offer) { return offer.countDown->time_text->activeSelf(); }
  static std::string WaitShown(const CurrencyOfferView& offer) {
    return offer.countDown->time_text->GetComponentInChildren<engine::Text>(true)->text;
  }
};

TEST_F(RewardsCurrencyOfferTest, NothingStoredMeansTheOfferIsOpenAtOnce) {
  CurrencyOfferView* offer = OpenOffer();
  ASSERT_NE(offer, nullptr);
  EXPECT_TRUE(offer->BTN_WATCH_VIDEO->interactable());
  EXPECT_FALSE(Waiting(*offer));
  // With no stored time the countdown is already more than 47 hours past its end, so no wait can
  // be left over.
  EXPECT_LT(offer->countDown->CountdowTime, -47 * 3600.0);
}

TEST_F(RewardsCurrencyOfferTest, AWatchedVideoPaysTwoHundredThenTheWaitCountsDown) {
  DataManager::I()->saveData.power() = 1234;
  CurrencyOfferView* offer = OpenOffer();
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->LBL_POWER->text, "1,234");
  // First the question is declined, then a video is broken off. Neither pays nor starts the wait,
  // so 1234 stands until the third try makes it 1234 + 200 = 1434.
  Watch(*offer, false, false);
  Watch(*offer, true, false);
  EXPECT_EQ(DataManager::I()->power(), 1234);
  EXPECT_TRUE(offer->BTN_WATCH_VIDEO->interactable());

  Watch(*offer, true, true);
  EXPECT_EQ(DataManager::I()->power(), 1434);
  EXPECT_EQ(DataManager::I()->saveData.rewardVideoView(), 1);
  EXPECT_EQ(offer->LBL_POWER->text, "1,434");
  EXPECT_EQ(TopMessage(), "You got 200$.");
  DialogManager::Hide();
  EXPECT_FALSE(offer->BTN_WATCH_VIDEO->interactable());
  EXPECT_TRUE(Waiting(*offer));
  EXPECT_EQ(WaitShown(*offer), "04:59");
  Tick(121);  // a little over two seconds of fixed steps
  EXPECT_EQ(WaitShown(*offer), "04:57");

  // The wait holds across visits: it is read back from the stored time.
  offer->BTN_BACK->Press();
  offer = OpenOffer();
  ASSERT_NE(offer, nullptr);
  EXPECT_TRUE(Waiting(*offer));
  EXPECT_FALSE(offer->BTN_WATCH_VIDEO->interactable());
}

TEST_F(RewardsCurrencyOfferTest, TheButtonComesBackWhenTheWaitIsOver) {
  CurrencyOfferView* offer = OpenOffer();
  ASSERT_NE(offer, nullptr);
  // Shortens the wait so that the 70 ticks below, a little over a second, outlast it.
  offer->countDown->stepTime = 1;
  Watch(*offer, true, true);
  DialogManager::Hide();
  EXPECT_FALSE(offer->BTN_WATCH_VIDEO->interactable());
  Tick(70);
  EXPECT_TRUE(offer->BTN_WATCH_VIDEO->interactable());
  EXPECT_FALSE(Waiting(*offer));
  EXPECT_TRUE(offer->countDown->flag_On);
}

TEST_F(RewardsCurrencyOfferTest, AfterTwentyPaidVideosTheOfferHidesForTheDay) {
  // One below the limit: this video is still paid and brings the count to 20, which hides the
  // button altogether instead of only disabling it.
  DataManager::I()->saveData.rewardVideoView() = 19;
  CurrencyOfferView* offer = OpenOffer();
  ASSERT_NE(offer, nullptr);
  // Without a wait, the daily count alone is what the checks after the video see.
  offer->countDown->stepTime = 0;
  EXPECT_TRUE(offer->BTN_WATCH_VIDEO->gameObject()->activeSelf());
  Watch(*offer, true, true);
  DialogManager::Hide();
  EXPECT_EQ(DataManager::I()->saveData.rewardVideoView(), 20);
  EXPECT_FALSE(offer->BTN_WATCH_VIDEO->gameObject()->activeSelf());
  offer->BTN_BACK->Press();
  offer = OpenOffer();
  ASSERT_NE(offer, nullptr);
  EXPECT_FALSE(offer->BTN_WATCH_VIDEO->gameObject()->activeSelf());
  // Starting from 0, exactly one payment was made.
  EXPECT_EQ(DataManager::I()->power(), 200);
}

}  // namespace
