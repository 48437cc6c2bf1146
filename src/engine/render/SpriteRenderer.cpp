/*
 * Places a sprite as a quad: the pivot and world size give local corners, the object's matrix
 * carries them into the world, and the render context maps them to the screen for the device.
 * Corners run top-left, top-right, bottom-right, bottom-left, and both the flips and the tiling
 * depend on that order. An untiled sprite goes out as one quad, while a tiled or shifted one is
 * cut into pieces.
 */
#include "engine/render/SpriteRenderer.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TiledQuad.h"

namespace engine {

// Clearing the pending name keeps Draw from later putting an older name's sprite here.
void SpriteRenderer::SetSpriteByName(std::string_view name) {
  sprite = SpriteLibrary::I().Find(name);
  pendingSpriteName.clear();
}

bool SpriteRenderer::WorldCorners(Vector3 out[4]) const {
  if (sprite == nullptr) return false;
  const Vector2 size = sprite->WorldSize();
  // Pivot is measured from the top-left with y down; the world has y up.
  const float left = -sprite->pivot.x * size.x;
  const float right = left + size.x;
  // A 48 by 48 sprite with pivot (0.5, 0.9) gets left -24, right 24, top 43.2 and bottom -4.8, so
  // the pivot lands on the object's origin.
  const float top = sprite->pivot.y * size.y;
  const float bottom = top - size.y;
  const Matrix4& m = transform()->localToWorldMatrix();
  const Vector3 local[4] = {{left, top, 0}, {right, top, 0}, {right, bottom, 0}, {left, bottom, 0}};
  for (int i = 0; i < 4; ++i)
    out[i] = Vector3(m * Vector4(local[i], 1.0f));
  return true;
}

bool SpriteRenderer::Tiled() const {
  return textureTiling != Vector2{1, 1} || textureOffset != Vector2{0, 0};
}

void SpriteRenderer::Draw(RenderContext& ctx) {
  // The name is kept until the lookup succeeds, so each draw tries again and draws nothing
  // meanwhile.
  if (sprite == nullptr && !pendingSpriteName.empty()) {
    sprite = SpriteLibrary::I().Find(pendingSpriteName);
    if (sprite != nullptr) pendingSpriteName.clear();
  }
  Vector3 corners[4];
  if (!WorldCorners(corners) || color.a <= 0) return;
  std::array<Vector2, 4> screen;
  for (int i = 0; i < 4; ++i)
    screen[static_cast<std::size_t>(i)] = ctx.ToScreen(corners[i]);
  BlendMode blend = material == SpriteMaterial::Additive     ? BlendMode::Additive
                    : material == SpriteMaterial::Silhouette ? BlendMode::Silhouette
                                                             : BlendMode::Normal;
  ctx.device.SetDebugTag(gameObject()->name());
  if (Tiled()) {
    DrawTiled(ctx, screen, blend);
    return;
  }
  Rect uv = sprite->uv;
  // A negative width samples from right to left while the corners stay put: x 0.25, w 0.5 becomes
  // x 0.75, w -0.5.
  if (flipX) uv = {uv.x + uv.w, uv.y, -uv.w, uv.h};
  if (flipY) uv = {uv.x, uv.y + uv.h, uv.w, -uv.h};
  ctx.device.DrawQuad(sprite->texture, screen, uv, color, blend);
}

void SpriteRenderer::DrawTiled(RenderContext& ctx, const std::array<Vector2, 4>& quad, BlendMode blend) {
  // A flip mirrors the whole quad, so the pieces swap places too.
  std::array<Vector2, 4> screen = quad;
  // Swapping corners rather than uv keeps every piece's uv running forward, as the half-texel
  // insets below expect.
  if (flipX) screen = {screen[1], screen[0], screen[3], screen[2]};
  if (flipY) screen = {screen[3], screen[2], screen[1], screen[0]};
  static thread_local std::vector<QuadPiece> pieces;
  SplitTiledQuad(textureTiling, textureOffset, pieces);
  // Where the picture wraps inside the quad, both sides keep half a texel off the picture's edge
  // so filtering does not pull in the empty atlas border as a seam.
  const Vector2 halfTexel{sprite->pixelSize.x > 0 ? 0.5f / sprite->pixelSize.x : 0.0f,
                          sprite->pixelSize.y > 0 ? 0.5f / sprite->pixelSize.y : 0.0f};
  const auto at = [&](float across, float down) {
    const Vector2 top = screen[0] + (screen[1] - screen[0]) * across;
    const Vector2 bottom = screen[3] + (screen[2] - screen[3]) * across;
    return top + (bottom - top) * down;
  };
  for (const QuadPiece& piece : pieces) {
    float u0 = piece.uv.x, u1 = piece.uv.Right(), v0 = piece.uv.y, v1 = piece.uv.Bottom();
    // Only edges inside the quad are inset: a piece placed from 0 to 0.5 across loses half a texel
    // on its right, none on its left.
    if (piece.place.x > 0) u0 += halfTexel.x;
    if (piece.place.Right() < 1) u1 -= halfTexel.x;
    if (piece.place.y > 0) v0 += halfTexel.y;
    if (piece.place.Bottom() < 1) v1 -= halfTexel.y;
    const Rect& region = sprite->uv;
    // Piece uv is a fraction of the picture, rescaled here to its atlas region: u0 0.5 in a region
    // at x 0.5, w 0.25 gives 0.625.
    const Rect uv{region.x + u0 * region.w, region.y + v0 * region.h, (u1 - u0) * region.w,
                  (v1 - v0) * region.h};
    const std::array<Vector2, 4> corners{
        at(piece.place.x, piece.place.y), at(piece.place.Right(), piece.place.y),
        at(piece.place.Right(), piece.place.Bottom()), at(piece.place.x, piece.place.Bottom())};
    ctx.device.DrawQuad(sprite->texture, corners, uv, color, blend);
  }
}

}  // namespace engine
