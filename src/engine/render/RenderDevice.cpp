/*
 * Builds rectangle drawing on top of the virtual DrawTriangles, and keeps byte counts of texture
 * memory by kind. FillRect goes through the Rect form of DrawQuad, which turns the area into four
 * corners for the free-corner form, so a back end only has to implement triangles.
 */
#include "engine/render/RenderDevice.h"

namespace engine {
namespace {

// Two triangles that share the diagonal from corner 0 to corner 2. This fits corners listed in
// order round the quad.
constexpr std::array<int, 6> kQuadIndices = {0, 1, 2, 0, 2, 3};

}  // namespace

std::string_view TextureKindName(TextureKind kind) {
  switch (kind) {
    case TextureKind::Sprite:
      return "sprite";
    case TextureKind::Glyph:
      return "glyph";
    case TextureKind::RenderTarget:
      return "render target";
  }
  return "?";
}

void TextureMemory::Remove(TextureKind kind, std::size_t bytes) {
  std::size_t& held = bytes_[Index(kind)];
  // Stops at zero because the count is unsigned: removing 150 bytes from 100 leaves 0 rather than
  // a huge wrapped number.
  held = bytes > held ? 0 : held - bytes;
}

std::size_t TextureMemory::Total() const {
  std::size_t total = 0;
  for (std::size_t bytes : bytes_)
    total += bytes;
  return total;
}

void RenderDevice::FillRect(const Rect& area, Color color, BlendMode blend) {
  DrawQuad(kNoTexture, area, Rect{0, 0, 1, 1}, color, blend);
}

void RenderDevice::DrawQuad(TextureId texture, const Rect& area, const Rect& uv, Color tint,
                            BlendMode blend) {
  const std::array<Vector2, 4> corners = {Vector2{area.x, area.y}, Vector2{area.Right(), area.y},
                                          Vector2{area.Right(), area.Bottom()},
                                          Vector2{area.x, area.Bottom()}};
  DrawQuad(texture, corners, uv, tint, blend);
}

void RenderDevice::DrawQuad(TextureId texture, const std::array<Vector2, 4>& corners, const Rect& uv,
                            Color tint, BlendMode blend) {
  // Corner i gets the matching corner of uv, so the order of corners decides how the picture is
  // turned.
  const std::array<Vertex, 4> vertices = {
      Vertex{corners[0], tint, {uv.x, uv.y}},
      Vertex{corners[1], tint, {uv.Right(), uv.y}},
      Vertex{corners[2], tint, {uv.Right(), uv.Bottom()}},
      Vertex{corners[3], tint, {uv.x, uv.Bottom()}},
  };
  DrawTriangles(texture, vertices, kQuadIndices, blend);
}

}  // namespace engine
