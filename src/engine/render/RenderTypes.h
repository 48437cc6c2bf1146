#pragma once
// Plain value types shared by the render device, sprites and vector art recipes.

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// Handle of a texture owned by a RenderDevice. 0 means "no texture".
using TextureId = std::uint32_t;
inline constexpr TextureId kNoTexture = 0;

// Axis-aligned rectangle in floats; x,y is the top-left corner (y grows downwards on screen).
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  constexpr float Right() const { return x + w; }
  constexpr float Bottom() const { return y + h; }
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + w && p.y <= y + h; }
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// Rectangle in whole pixels; x,y is the top-left corner.
struct IntRect {
  int x = 0, y = 0, w = 0, h = 0;
  friend constexpr bool operator==(const IntRect&, const IntRect&) = default;
};

// Size in whole pixels.
struct IntSize {
  int width = 0, height = 0;
  friend constexpr bool operator==(const IntSize&, const IntSize&) = default;
};

// One corner of a triangle handed to RenderDevice::DrawTriangles.
struct Vertex {
  Vector2 position;           // output pixels, relative to the viewport's top-left corner
  Color color;                // multiplies the texture (or is the colour when untextured)
  Vector2 uv = {0.0f, 0.0f};  // texture coordinates 0..1, (0,0) = top-left texel
};

enum class BlendMode {
  Normal,      // straight alpha: dst = src * a + dst * (1 - a)
  Additive,    // dst = dst + src * a (glows, ki, sparks)
  Silhouette,  // the texture's alpha filled with the vertex colour; texture rgb ignored (outlines)
};

enum class TextAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

// Which font to draw with. The game ships one face (regular and bold).
struct FontRequest {
  float size = 24.0f;  // nominal font size in output pixels
  bool bold = false;
  friend constexpr bool operator==(const FontRequest&, const FontRequest&) = default;
};

}  // namespace engine
