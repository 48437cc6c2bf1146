#pragma once
// The coloured outline of a powered-up fighter: the body sprite switches to the outline material
// with the outline colour, and back to its default material.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

class CharacterOutline : public engine::Behaviour {
 public:
  CharacterOutline() { SkipFrameCallbacks(); }

  engine::Ref<engine::SpriteRenderer> spriteRenderer;  // the body sprite
  engine::SpriteMaterial defaultMaterial = engine::SpriteMaterial::Normal;
  engine::SpriteMaterial outlineMaterial = engine::SpriteMaterial::Silhouette;
  // The outline colour now shown, read by whatever draws the outline.
  engine::Color outlineColor = engine::Color::Clear();
  bool isOutlined = false;

  void SetOutlineColor(const engine::Color& color);
  void DisableOutline();
};
