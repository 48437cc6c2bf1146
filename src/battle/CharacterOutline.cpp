/*
 * Swaps the body sprite's material and records the outline state, which changes even when the
 * sprite is gone. Disabling keeps the last outlineColor, so readers must check isOutlined.
 */
#include "battle/CharacterOutline.h"

void CharacterOutline::SetOutlineColor(const engine::Color& color) {
  isOutlined = true;
  outlineColor = color;
  if (engine::SpriteRenderer* sprite = spriteRenderer.Get()) sprite->material = outlineMaterial;
}

void CharacterOutline::DisableOutline() {
  isOutlined = false;
  if (engine::SpriteRenderer* sprite = spriteRenderer.Get()) sprite->material = defaultMaterial;
}
