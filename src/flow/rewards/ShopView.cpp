/*
 * Runs the shop: builds a list of warriors still for sale, shows the chosen one with its price,
 * and sells it. Setup builds the list once, then LoadShopData binds the buttons and restores a
 * choice. Selection is kept as a position in shopItemList, which differs from both the warrior id
 * and the position in the config table, so each item carries those two itself. A sale removes an
 * entry and shifts the positions, so LoadShopData must run again after it.
 */
#include "flow/rewards/ShopView.h"

#include <fmt/format.h>

#include "audio/AudioManager.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigWarrior.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/ui/LayoutGroup.h"
#include "flow/GlobalGUI.h"
#include "flow/menus/MenuSwitch.h"
#include "flow/setup/BalanceText.h"
#include "ui/DialogManager.h"
#include "ui/DialogParams.h"
#include "ui/ViewManager.h"

namespace {

// Returns nullptr for a missing table or an index out of range. The pointer refers into the
// table's own records, so the caller does not own it.
const ConfigWarriorRecord* WarriorAt(int index) {
  const ConfigWarrior* table = ConfigDataManager::configWarrior;
  if (table == nullptr || index < 0 || index >= static_cast<int>(table->records.size())) return nullptr;
  return &table->records[static_cast<std::size_t>(index)];
}

void Bind(const engine::Ref<engine::Button>& ref, ShopView* view, void (ShopView::*handler)()) {
  if (engine::Button* button = ref.Get()) button->AddListener([view, handler] { (view->*handler)(); }, view);
}

void Message(const char* text) {
  DialogManager::Show(DialogIndex::MessageDialog, MessageDialogParams(text));
}

}  // namespace

void ShopView::Awake() {
  Bind(BTN_BACK, this, &ShopView::OnBack);
  Bind(BTN_FREE_KORA, this, &ShopView::OnFreeKora);
  Bind(BTN_DAILY, this, &ShopView::OnDaily);
  // UNLOCK_BTN refers to a GameObject, not a Button, so its button is looked up here instead of
  // going through Bind.
  if (engine::GameObject* unlock = UNLOCK_BTN.Get()) {
    if (auto* button = unlock->GetComponent<engine::Button>())
      button->AddListener([this] { OnUnlock(); }, this);
  }
}

void ShopView::Setup(const ViewParams*) {
  leaving_ = false;
  ShowPower();
  BuildItemList();
  // The 1 is not a warrior id; any non-zero value makes LoadShopData restore the id kept in
  // GlobalData. BuildItemList has to come first, since it fills the list and may set that id.
  LoadShopData(1);
}

void ShopView::WalkedIn() {
  menu_switch::Arrived();
}

void ShopView::ShowPower() {
  if (engine::Text* power = LBL_POWER.Get()) power->text = BalanceText(DataManager::I()->power());
}

void ShopView::ShowUnlockButton(bool shown) {
  if (engine::GameObject* unlock = UNLOCK_BTN.Get()) unlock->SetActive(shown);
}

ShopItem* ShopView::ItemAt(int index) const {
  if (index < 0 || index >= static_cast<int>(shopItemList.size())) return nullptr;
  return shopItemList[static_cast<std::size_t>(index)].Get();
}

