#pragma once
// Registers the battle scene's own component types for prefabs and scene files: MapInfo,
// IngameGlobalSetting, InGameManager, FighterLook, plus the fighter kit, the fighters and the bot.

void RegisterBattleComponents();
