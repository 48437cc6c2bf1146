#pragma once
// A picture ready to draw: a region of a texture plus how it sits in the world.

#include <string>

#include "engine/render/RenderTypes.h"

namespace engine {

struct Sprite {
  TextureId texture = kNoTexture;    // owned by the RenderDevice, not by the sprite
  Rect uv = {0, 0, 1, 1};            // region of the texture, 0..1, (0,0) = top-left
  Vector2 pixelSize = {0.0f, 0.0f};  // size of the region in texture pixels
  Vector2 pivot = {0.5f, 0.5f};      // anchor as a fraction of the region from its top-left, y down
  float pixelsPerUnit = 1.0f;        // texture pixels per world unit
  std::string name;

  // Size in world units; zero when pixelsPerUnit is not positive.
  Vector2 WorldSize() const { return pixelsPerUnit > 0 ? pixelSize / pixelsPerUnit : Vector2{0.0f, 0.0f}; }
};

}  // namespace engine
