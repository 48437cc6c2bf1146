/*
 * Switches the marks of one portrait; each call sets them outright, whatever they showed before.
 */
#include "flow/setup/CharacterItem.h"

#include "ui/Shown.h"

void CharacterItem::InitItem(std::string_view avatar) {
  if (engine::Image* image = IMG_AVATAR.Get()) image->SetSpriteByName(avatar);
}

void CharacterItem::ResetChoosed() {
  ui::SetShown(P1_CHOOOSED, false);
  ui::SetShown(P2_CHOOOSED, false);
}

void CharacterItem::SetChoosed(bool isChoosed, bool isP1) {
  // With isChoosed false both marks are hidden, whichever side isP1 names.
  ui::SetShown(P1_CHOOOSED, isP1 && isChoosed);
  ui::SetShown(P2_CHOOOSED, !isP1 && isChoosed);
}

void CharacterItem::ShowData(bool isUnlocked, bool, std::int32_t) {
  ui::SetShown(OBJ_LOCK, !isUnlocked);
}
