/*
 * Sets a stage's picture and toggles its pick mark, skipping references that resolve to null.
 */
#include "flow/setup/StageItem.h"

void StageItem::InitItem(std::string_view avatar) {
  if (engine::Image* image = IMG_AVATAR.Get()) image->SetSpriteByName(avatar);
}

void StageItem::SetChoosed(bool isChoosed) {
  if (engine::GameObject* mark = CHOOOSED.Get()) mark->SetActive(isChoosed);
}
