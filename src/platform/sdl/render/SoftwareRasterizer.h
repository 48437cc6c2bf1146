#pragma once
// Triangles drawn into a CpuFramebuffer on the CPU: what the device uses instead of
// SDL_RenderGeometry when the renderer has no GPU behind it. A pixel is drawn when its centre lies
// inside a triangle, with the top-left rule for centres exactly on an edge, so the two halves of a
// quad (or any mesh) meet without gaps and without blending their shared edge twice. Pairs of
// triangles that make an axis-aligned rectangle with an axis-aligned texture mapping (sprites,
// glyphs, filled rectangles) take a faster path with the same coverage and sample with the
// texture's filter (bilinear for sprites, so stretched art stays smooth); other triangles (rotated
// puppet parts) take the texel under the pixel centre, as the renderer's own software path does.
// Colours are 8-bit integers throughout; textures are premultiplied (CpuTexture).

#include <cstdint>
#include <span>

#include "engine/render/RenderTypes.h"
#include "platform/sdl/render/CpuTexture.h"

namespace sdlbackend {

struct RasterVertex {
  float x = 0, y = 0;                 // framebuffer pixels (any viewport offset already added)
  float u = 0, v = 0;                 // 0..1 across the texture
  std::uint32_t color = 0xFFFFFFFFu;  // straight-alpha RGBA8, packed; multiplies the texture
};

struct RasterTarget {
  std::uint32_t* pixels = nullptr;  // rows of `width` packed pixels
  int width = 0;
  engine::IntRect clip;  // the only pixels that may change; lies inside the framebuffer
  // Only rows y with y % rowStride == rowPhase are drawn, so threads can share a draw.
  int rowPhase = 0;
  int rowStride = 1;
};

// Draws every three `indices` (the caller has checked them against `vertices`) as a triangle.
// `texture` null draws the vertex colours alone. Blending: Normal blends the tinted texel over the
// pixel (alpha too), Additive adds colour times alpha and keeps the pixel's alpha, Silhouette
// fills the texture's alpha with the vertex colour. Triangles with a corner farther than a million
// pixels from the origin, or not finite, are skipped.
void RasterizeTriangles(const RasterTarget& target, const CpuTexture* texture, engine::BlendMode blend,
                        std::span<const RasterVertex> vertices, std::span<const int> indices);

// True when the first two triangles are a rectangle that RasterizeTriangles would leave opaque on
// every pixel of the clip whatever lay there (texels and tint opaque, the Normal blend): a clear
// before it would be overwritten anyway.
bool FirstDrawReplacesClip(const RasterTarget& target, const CpuTexture* texture, engine::BlendMode blend,
                           std::span<const RasterVertex> vertices, std::span<const int> indices);

}  // namespace sdlbackend
