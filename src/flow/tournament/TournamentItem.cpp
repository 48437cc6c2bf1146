#include "flow/tournament/TournamentItem.h"

#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteSheets.h"
#include "ui/Shown.h"

void TournamentItem::Show(std::string_view spr, engine::Color tint, bool isPlayer) {
  // A name neither made nor listed would draw as a plain white square.
  const bool known = engine::SpriteLibrary::I().Find(spr) != nullptr || engine::SpriteSheets::Listed(spr);
  if (engine::Image* image = IMG_AVATAR.Get()) {
    image->SetSpriteByName(spr);
    image->color = tint;
    image->gameObject()->SetActive(known);
  }
  // The card behind the picture greys with it, so a lost slot reads as out at a glance.
  if (engine::Image* card = GetComponent<engine::Image>()) card->color = tint;
  ui::SetShown(OBJ_UNKNOWN, !known);
  ui::SetShown(OBJ_PLAYER_MARK, isPlayer);
  gameObject()->SetActive(true);
}

void TournamentItem::SetData(std::string_view spr, bool isLose, bool isPlayer) {
  Show(spr, isLose ? kLost : engine::Color::White(), isPlayer);
}

void TournamentItem::SetUnknow(std::string_view spr) {
  Show(spr, engine::Color::White(), false);
}

void TournamentItem::Hide() {
  gameObject()->SetActive(false);
}
