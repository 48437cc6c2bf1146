#pragma once
// The coloured outline of a powered-up fighter. It draws, right behind the puppet, silhouettes of
// every visible bone pushed out a few units in eight directions, all in the outline colour: what
// shows past the puppet's edge is a solid rim around the whole figure. The bones themselves are
// never changed, so disabling the outline leaves the puppet exactly as it was.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "fighters/kit/GhostEffect.h"

class CharacterOutline : public engine::Renderer {
 public:
  // Set: the one sprite outlined; else every bone of the puppet (see PuppetBones::FindBody).
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  // How the rim copies are drawn: a flat fill of the outline colour.
  engine::SpriteMaterial outlineMaterial = engine::SpriteMaterial::Silhouette;
  engine::Color outlineColor = engine::Color::Clear();
  float thickness = 2.5f;  // world units the rim reaches past the puppet's edge
  bool isOutlined = false;

  // Shows the outline in `color` (drawn with its alpha).
  void SetOutlineColor(const engine::Color& color);
  // Hides it.
  void DisableOutline();

  void Draw(engine::RenderContext& context) override;

 protected:
  void Awake() override;
  // Keeps the rim one order under the puppet's lowest bone, wherever the puppet is moved to.
  void LateUpdate() override;

 private:
  PuppetBones bones_;
  std::vector<engine::SpriteRenderer*> visible_;  // scratch, reused every frame
};
