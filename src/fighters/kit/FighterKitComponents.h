#pragma once
// Registers the prefab component types of the fighter's kit: "FighterEffectSpam", "GhostEffect",
// "CharacterOutline", "GuardShield", "AudioHandle", "FighterLook". References are paths inside the
// same prefab. Safe to call more than once.

void RegisterFighterKitComponents();
