#include "flow/setup/CharacterItem.h"

namespace {

void SetShown(const engine::Ref<engine::GameObject>& mark, bool shown) {
  if (engine::GameObject* object = mark.Get()) object->SetActive(shown);
}

}  // namespace

void CharacterItem::InitItem(std::string_view avatar) {
  if (engine::Image* image = IMG_AVATAR.Get()) image->SetSpriteByName(avatar);
}

void CharacterItem::ResetChoosed() {
  SetShown(P1_CHOOOSED, false);
  SetShown(P2_CHOOOSED, false);
}

void CharacterItem::SetChoosed(bool isChoosed, bool isP1) {
  SetShown(P1_CHOOOSED, isP1 && isChoosed);
  SetShown(P2_CHOOOSED, !isP1 && isChoosed);
}

void CharacterItem::ShowData(bool isUnlocked, bool, std::int32_t) {
  SetShown(OBJ_LOCK, !isUnlocked);
}
