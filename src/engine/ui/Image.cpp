/*
 * Turns a sprite or plain colour into triangles for the render device. Draw computes the final
 * colour, has BuildMesh fill the shared scratch buffers in local units, then maps the positions to
 * output pixels in place. The sprite is resolved through sprite(), which may look it up as late as
 * drawing.
 */
#include "engine/ui/Image.h"

#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/RectTransform.h"

namespace engine {

const Sprite* Image::sprite() const {
  // A missed lookup leaves sprite_ null, so each call tries again until the library has the name;
  // a hit is cached.
  if (sprite_ == nullptr && !spriteName_.empty()) sprite_ = SpriteLibrary::I().Find(spriteName_);
  return sprite_;
}

void Image::SetSprite(const Sprite* sprite) {
  sprite_ = sprite;
  spriteName_ = sprite != nullptr ? sprite->name : std::string();
}

void Image::SetSpriteByName(std::string_view name) {
  spriteName_ = std::string(name);
  sprite_ = name.empty() ? nullptr : SpriteLibrary::I().Find(name);
}

CanvasRect Image::DrawRect() const {
  const RectTransform* rt = rectTransform();
  if (rt == nullptr) return {};
  CanvasRect r = rt->localRect();
  const Sprite* s = sprite();
  if (preserveAspect && s != nullptr && s->pixelSize.x > 0 && s->pixelSize.y > 0 && r.height() > 0) {
    const float spriteAspect = s->pixelSize.x / s->pixelSize.y;
    const Vector2 c = r.center();
    Vector2 size = r.size();
    // A 200x100 rect with a square sprite has aspect 2 > 1, so the width shrinks to 100 and the
    // height stays.
    if (size.x / size.y > spriteAspect) {
      size.x = size.y * spriteAspect;
    } else {
      size.y = size.x / spriteAspect;
    }
    r = CanvasRect{c - size * 0.5f, c + size * 0.5f};
  }
  return r;
}

void Image::BuildMesh(std::vector<Vertex>& vertices, std::vector<int>& indices) const {
  ImageMeshParams p;
  p.rect = DrawRect();
  if (const Sprite* s = sprite()) p.uv = s->uv;
  p.color = EffectiveColor(1.0f);
  p.type = type;
  p.fillMethod = fillMethod;
  p.fillOrigin = fillOrigin;
  p.fillAmount = fillAmount;
  p.fillClockwise = fillClockwise;
  BuildImageMesh(p, vertices, indices);
}

void Image::Draw(UIDrawContext& ctx) {
  const Color c = EffectiveColor(ctx.alpha);
  if (c.a <= 0.0f) return;
  BuildMesh(ctx.vertices, ctx.indices);
  if (ctx.indices.empty()) return;
  for (Vertex& v : ctx.vertices) {
    v.position = ctx.toDevice.Apply(v.position);
    // BuildMesh coloured the vertices with a group alpha of 1, so the colour that includes
    // ctx.alpha replaces it here.
    v.color = c;
  }
  const Sprite* s = sprite();
  ctx.device.DrawTriangles(s != nullptr ? s->texture : kNoTexture, ctx.vertices, ctx.indices,
                           BlendMode::Normal);
}

}  // namespace engine
