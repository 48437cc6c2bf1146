#pragma once
// One portrait of the shop list: its button, the picture and the pick mark, and which warrior it
// sells. The list's last entry, "coming soon", sells nothing.

#include <cstdint>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

class ShopItem : public engine::Behaviour {
 public:
  ShopItem() { SkipFrameCallbacks(); }

  engine::Ref<engine::Button> BTN_UNLOCK;
  engine::Ref<engine::Image> WARRIOR_AVATAR;
  engine::Ref<engine::GameObject> choosed;
  engine::Ref<engine::GameObject> COMING_SOON;
  std::int32_t warriorIndex = 0;  // position in the warrior table
  std::int32_t warriorId = 0;

  // The picture: a sprite name of a warrior sheet ("Avatars/<avatar>").
  void InitItem(std::string_view avatar);
  // The entry that stands for warriors still to come.
  void ShowComingSoon();
  void SetChoosed(bool isChoosed);
  // An unlocked warrior leaves the list: the whole item hides.
  void SetUnlocked(bool isUnlocked);
};
