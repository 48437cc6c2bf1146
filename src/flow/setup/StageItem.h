#pragma once
// One stage picture of the map lists: the button, the picture and the pick mark.

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

class StageItem : public engine::Behaviour {
 public:
  StageItem() { SkipFrameCallbacks(); }

  engine::Ref<engine::Button> BTN_CHOOSE;
  engine::Ref<engine::Image> IMG_AVATAR;
  engine::Ref<engine::GameObject> CHOOOSED;

  // The stage preview: a sprite name of the map sheet ("Avatars/<image>", baked from the stage art).
  void InitItem(std::string_view avatar);
  void SetChoosed(bool isChoosed);
};
