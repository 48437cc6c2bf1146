// The pick screens' lists: unlocked warriors first on the arcade and versus screens, table order on
// the boss screen, lock marks on the locked ones, and the rule for picking the current warrior again.

#include <gtest/gtest.h>

#include "SetupTestKit.h"
#include "data/GlobalData.h"
#include "flow/setup/ArcadeView.h"
#include "flow/setup/BossView.h"
#include "flow/setup/VersusView.h"
#include "ui/UnlockWarriorDialog.h"

namespace {

// Fills a small warrior table with chosen unlocks, opens the pick screens and reads back the
// order, the lock marks and the chosen warrior. Expected values are positions in the table, so {0,
// 2, 3, 5, 1, 4} means that warriors 1 and 4 were moved behind the unlocked ones. Table and save
// are changed before a screen is opened, as the list reflects them on entry. The later tests press
// locked warriors and follow the unlock offer into the shop.
struct ListCase {
  ViewIndex screen;
  std::vector<int> listed;
};

class SetupListsTest : public SetupScreenTest {
 protected:
  // Returns the base type so that one loop can run the same checks on different screens; any other
  // index opens the boss screen.
  ChooseView* OpenChooser(ViewIndex screen) {
    switch (screen) {
      case ViewIndex::ArcadeView:
        return Open<ArcadeView>(screen);
      case ViewIndex::VersusView:
        return Open<VersusView>(screen);
      default:
        return Open<BossView>(screen);
    }
  }
};

TEST_F(SetupListsTest, UnlockedWarriorsComeFirstExceptOnTheBossScreenAndOnlyLockedOnesWearTheLock) {
  UseWarriors(6, {0, 2, 3, 5});
  UseBosses(3, 1000);
  const ListCase cases[] = {
      {ViewIndex::ArcadeView, {0, 2, 3, 5, 1, 4}},
      {ViewIndex::VersusView, {0, 2, 3, 5, 1, 4}},
      {ViewIndex::BossView, {0, 1, 2, 3, 4, 5}},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.screen));
    ChooseView* view = OpenChooser(c.screen);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(ListedPositions(*view), c.listed);
    EXPECT_EQ(LockedPositions(*view), (std::vector<int>{1, 4}));
  }
}

TEST_F(SetupListsTest, AWarriorUnlockedSinceTheLastVisitMovesUpAmongTheUnlocked) {
  UseWarriors(6, {0, 2, 3, 5});
  ChooseView* versus = Open<VersusView>(ViewIndex::VersusView);
  ASSERT_NE(versus, nullptr);
  // The screen is left and entered again so that the list is put in order with the new unlock.
  Open<MenuView>(ViewIndex::MenuView);
  // The id goes to the end of the unlock list, yet warrior 4 must appear between 3 and 5: the
  // unlocked group follows the table, not the order of unlocking.
  DataManager::I()->saveData.unlockCharacter().push_back(warriors_.records[4].id);
  versus = Open<VersusView>(ViewIndex::VersusView);
  ASSERT_NE(versus, nullptr);
  EXPECT_EQ(ListedPositions(*versus), (std::vector<int>{0, 2, 3, 4, 5, 1}));
  EXPECT_EQ(LockedPositions(*versus), (std::vector<int>{1}));
}

TEST_F(SetupListsTest, PickingTheCurrentWarriorAgainChangesNothingExceptAtPositionZero) {
  UseWarriors(6, {0, 1, 2, 3, 4, 5});
  UseBosses(3, 1000);
  struct PickCase {
    int position;
    bool reapplied;
  };
  // Position 0 stands between two others, so the first pick of it is a real change and only the
  // second one tests the repeat.
  const PickCase picks[] = {{3, false}, {0, true}, {5, false}};
  for (ViewIndex screen : {ViewIndex::ArcadeView, ViewIndex::BossView}) {
    ChooseView* view = OpenChooser(screen);
    ASSERT_NE(view, nullptr);
    for (const PickCase& pick : picks) {
      SCOPED_TRACE(pick.position);
      view->OnChooseFighter(pick.position);
      ASSERT_EQ(Marked(*view, true), std::vector<int>{pick.position});
      // Clear the mark by hand: only a pick that is applied again brings it back.
      view->fighterList[static_cast<std::size_t>(pick.position)]->ResetChoosed();
      view->OnChooseFighter(pick.position);
      // At position 0 the repeat brings the mark back, giving one; at 3 and 5 it is ignored and
      // the cleared mark stays away.
      EXPECT_EQ(Marked(*view, true).size(), pick.reapplied ? 1u : 0u);
    }
  }
}

TEST_F(SetupListsTest, ALockedWarriorOffersTheUnlockOnVersusAndOnlySaysSoOnTheBossScreen) {
  UseWarriors(6, {0, 2, 3, 5});
  UseBosses(3, 1000);
  VersusView* versus = Open<VersusView>(ViewIndex::VersusView);
  ASSERT_NE(versus, nullptr);
  // fighterList is indexed by table position and not by place on the screen: entry 4 is warrior 4,
  // although that one is shown last.
  versus->fighterList[4]->BTN_CHOOSE->Press();
  // A press on a locked warrior leaves the earlier choice in place.
  EXPECT_EQ(versus->currentP1Warrior, 0);
  const auto* offer =
      dynamic_cast<const UnlockWarriorDialog*>(DialogManager::Existing()->currentDialog.Get());
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->warrior_id, warriors_.records[4].id);
  EXPECT_EQ(offer->LBL_PRICE->text, std::to_string(warriors_.records[4].unlock_power));
  // The offer is closed before the next screen opens, so the message read below comes from the
  // boss screen.
  DialogManager::Hide();

  BossView* boss = Open<BossView>(ViewIndex::BossView);
  ASSERT_NE(boss, nullptr);
  boss->fighterList[1]->BTN_CHOOSE->Press();
  EXPECT_EQ(boss->currentWarrior, 0);
  EXPECT_EQ(TopMessage(), "This warrior hasn't unlocked!!");
}

TEST_F(SetupListsTest, TheUnlockOfferLeavesTheBuyingToTheShopWhateverTheBalance) {
  UseWarriors(6, {0, 2, 3, 5});
  const std::int32_t price = warriors_.records[4].unlock_power;
  ASSERT_GT(price, 0);
  // One short of the price and exactly the price: the outcome must be the same on both sides of
  // the limit.
  for (const std::int32_t balance : {price - 1, price}) {
    SCOPED_TRACE(balance);
    DataManager::I()->saveData.power() = balance;
    VersusView* versus = Open<VersusView>(ViewIndex::VersusView);
    ASSERT_NE(versus, nullptr);
    versus->fighterList[4]->BTN_CHOOSE->Press();
    auto* offer = dynamic_cast<UnlockWarriorDialog*>(DialogManager::Existing()->currentDialog.Get());
    ASSERT_NE(offer, nullptr);
    offer->OnYES();
    EXPECT_EQ(GlobalData::I()->char_id, warriors_.records[4].id);
    EXPECT_FALSE(DataManager::I()->IsUnlockCharacter(warriors_.records[4].id));
    EXPECT_EQ(DataManager::I()->power(), balance);
    // Accepting starts a view change that takes several frames, so the test waits for the shop
    // before it goes back to the menu for the next balance.
    ASSERT_TRUE(TickUntil([] {
      const View* view = ViewManager::Existing()->currentView.Get();
      return view != nullptr && view->viewID == ViewIndex::ShopView && !GlobalGUI::Existing()->AnyCurtainUp();
    }));
    Open<MenuView>(ViewIndex::MenuView);
  }
}

}  // namespace
