#pragma once
// Registers the reward and economy screens' component types:
//   {"type": "RewardView", "viewID", "LBL_TITLE", "LBL_REWARD", "BTN_NEXT", "BTN_CLAIM", "BTN_CLAIM_X2"}
//   {"type": "ShopView", "viewID", "LBL_PRICE", "LBL_POWER", "UNLOCK_BTN", "COMING_SOON", "itemListRoot",
//    "shopItem": "UI/Rewards/ShopItem", "char_choose", "CharScroll", "warriorAvatarPack",
//    "warriorFullAvatarPack", "BTN_BACK", "BTN_FREE_KORA", "BTN_DAILY"}
//   {"type": "ShopItem", "BTN_UNLOCK", "WARRIOR_AVATAR", "choosed", "COMING_SOON"}
//   {"type": "ShopManager"}
//   {"type": "UnlockFighterView", "viewID", "IMG_WARRIOR", "LBL_NAME", "BTN_OK", "avatarPack"}
//   {"type": "CurrencyOfferView", "viewID", "LBL_POWER", "BTN_WATCH_VIDEO", "countDown", "BTN_BACK"}
//   {"type": "VX_CountDown", "rewardName", "stepTime", "btn_video", "time_text"}
// References are paths inside the prefab.

void RegisterRewardComponents();
