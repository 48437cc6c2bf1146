#pragma once
// Registers the fight set-up component types (the pick screens, their list items and the
// pre-fight screen). References are paths inside the prefab:
//   {"type": "CharacterItem", "BTN_CHOOSE", "IMG_AVATAR", "OBJ_LOCK", "P1_CHOOOSED", "P2_CHOOOSED"}
//   {"type": "StageItem", "BTN_CHOOSE", "IMG_AVATAR", "CHOOOSED"}
//   every pick screen: the view fields, "warriorListRoot", "mapListRoot", "warriorListContent",
//     "mapListContent", "characterItem" and "mapItem" (template paths), "warriorAvatarPack",
//     "mapImagePack", "BTN_DONE", "BTN_BACK", and
//     ArcadeView / VersusView {LBL_POWER, LBL_STEP};
//     BossView {LBL_DESCRIPTION, LBL_REWARD, LBL_BOSS_HP, BOSS_HP, BOSS_AVATAR}
//   {"type": "PrepareFightView", view fields, "BOOST_BTN", "BOOST_LBL", "BTN_FIGHT", "BTN_BACK"}

void RegisterSetupComponents();
