/*
 * Writes a fighter's state into the panel's widgets, skipping a widget whose handle is empty.
 */
#include "battle/Hub.h"

#include <fmt/format.h>

void Hub::SetAvatar(const std::string& image) {
  engine::Image* avatar = IMG_AVATAR.Get();
  if (avatar == nullptr) return;
  avatar->SetSpriteByName(avatarPack.empty() ? image : avatarPack + "/" + image);
}

void Hub::SetHp(int currentHp, int maxHp) {
  if (engine::Text* text = TXT_HP.Get()) text->text = fmt::format("{0}/{1}", currentHp, maxHp);
  if (engine::Image* bar = IMG_HP.Get()) {
    // The casts avoid integer division: 30 of 120 fills 0.25. A zero maximum gives an empty bar.
    bar->fillAmount = maxHp != 0 ? static_cast<float>(currentHp) / static_cast<float>(maxHp) : 0.0f;
  }
}

void Hub::SetKi(float ki_) {
  if (engine::Text* text = TXT_KI.Get()) text->text = fmt::format("{0}%", static_cast<int>(ki_));
}
