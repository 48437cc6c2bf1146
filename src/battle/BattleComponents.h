#pragma once
// Registers the battle scene's own component types for prefabs and scene files: MapInfo,
// IngameGlobalSetting, InGameManager and the HUD, plus the fighter kit, the fighters, the bot, the
// sounds and the effects.

void RegisterBattleComponents();
