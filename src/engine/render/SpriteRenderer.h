#pragma once
// Draws one sprite at its object's transform. Negative scale mirrors it (fighters face left that
// way). Material: normal alpha, additive (glows), or a flat tinted silhouette (outlines). The
// picture may repeat across the sprite's area and scroll inside it (textureTiling, textureOffset).

#include <array>
#include <string_view>

#include "engine/animation/AnimatedSpriteTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class SpriteMaterial { Normal, Additive, Silhouette };

class SpriteRenderer : public Renderer, public AnimatedSpriteTarget {
 public:
  SpriteRenderer() { SkipFrameCallbacks(); }
  const Sprite* sprite = nullptr;  // owned by the SpriteLibrary
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  SpriteMaterial material = SpriteMaterial::Normal;
  // Repeats of the picture across the sprite's area, and its shift in picture widths and heights
  // (x to the right, y down; wraps). A positive x offset moves the picture to the left.
  Vector2 textureTiling{1, 1};
  Vector2 textureOffset{0, 0};
  // A sprite named by content before it was baked; looked up again when first drawn.
  std::string pendingSpriteName;

  // Looks the sprite up in the SpriteLibrary ("sheet/name" or a bare name); unknown → no sprite.
  void SetSpriteByName(std::string_view name) override;
  std::string GetSpriteName() const override { return sprite != nullptr ? sprite->name : std::string(); }
  void SetColor(const Color& c) override { color = c; }
  Color GetColor() const override { return color; }

  // World corners: top-left, top-right, bottom-right, bottom-left. False without a sprite.
  bool WorldCorners(Vector3 out[4]) const;
  void Draw(RenderContext& context) override;

 private:
  bool Tiled() const;
  void DrawTiled(RenderContext& context, const std::array<Vector2, 4>& quad, BlendMode blend);
};

}  // namespace engine
