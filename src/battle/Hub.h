#pragma once
// One fighter's panel of the battle HUD: avatar, HP bar and number, KI percentage. The widgets
// belong to the HUD's objects; the panel keeps weak handles to them.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fighters/FighterPanel.h"

class Hub : public engine::Behaviour, public FighterPanel {
 public:
  Hub() { SkipFrameCallbacks(); }

  engine::Ref<engine::Image> IMG_AVATAR;
  // Sprite sheet holding every avatar; avatars are looked up by name inside it.
  std::string avatarPack;
  engine::Ref<engine::Image> IMG_HP;  // filled picture: fill amount = HP share
  engine::Ref<engine::Text> TXT_HP;
  engine::Ref<engine::Text> TXT_KI;

  // IMG_AVATAR shows the sprite `image` of avatarPack.
  void SetAvatar(const std::string& image) override;
  // TXT_HP = "{0}/{1}"; IMG_HP fill = currentHp / maxHp.
  void SetHp(int currentHp, int maxHp) override;
  // TXT_KI = "{0}%" with ki_ truncated to an integer.
  void SetKi(float ki_) override;
};