void ShopView::BuildItemList() {
  // Later visits reuse the same items, so a warrior unlocked elsewhere since then can still be
  // listed; OnChoose hides the unlock button for it.
  if (built_) return;
  built_ = true;
  const ConfigWarrior* table = ConfigDataManager::configWarrior;
  const int count = table != nullptr ? static_cast<int>(table->records.size()) : 0;
  const DataManager* data = DataManager::I();
  GlobalData* global = GlobalData::I();
  engine::Transform* parent = itemListRoot.Get() != nullptr ? itemListRoot.Get()->transform() : nullptr;
  auto make = [this, parent]() -> ShopItem* {
    engine::GameObject* object =
        engine::Instantiate(engine::Resources::Load<engine::Prefab>(shopItem), parent);
    if (object == nullptr) return nullptr;
    object->transform()->SetLocalScale({1, 1, 1});
    return object->GetComponent<ShopItem>();
  };
  // Runs one step past the table: with 5 records, 0 to 4 are warriors and 5 is the "coming soon"
  // entry. An empty table still gets that entry, which never joins shopItemList.
  for (int i = 0; i <= count; ++i) {
    if (i == count) {
      // The last entry only says more warriors are coming; it cannot be chosen.
      if (ShopItem* soon = make()) soon->ShowComingSoon();
      break;
    }
    const ConfigWarriorRecord& record = table->records[static_cast<std::size_t>(i)];
    if (!record.show_on_shop || data->IsUnlockCharacter(record.id)) continue;
    ShopItem* item = make();
    if (item == nullptr) continue;
    item->InitItem(fmt::format("{}/{}", warriorAvatarPack, record.GetAvatar()));
    // Skipped records make list and table positions differ: if records 0 and 2 of 5 are skipped,
    // list positions 0, 1 and 2 hold table indexes 1, 3 and 4.
    item->warriorIndex = i;
    item->warriorId = record.id;
    shopItemList.emplace_back(item);
    // An id of 0 means nothing is chosen yet, so the first warrior for sale becomes the choice; an
    // id already set is kept.
    if (global->char_id == 0) global->char_id = record.id;
  }
}

// The argument only selects the branch: non-zero restores the id in GlobalData, zero picks the
// first item and stores its id there.
void ShopView::LoadShopData(std::int32_t char_id) {
  for (int k = 0; k < static_cast<int>(shopItemList.size()); ++k) {
    ShopItem* item = ItemAt(k);
    if (item == nullptr) continue;
    item->SetUnlocked(false);
    item->SetChoosed(false);
    if (engine::Button* button = item->BTN_UNLOCK.Get()) {
      // Each listener captures a list position, which goes stale after a sale: with entry 1 of
      // three removed, the old entry 2 becomes 1. The old listener is dropped first so that one
      // press does not also choose by the former position.
      button->RemoveAllListeners();
      button->AddListener(
          [this, k] {
            AudioManager::I()->PlaySound(MenuSoundIndex::CHOOSE);
            OnChoose(k);
          },
          this);
    }
  }
  if (!shopItemList.empty()) {
    if (char_id != 0) {
      OnchooseId(GlobalData::I()->char_id);
    } else {
      OnChoose(0);
      GoToId(0);
      if (const ShopItem* first = ItemAt(0)) GlobalData::I()->char_id = first->warriorId;
    }
    if (engine::GameObject* soon = COMING_SOON.Get()) soon->SetActive(false);
    return;
  }
  // Nothing left to sell.
  if (engine::Image* picture = char_choose.Get()) picture->gameObject()->SetActive(false);
  if (engine::Text* price = LBL_PRICE.Get()) price->text.clear();
  ShowUnlockButton(false);
  if (engine::GameObject* soon = COMING_SOON.Get()) soon->SetActive(true);
}

void ShopView::OnChoose(int shopIndex) {
  ShopItem* item = ItemAt(shopIndex);
  const ConfigWarriorRecord* record = item != nullptr ? WarriorAt(item->warriorIndex) : nullptr;
  // A bad position or a missing record returns before anything changes, so the previous choice
  // stays on screen.
  if (record == nullptr) return;
  // The old mark is cleared before the new one is set; in the reverse order, choosing the same
  // item twice would leave it unmarked.
  if (ShopItem* previous = ItemAt(currentChoosedIndex)) previous->SetChoosed(false);
  item->SetChoosed(true);
  if (engine::Text* price = LBL_PRICE.Get()) price->text = fmt::format("x{0}", record->unlock_power);
  ShowUnlockButton(!DataManager::I()->IsUnlockCharacter(record->id));
  if (engine::Image* picture = char_choose.Get()) {
    picture->gameObject()->SetActive(true);
    picture->SetSpriteByName(fmt::format("{}/{}", warriorFullAvatarPack, record->GetFullAvatar()));
  }
  currentChoosedIndex = shopIndex;
}

