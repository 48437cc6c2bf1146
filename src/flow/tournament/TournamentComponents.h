#pragma once
// Registers the tournament screen's component types. References are paths inside the prefab:
//   {"type": "TournamentItem", "IMG_AVATAR", "OBJ_PLAYER_MARK", "OBJ_UNKNOWN" (optional)}
//   {"type": "TournamentView", view fields, "BTN_START_FIGHT", "BTN_NEW_TOURNAMENT", "BTN_RESET",
//     "BTN_BACK", "LINE_GROUP", "LBL_POWER", "warriorAvatarPack", "firstRoundItem" [8 paths],
//     "secondRoundItem" [4], "finalRoundItem" [2], "championItem"}

void RegisterTournamentComponents();
