#pragma once
// The sprite scenery behind the menu views: one root per menu backdrop (only one shown at a time)
// and four picture slots for the large warrior pictures the choose screens show. One per menu
// scene.

#include <array>
#include <string>
#include <string_view>

#include "data/SingletonMono.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "ui/UI2D.h"

class UI2DManager : public SingletonMono<UI2DManager> {
 public:
  UI2DManager() { SkipFrameCallbacks(); }

  // The scenery roots, by UI2D position.
  std::array<engine::Ref<engine::GameObject>, kUI2DCount> UIList;
  // The sheet of large warrior pictures the slots take their sprites from.
  std::string characterAtlas;
  engine::Ref<engine::SpriteRenderer> arcadeChoose;
  engine::Ref<engine::SpriteRenderer> versusPlayer1;
  engine::Ref<engine::SpriteRenderer> versusPlayer2;
  engine::Ref<engine::SpriteRenderer> unlockWarrior;
  // Held for the screens; nothing here moves it.
  engine::Ref<engine::Camera> main_cam;

  // Activates the root at `ui` and deactivates the others.
  void ShowUI(UI2D ui);
  // Puts the picture `sprName` of characterAtlas into the slot (a warrior's avatar name, or
  // "000000" for an unknown warrior).
  void ShowArcadePlayerChoose(std::string_view sprName);
  void ShowVersusPlayer1Choose(std::string_view sprName);
  void ShowVersusPlayer2Choose(std::string_view sprName);
  void ShowUnlockWarrior(std::string_view sprName);

 private:
  void Put(const engine::Ref<engine::SpriteRenderer>& slot, std::string_view sprName) const;
};
