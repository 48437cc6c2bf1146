#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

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
  const float top = sprite->pivot.y * size.y;
  const float bottom = top - size.y;
  const Matrix4& m = transform()->localToWorldMatrix();
  const Vector3 local[4] = {{left, top, 0}, {right, top, 0}, {right, bottom, 0}, {left, bottom, 0}};
  for (int i = 0; i < 4; ++i)
    out[i] = Vector3(m * Vector4(local[i], 1.0f));
  return true;
}

void SpriteRenderer::Draw(RenderContext& ctx) {
  if (sprite == nullptr && !pendingSpriteName.empty()) {
    sprite = SpriteLibrary::I().Find(pendingSpriteName);
    if (sprite != nullptr) pendingSpriteName.clear();
  }
  Vector3 corners[4];
  if (!WorldCorners(corners) || color.a <= 0) return;
  std::array<Vector2, 4> screen;
  for (int i = 0; i < 4; ++i)
    screen[static_cast<std::size_t>(i)] = ctx.ToScreen(corners[i]);
  Rect uv = sprite->uv;
  if (flipX) uv = {uv.x + uv.w, uv.y, -uv.w, uv.h};
  if (flipY) uv = {uv.x, uv.y + uv.h, uv.w, -uv.h};
  BlendMode blend = material == SpriteMaterial::Additive     ? BlendMode::Additive
                    : material == SpriteMaterial::Silhouette ? BlendMode::Silhouette
                                                             : BlendMode::Normal;
  ctx.device.SetDebugTag(gameObject()->name());
  ctx.device.DrawQuad(sprite->texture, screen, uv, color, blend);
}

}  // namespace engine
