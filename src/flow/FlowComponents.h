#pragma once
// Registers the scene-flow component types for prefabs and scene files, after the screens':
//   {"type": "BootGameManager"}                     (the boot scene's object)
//   {"type": "LoadEmptySceneHandle"}                (the empty scene's object)
//   {"type": "GlobalGUI", "loadBattle": path, "loadMainMenu": path, "loadUIView": path}
//   {"type": "LoadBattle" | "LoadMainMenu" | "LoadUIView", "canv": path}   (a curtain; path to
//      its CanvasGroup, "" for its own object)
//   the menu screens and the pause screen (flow/menus/MenuComponents.h)

void RegisterFlowComponents();
