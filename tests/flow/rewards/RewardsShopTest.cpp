// The warrior shop: what it lists, what an unlock costs and says, how the list scrolls to the
// chosen warrior, and the ways into it (main menu, mode screen, a pick screen's unlock offer).

#include <gtest/gtest.h>

#include <vector>

#include "RewardsTestKit.h"
#include "data/GlobalData.h"
#include "flow/menus/SelectModeView.h"
#include "flow/rewards/ShopView.h"
#include "flow/setup/VersusView.h"
#include "ui/UnlockWarriorDialog.h"

namespace {

// Runs the shop screen in the booted game against a warrior table and a balance that the test
// sets. UseShop fills the table and the save, opening the shop builds its list from them, and
// presses on its buttons change the save and the list again. The tests then compare the listed
// ids, the marked items, the labels and the balance. Table, balance and chosen warrior are set
// before the shop opens, since they decide what it shows on entry.
class RewardsShopTest : public RewardsGameTest {
 protected:
  // A table of `free` warriors unlocked from the start and `forSale` listed ones at `price` each.
  void UseShop(int free, int forSale, std::int32_t price) {
    // Starts with nobody unlocked; the loop below then unlocks the first `free` records, so the
    // first one for sale is at index `free`.
    UseWarriors(free + forSale, {});
    std::vector<std::int32_t>& unlocked = DataManager::I()->saveData.unlockCharacter();
    for (int i = 0; i < free + forSale; ++i) {
      ConfigWarriorRecord& record = warriors_.records[static_cast<std::size_t>(i)];
      // The free warriors are flagged for the shop too, so it is their unlock alone that keeps
      // them off the list.
      record.show_on_shop = true;
      record.unlock_power = i < free ? 0 : price;
      if (i < free) unlocked.push_back(record.id);
    }
  }
  static std::vector<std::int32_t> ListedIds(const ShopView& shop) {
    std::vector<std::int32_t> ids;
    for (const engine::Ref<ShopItem>& item : shop.shopItemList)
      ids.push_back(item->warriorId);
    return ids;
  }
  // Collects every marked index instead of stopping at the first, so comparing with a one-element
  // list also proves that no earlier mark was left behind.
  static std::vector<int> Picked(const ShopView& shop) {
    std::vector<int> picked;
    for (int k = 0; k < static_cast<int>(shop.shopItemList.size()); ++k) {
      if (shop.shopItemList[static_cast<std::size_t>(k)]->choosed->activeSelf()) picked.push_back(k);
    }
    return picked;
  }
  static bool UnlockShown(const ShopView& shop) { return shop.UNLOCK_BTN->activeSelf(); }
};

TEST_F(RewardsShopTest, TheListHoldsTheLockedShopWarriorsInTableOrderAndAComingSoonEntry) {
  ShopView* shop = Open<ShopView>(ViewIndex::ShopView);
  ASSERT_NE(shop, nullptr);
  // The expected list is worked out from the game's own table and save, so the test holds when
  // warriors are added or repriced.
  std::vector<std::int32_t> expected;
  const DataManager* data = DataManager::I();
  for (const ConfigWarriorRecord& record : ConfigDataManager::configWarrior->records) {
    if (record.show_on_shop && !data->IsUnlockCharacter(record.id)) expected.push_back(record.id);
  }
  // The checks below call front(), which is undefined on an empty vector.
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(ListedIds(*shop), expected);
  // The extra child is the coming-soon entry, which hangs under the same root but is not in
  // shopItemList.
  EXPECT_EQ(shop->itemListRoot->transform()->childCount(), static_cast<int>(expected.size()) + 1);
  // Opening the shop already chooses the first item, without a press.
  EXPECT_EQ(GlobalData::I()->char_id, expected.front());
  EXPECT_EQ(Picked(*shop), std::vector<int>{0});
  EXPECT_EQ(
      shop->LBL_PRICE->text,
      "x" + std::to_string(ConfigDataManager::configWarrior->GetRecord(expected.front())->unlock_power));
  EXPECT_TRUE(UnlockShown(*shop));
  EXPECT_FALSE(shop->COMING_SOON->activeSelf());
}

TEST_F(RewardsShopTest, AnUnlockNeedsTheWholePriceAndExactlyThePriceLeavesNothing) {
  UseShop(2, 3, 1000);
  struct BalanceCase {
    std::int32_t balance;
    bool unlocks;
    const char* message;
    std::int32_t left;
  };
  // The refused purchase comes first: it leaves the save as it was, while the second case unlocks
  // a warrior and shortens the list.
  const BalanceCase cases[] = {{999, false, ShopView::kNotEnough, 999}, {1000, true, ShopView::kUnlocked, 0}};
  for (const BalanceCase& c : cases) {
    SCOPED_TRACE(c.balance);
    DataManager::I()->saveData.power() = c.balance;
    ShopView* shop = Open<ShopView>(ViewIndex::ShopView);
    ASSERT_NE(shop, nullptr);
    // Records 0 and 1 are free, so record 2 is the shop's item 0.
    const std::int32_t first = warriors_.records[2].id;
    shop->OnChoose(0);
    shop->UNLOCK_BTN->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(TopMessage(), c.message);
    EXPECT_EQ(DataManager::I()->IsUnlockCharacter(first), c.unlocks);
    EXPECT_EQ(DataManager::I()->power(), c.left);
    EXPECT_EQ(shop->LBL_POWER->text, c.unlocks ? "00" : "999");
    // A sale takes the warrior off the list, 3 down to 2, and the mark goes to the new first item.
    EXPECT_EQ(ListedIds(*shop).size(), c.unlocks ? 2u : 3u);
    EXPECT_EQ(Picked(*shop), std::vector<int>{0});
    DialogManager::Hide();
    // Leaving for the menu makes the next case enter the shop anew with the balance it sets.
    Open<MenuView>(ViewIndex::MenuView);
  }
}

TEST_F(RewardsShopTest, TheListScrollsTheChosenWarriorIntoViewRowByRow) {
  UseShop(1, 7, 500);
  // Record 0 is free, so record k is item k - 1 and record 7 is item 6.
  GlobalData::I()->char_id = warriors_.records[7].id;  // the 7th item, on the third row
  ShopView* shop = Open<ShopView>(ViewIndex::ShopView);
  ASSERT_NE(shop, nullptr);
  ASSERT_EQ(shop->shopItemList.size(), 7u);
  // The scroll range depends on the laid-out list, so frames must pass before it is read.
  Tick(2);
  ASSERT_GT(shop->CharScroll->scrollRange(), 0.0f) << "the list must be taller than its window";
  struct GoCase {
    int item;
    float position;
  };
  // Item 4 is in the middle one of three rows, so it lands at 0.5; items 0 and 6 give the two
  // ends.
  for (const GoCase& c : {GoCase{6, 0.0f}, GoCase{0, 1.0f}, GoCase{4, 0.5f}, GoCase{6, 0.0f}}) {
    SCOPED_TRACE(c.item);
    shop->OnchooseId(shop->shopItemList[static_cast<std::size_t>(c.item)]->warriorId);
    EXPECT_EQ(Picked(*shop), std::vector<int>{c.item});
    Tick(2);
    EXPECT_NEAR(shop->CharScroll->verticalNormalizedPosition(), c.position, 1e-4);
  }
  // An id that is not listed falls back to the first item instead of a negative index.
  EXPECT_EQ(shop->IdToIndex(-5), 0);
}

TEST_F(RewardsShopTest, WithNothingLeftToSellTheShopSaysComingSoon) {
  // All three warriors carry the shop flag but are unlocked, so the list comes out empty.
  UseShop(3, 0, 100);
  ShopView* shop = Open<ShopView>(ViewIndex::ShopView);
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(shop->shopItemList.empty());
  EXPECT_TRUE(shop->COMING_SOON->activeSelf());
  EXPECT_FALSE(UnlockShown(*shop));
}

TEST_F(RewardsShopTest, TheMainMenuAndTheModeScreenOpenTheShopAndBackReturnsThere) {
  MenuView* menu = Menu();
  ASSERT_NE(menu, nullptr);
  menu->BTN_SHOP->Press();
  ShopView* shop = Open<ShopView>(ViewIndex::ShopView);
  ASSERT_NE(shop, nullptr);
  shop->BTN_BACK->Press();
  ASSERT_TRUE(TickUntil(MenuTakesInput));

  auto* modes = Open<SelectModeView>(ViewIndex::SelectModeView);
  ASSERT_NE(modes, nullptr);
  modes->BTN_SHOP->Press();
  // The view changes behind a curtain over several frames; the next press waits until the shop is
  // current and no curtain is up.
  ASSERT_TRUE(TickUntil([] {
    const View* v = ViewManager::Existing()->currentView.Get();
    return v != nullptr && v->viewID == ViewIndex::ShopView && !GlobalGUI::Existing()->AnyCurtainUp();
  }));
  ViewManager::Existing()->currentView.Get()->GetComponent<ShopView>()->BTN_BACK->Press();
  ASSERT_TRUE(TickUntil([] {
    const View* v = ViewManager::Existing()->currentView.Get();
    return v != nullptr && v->viewID == ViewIndex::SelectModeView && !GlobalGUI::Existing()->AnyCurtainUp();
  }));
}

TEST_F(RewardsShopTest, TheUnlockOfferOfAPickScreenOpensTheShopOnThatWarriorWithoutPaying) {
  UseShop(2, 3, 700);
  // The balance covers the price of 700 several times over, so an unchanged 5000 at the end shows
  // that accepting the offer buys nothing.
  DataManager::I()->saveData.power() = 5000;
  VersusView* versus = Open<VersusView>(ViewIndex::VersusView);
  ASSERT_NE(versus, nullptr);
  const std::int32_t wanted = warriors_.records[3].id;
  // Warriors 0 and 1 are unlocked and lead the list anyway, so here index 3 means record 3 both in
  // the table and on the screen.
  versus->fighterList[3]->BTN_CHOOSE->Press();
  auto* offer = dynamic_cast<UnlockWarriorDialog*>(DialogManager::Existing()->currentDialog.Get());
  ASSERT_NE(offer, nullptr);
  offer->OnYES();
  EXPECT_EQ(GlobalData::I()->char_id, wanted);
  ShopView* shop = nullptr;
  ASSERT_TRUE(TickUntil([&shop] {
    shop = dynamic_cast<ShopView*>(ViewManager::Existing()->currentView.Get());
    return shop != nullptr && !GlobalGUI::Existing()->AnyCurtainUp();
  }));
  // Records 2, 3 and 4 are for sale, which makes record 3 the shop's item 1.
  EXPECT_EQ(Picked(*shop), std::vector<int>{1});
  EXPECT_EQ(shop->shopItemList[1]->warriorId, wanted);
  EXPECT_FALSE(DataManager::I()->IsUnlockCharacter(wanted));
  EXPECT_EQ(DataManager::I()->power(), 5000);
}

}  // namespace
