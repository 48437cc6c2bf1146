#pragma once
// Registers the prefab component types of the battle HUD: "Hub" (one fighter's panel),
// "InGameGUI", "PowerBar" (the beam struggle's timing bar), "PauseOverlay" and "ResultView".
// References are paths inside the same prefab. Safe to call more than once.

void RegisterHudComponents();
