#pragma once
// The game-wide holder of the three loading curtains, built by the boot from "UI/GlobalGUI" and
// kept across every scene load. Its canvases sort above every view and dialog.

#include "data/SingletonMono.h"
#include "engine/core/Ref.h"
#include "flow/Curtains.h"

class GlobalGUI : public SingletonMono<GlobalGUI> {
 public:
  static constexpr const char* kPrefabPath = "UI/GlobalGUI";

  GlobalGUI() { SkipFrameCallbacks(); }

  engine::Ref<LoadBattle> loadBattle;
  engine::Ref<LoadMainMenu> loadMainMenu;
  engine::Ref<LoadUIView> loadUIView;

  // The live holder, else one built from kPrefabPath (null, logged, when that cannot be read).
  static GlobalGUI* Ensure();
  // The curtains of the live (or newly built) holder; null without one.
  static LoadBattle* Battle();
  static LoadMainMenu* MainMenu();
  static LoadUIView* UIView();
  // Any of the three is up.
  bool AnyCurtainUp() const;
};
