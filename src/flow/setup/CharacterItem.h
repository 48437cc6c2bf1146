#pragma once
// One portrait of the warrior lists: the button, the picture, the lock mark and the two pick marks
// (the player's and the bot's).

#include <cstdint>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

class CharacterItem : public engine::Behaviour {
 public:
  CharacterItem() { SkipFrameCallbacks(); }

  engine::Ref<engine::Button> BTN_CHOOSE;
  engine::Ref<engine::Image> IMG_AVATAR;
  engine::Ref<engine::GameObject> OBJ_LOCK;
  engine::Ref<engine::GameObject> P1_CHOOOSED;
  engine::Ref<engine::GameObject> P2_CHOOOSED;

  // The portrait: a sprite name of the warrior sheet ("Avatars/<avatar>").
  void InitItem(std::string_view avatar);
  void ResetChoosed();
  // Shows `isChoosed` on the mark of the side `isP1` names and hides the other side's.
  void SetChoosed(bool isChoosed, bool isP1);
  // The lock mark shows exactly for a locked warrior; the price is not shown on the item.
  void ShowData(bool isUnlocked, bool canUnlock, std::int32_t unlockPower);
};
