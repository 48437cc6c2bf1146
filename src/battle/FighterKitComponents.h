#pragma once
// Registers the prefab component types of the fighter's kit and its HUD panels: "Hub",
// "InGameGUI", "FighterEffectSpam", "GhostEffect", "CharacterOutline", "AudioHandle".
// References are paths inside the same prefab. Safe to call more than once.

void RegisterFighterKitComponents();