void ShopView::OnchooseId(std::int32_t char_id) {
  const int index = IdToIndex(char_id);
  OnChoose(index);
  GoToId(index);
}

int ShopView::IdToIndex(std::int32_t Id) const {
  for (int k = 0; k < static_cast<int>(shopItemList.size()); ++k) {
    const ShopItem* item = ItemAt(k);
    if (item != nullptr && item->warriorId == Id) return k;
  }
  // An id that is not listed, such as that of a warrior just sold, falls back to the first item.
  return 0;
}

float ShopView::ScrollPositionFor(int id, int count) {
  // Whole-number division works in full rows. With three items a row and 9 items, item 4 is in row
  // 1 of 3, giving 1 - 1/3, about 0.67; 1 is the top and 0 the bottom.
  const int rows = count / kRow;
  // Fewer than three items fill less than one row: the list stays at its top.
  if (rows == 0) return 1.0f;
  return 1.0f - static_cast<float>(id / kRow) / static_cast<float>(rows);
}

// Takes a list position, not a warrior id. The scroll itself happens later, in the coroutine.
void ShopView::GoToId(int id) {
  StartCoroutine(ScrollAfterFixedStep(id));
}

engine::Coroutine ShopView::ScrollAfterFixedStep(int id) {
  co_await engine::WaitForFixedUpdate();
  // The list's height follows its items; the drawing pass may not have arranged them yet.
  if (engine::RectTransform* root = itemListRoot.Get()) {
    // Arranging comes before scrolling, because a normalized position is relative to the content's
    // height.
    if (auto* layout = root->gameObject()->GetComponent<engine::LayoutGroup>()) layout->Arrange();
  }
  // The item count is read after the wait, so it reflects the list at that moment.
  if (engine::ScrollRect* scroll = CharScroll.Get())
    scroll->SetVerticalNormalizedPosition(ScrollPositionFor(id, static_cast<int>(shopItemList.size())));
}

void ShopView::OnUnlock() {
  ShopItem* item = ItemAt(currentChoosedIndex);
  const ConfigWarriorRecord* record = item != nullptr ? WarriorAt(item->warriorIndex) : nullptr;
  if (record == nullptr) return;
  DataManager* data = DataManager::I();
  // Won meanwhile through the daily login: it is not sold again.
  if (data->IsUnlockCharacter(record->id)) return;
  // A balance equal to the price is enough: 500 buys a warrior costing 500.
  if (data->power() < record->unlock_power) {
    Message(kNotEnough);
    return;
  }
  data->UnlockNewCharacter(record->unlock_power, record->id);
  ShowPower();
  ShowUnlockButton(false);
  // Hidden before it is erased, because once out of the list LoadShopData no longer reaches it.
  // The object itself is kept.
  item->SetUnlocked(true);
  shopItemList.erase(shopItemList.begin() + currentChoosedIndex);
  // The old position may now lie past the end or name a neighbour, so it is reset before
  // LoadShopData chooses again. If that was the last item, LoadShopData shows the sold-out state
  // instead.
  currentChoosedIndex = 0;
  LoadShopData(1);
  Message(kUnlocked);
}

void ShopView::OnBack() {
  if (leaving_) return;
  leaving_ = true;
  AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
  auto back = [] { ViewManager::SwitchPrevious(nullptr, nullptr); };
  // With a curtain the switch is handed to it as a callback; without one it runs at once.
  if (LoadUIView* curtain = GlobalGUI::UIView()) {
    curtain->StartoadView(back);
  } else {
    back();
  }
}

void ShopView::OnFreeKora() {
  // Shares leaving_ with OnBack, so whichever exit is pressed first wins and the other is ignored
  // until the next Setup.
  if (leaving_) return;
  leaving_ = true;
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  menu_switch::To(ViewIndex::CurrencyOfferView);
}

void ShopView::OnDaily() {
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  // Opens a dialog without leaving the shop, so leaving_ is neither tested nor set.
  DialogManager::Show(DialogIndex::DailyLoginDialog);
}
