/*
 * Ties each reward screen's type name to a function that copies prefab fields into the new
 * component. The strings must match the prefab data exactly, odd spellings included, while the C++
 * member beside each one may be named freely. Registration has to happen before a prefab using
 * these types is loaded.
 */
#include "flow/rewards/RewardComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "flow/rewards/CurrencyOfferView.h"
#include "flow/rewards/RewardView.h"
#include "flow/rewards/ShopItem.h"
#include "flow/rewards/ShopManager.h"
#include "flow/rewards/ShopView.h"
#include "flow/rewards/UnlockFighterView.h"
#include "flow/rewards/VX_CountDown.h"
#include "ui/UiComponents.h"

void RegisterRewardComponents() {
  engine::ComponentRegistry& r = engine::ComponentRegistry::I();
  r.Register<RewardView>("RewardView", [](RewardView& v, engine::FieldReader& f) {
    // The fields shared by the views are read by this helper, so each view's reader here calls it
    // and then adds only its own.
    ReadViewFields(v, f);
    f.ReadRef("LBL_TITLE", v.LBL_TITLE);
    f.ReadRef("LBL_REWARD", v.LBL_REWARD);
    f.ReadRef("BTN_NEXT", v.BTN_NEXT);
    f.ReadRef("BTN_CLAIM", v.BTN_CLAIM);
    f.ReadRef("BTN_CLAIM_X2", v.BTN_CLAIM_X2);
  });
  r.Register<ShopItem>("ShopItem", [](ShopItem& c, engine::FieldReader& f) {
    f.ReadRef("BTN_UNLOCK", c.BTN_UNLOCK);
    f.ReadRef("WARRIOR_AVATAR", c.WARRIOR_AVATAR);
    f.ReadRef("choosed", c.choosed);
    f.ReadRef("COMING_SOON", c.COMING_SOON);
  });
  // Has no fields of its own to fill, so it needs no reader.
  r.Register<ShopManager>("ShopManager");
  r.Register<ShopView>("ShopView", [](ShopView& v, engine::FieldReader& f) {
    ReadViewFields(v, f);
    f.ReadRef("LBL_PRICE", v.LBL_PRICE);
    f.ReadRef("LBL_POWER", v.LBL_POWER);
    f.ReadRef("UNLOCK_BTN", v.UNLOCK_BTN);
    f.ReadRef("COMING_SOON", v.COMING_SOON);
    f.ReadRef("itemListRoot", v.itemListRoot);
    // Asked for with Require because ShopView loads this prefab path for every entry of its list.
    f.Require("shopItem", v.shopItem);
    f.ReadRef("char_choose", v.char_choose);
    f.ReadRef("CharScroll", v.CharScroll);
    // The two packs are plain strings, not references: ShopView puts them before a sprite name, as
    // in "pack/avatar".
    f.Read("warriorAvatarPack", v.warriorAvatarPack);
    f.Read("warriorFullAvatarPack", v.warriorFullAvatarPack);
    f.ReadRef("BTN_BACK", v.BTN_BACK);
    f.ReadRef("BTN_FREE_KORA", v.BTN_FREE_KORA);
    f.ReadRef("BTN_DAILY", v.BTN_DAILY);
  });
  r.Register<UnlockFighterView>("UnlockFighterView", [](UnlockFighterView& v, engine::FieldReader& f) {
    ReadViewFields(v, f);
    f.ReadRef("IMG_WARRIOR", v.IMG_WARRIOR);
    f.ReadRef("LBL_NAME", v.LBL_NAME);
    f.ReadRef("BTN_OK", v.BTN_OK);
    f.Read("avatarPack", v.avatarPack);
  });
  r.Register<VX_CountDown>("VX_CountDown", [](VX_CountDown& c, engine::FieldReader& f) {
    f.Require("rewardName", c.rewardName);
    // The range is tested only when the field was read, so an absent stepTime keeps the member's
    // default. Zero is accepted.
    if (f.Read("stepTime", c.stepTime) && c.stepTime < 0) throw f.Error("stepTime", "must not be negative");
    f.ReadRef("btn_video", c.btn_video);
    f.ReadRef("time_text", c.time_text);
  });
  r.Register<CurrencyOfferView>("CurrencyOfferView", [](CurrencyOfferView& v, engine::FieldReader& f) {
    ReadViewFields(v, f);
    f.ReadRef("LBL_POWER", v.LBL_POWER);
    f.ReadRef("BTN_WATCH_VIDEO", v.BTN_WATCH_VIDEO);
    f.ReadRef("countDown", v.countDown);
    f.ReadRef("BTN_BACK", v.BTN_BACK);
  });
}
