/*
 * Switches the menu backdrops and fills the four warrior picture slots, which all go through Put.
 */
#include "ui/UI2DManager.h"

#include "engine/render/SpriteLibrary.h"

void UI2DManager::ShowUI(UI2D ui) {
  for (std::size_t i = 0; i < UIList.size(); ++i) {
    // ShowUI(UI2D::VERSUS) activates entry 2 and deactivates 0, 1 and 3 to 6; empty entries are
    // skipped.
    if (engine::GameObject* root = UIList[i].Get())
      root->SetActive(static_cast<int>(i) == static_cast<int>(ui));
  }
}

void UI2DManager::ShowArcadePlayerChoose(std::string_view sprName) {
  Put(arcadeChoose, sprName);
}

void UI2DManager::ShowVersusPlayer1Choose(std::string_view sprName) {
  Put(versusPlayer1, sprName);
}

void UI2DManager::ShowVersusPlayer2Choose(std::string_view sprName) {
  Put(versusPlayer2, sprName);
}

void UI2DManager::ShowUnlockWarrior(std::string_view sprName) {
  Put(unlockWarrior, sprName);
}

void UI2DManager::Put(const engine::Ref<engine::SpriteRenderer>& slot, std::string_view sprName) const {
  engine::SpriteRenderer* renderer = slot.Get();
  // A slot the scene left empty is skipped before any lookup.
  if (renderer == nullptr) return;
  renderer->sprite = engine::SpriteLibrary::I().Find(characterAtlas, sprName);
}
