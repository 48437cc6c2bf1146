#pragma once
// The warrior shop: the warriors still for sale in a scrolling list of three a row (and one
// "coming soon" entry at its end), the chosen one large with its price, UNLOCK while it is locked.
// The list is built once per run and shrinks as warriors are bought; the choice carries between
// visits through GlobalData::char_id. From here the daily login and the free Kora offer open too.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/coroutine/Coroutine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "flow/rewards/ShopItem.h"
#include "ui/View.h"

class ShopView : public View {
 public:
  static constexpr const char* kNotEnough = "You don't have enough money to unlock!!";
  static constexpr const char* kUnlocked = "You have unlocked a new warrior!!";
  // Items per row of the list.
  static constexpr int kRow = 3;

  engine::Ref<engine::Text> LBL_PRICE;
  engine::Ref<engine::Text> LBL_POWER;
  engine::Ref<engine::GameObject> UNLOCK_BTN;
  engine::Ref<engine::GameObject> COMING_SOON;
  engine::Ref<engine::RectTransform> itemListRoot;
  std::string shopItem;  // the item template
  engine::Ref<engine::Image> char_choose;
  engine::Ref<engine::ScrollRect> CharScroll;
  std::vector<engine::Ref<ShopItem>> shopItemList;
  std::string warriorAvatarPack = "Avatars";
  std::string warriorFullAvatarPack = "Avatars";
  std::int32_t currentChoosedIndex = 0;
  engine::Ref<engine::Button> BTN_BACK;
  engine::Ref<engine::Button> BTN_FREE_KORA;
  engine::Ref<engine::Button> BTN_DAILY;

  void Setup(const ViewParams* viewParams) override;
  void WalkedIn() override;

  void OnChoose(int shopIndex);
  void OnchooseId(std::int32_t char_id);
  // Position of the first item selling warrior `Id`; 0 when none does.
  int IdToIndex(std::int32_t Id) const;
  void OnUnlock();
  // Rebinds the items and chooses one: the stored GlobalData::char_id when `char_id` is not 0
  // (every caller passes 1), else the first.
  void LoadShopData(std::int32_t char_id);
  // Scrolls item `id` into view after the next fixed step.
  void GoToId(int id);
  void OnBack();
  void OnFreeKora();
  void OnDaily();

  // The scroll list's vertical position (1 top, 0 bottom) that shows item `id` of `count`.
  static float ScrollPositionFor(int id, int count);
  // The item list was built (once per run).
  bool built() const { return built_; }

 protected:
  void Awake() override;

 private:
  void BuildItemList();
  ShopItem* ItemAt(int index) const;
  void ShowPower();
  void ShowUnlockButton(bool shown);
  engine::Coroutine ScrollAfterFixedStep(int id);

  bool built_ = false;
  bool leaving_ = false;
};
