/*
 * Fills and marks one shop portrait by acting on its child objects. Any child reference may be
 * empty, and its step is then skipped.
 */
#include "flow/rewards/ShopItem.h"

void ShopItem::InitItem(std::string_view avatar) {
  if (engine::Image* image = WARRIOR_AVATAR.Get()) image->SetSpriteByName(avatar);
}

void ShopItem::ShowComingSoon() {
  if (engine::GameObject* mark = COMING_SOON.Get()) mark->SetActive(true);
  if (engine::Image* image = WARRIOR_AVATAR.Get()) image->gameObject()->SetActive(false);
  if (engine::Button* button = BTN_UNLOCK.Get()) button->SetInteractable(false);
}

void ShopItem::SetChoosed(bool isChoosed) {
  if (engine::GameObject* mark = choosed.Get()) mark->SetActive(isChoosed);
}

void ShopItem::SetUnlocked(bool isUnlocked) {
  // Inverted on purpose of the list: true hides the item, and false brings it back.
  gameObject()->SetActive(!isUnlocked);
}
