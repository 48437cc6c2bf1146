#pragma once
// Registers the challenge screen's component type. References are paths inside the prefab:
//   {"type": "ChallengesView", view fields, "LBL_STAGE_NUMBER", "LBL_STAGE_REWARD", "LBL_POWER",
//     "SPR_MAP", "mapImagePack", "warriorAvatarPack", "IMG_PLAYER", "OBJ_PLAYER_UNKNOWN", "IMG_ENEMY",
//     "OBJ_ENEMY_UNKNOWN", "BTN_FIGHT", "BTN_BACK"}

void RegisterChallengesComponents();
