// The pre-fight power-up: offered only while a rewarded video is available, and granted only by
// a viewing watched to its end.

#include <gtest/gtest.h>

#include "SetupTestKit.h"
#include "data/GameManager.h"
#include "engine/platform/Ads.h"
#include "flow/setup/PrepareFightView.h"

namespace {

// Answers every request at once with the outcome the test chose.
class ScriptedAds : public engine::Ads {
 public:
  // A fresh fixture starts with a video on offer that plays to its end; the table below sets both
  // flags again for each row.
  bool available = true;
  bool completes = true;
  int shown = 0;
  bool IsRewardedVideoAvailable() const override { return available; }
  void ShowRewardedVideo(VideoDone done) override {
    ++shown;
    // The callback runs before ShowRewardedVideo returns, so a test can read the label and the
    // flag right after Press() without ticking the game.
    done(completes);
  }
};

class SetupPrepareFightTest : public SetupScreenTest {
 protected:
  // Clears the current ads before the base teardown because `ads` is a member of this fixture: a
  // pointer left behind would dangle once the fixture is destroyed.
  void TearDown() override {
    engine::Ads::SetCurrent(nullptr);
    SetupScreenTest::TearDown();
  }
  ScriptedAds ads;
};

TEST_F(SetupPrepareFightTest, TheOfferFollowsTheVideoAndOnlyACompletedViewingPowersUp) {
  struct BoostCase {
    const char* name;
    bool available, completes, pressed;
    const char* label;
    bool enabled, boosted;
  };
  // "offered" and "completed" differ just in the press, so an available video alone grants
  // nothing. "skipped" presses with completes = false and expects the offer to stay enabled.
  const BoostCase cases[] = {
      {"no video", false, true, false, PrepareFightView::kNoVideo, false, false},
      {"offered", true, true, false, PrepareFightView::kOffer, true, false},
      {"skipped", true, false, true, PrepareFightView::kOffer, true, false},
      {"completed", true, true, true, PrepareFightView::kPoweredUp, false, true},
  };
  engine::Ads::SetCurrent(&ads);
  for (const BoostCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The flag lives in the GameManager singleton and outlasts the view, so a row must clear it or
    // it could open on the powered-up label.
    GameManager::I()->isUsedBoostItem = false;
    ads.available = c.available;
    ads.completes = c.completes;
    PrepareFightView* view = Open<PrepareFightView>(ViewIndex::PrepareFightView);
    ASSERT_NE(view, nullptr);
    if (c.pressed) view->BOOST_BTN->Press();
    EXPECT_EQ(view->BOOST_LBL->text, c.label);
    EXPECT_EQ(view->BOOST_BTN->interactable(), c.enabled);
    EXPECT_EQ(GameManager::I()->isUsedBoostItem, c.boosted);
    // Returning to the menu makes the next row enter the screen anew, under its own availability.
    Open<MenuView>(ViewIndex::MenuView);
  }
}

// ScriptedAds is not installed here, so the view meets the booted game's own ads.
TEST_F(SetupPrepareFightTest, TheDesktopHasNoVideoAndATakenPowerUpStaysShownOnReturn) {
  PrepareFightView* view = Open<PrepareFightView>(ViewIndex::PrepareFightView);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->BOOST_LBL->text, "No Video");
  EXPECT_FALSE(view->BOOST_BTN->interactable());
  // Calls the handler directly, past the disabled button: without a video even that must not set
  // the flag.
  view->OnUseBoostItem();
  EXPECT_FALSE(GameManager::I()->isUsedBoostItem);

  Open<MenuView>(ViewIndex::MenuView);
  GameManager::I()->isUsedBoostItem = true;
  view = Open<PrepareFightView>(ViewIndex::PrepareFightView);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->BOOST_LBL->text, "Your warrior is power up!\nSPEED UP!!!\nSTRENGTH UP!!!");
  EXPECT_FALSE(view->BOOST_BTN->interactable());
}

}  // namespace
