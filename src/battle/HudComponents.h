#pragma once
// Registers the prefab component types of the battle HUD: "Hub" (one fighter's panel) and
// "InGameGUI". References are paths inside the same prefab. Safe to call more than once.

void RegisterHudComponents();
