/*
 * Switches the trail on in a given colour and reorders the copied body sprite.
 */
#include "battle/GhostEffect.h"

void GhostEffect::RunGhostFx(const engine::Color& _color) {
  isActive = true;
  color = _color;
  alpha = _color.a;
}

void GhostEffect::SetSprSortingOrder(int order) {
  if (engine::SpriteRenderer* sprite = spriteRenderer.Get()) sprite->sortingOrder = order;
}
