/*
 * Draws a coloured rim by painting shifted copies of each visible bone's quad. SetOutlineColor
 * switches it on, LateUpdate keeps its layer and order under the puppet, and Draw reads the bones'
 * current corners, so the rim follows the pose without storing it. While isOutlined is false, both
 * LateUpdate and Draw return at once.
 */
#include "fighters/kit/CharacterOutline.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/RenderDevice.h"

namespace {
// Unit directions of the eight rim copies.
constexpr float kDiagonal = 0.7071f;
// 0.7071 is about 1 / sqrt(2), so a diagonal copy moves as far as a straight one: 0.7071² +
// 0.7071² is about 1. With {1, 1} the rim would be about 41 percent wider at the diagonals.
constexpr std::array<engine::Vector2, 8> kRim = {{{1, 0},
                                                  {-1, 0},
                                                  {0, 1},
                                                  {0, -1},
                                                  {kDiagonal, kDiagonal},
                                                  {-kDiagonal, kDiagonal},
                                                  {kDiagonal, -kDiagonal},
                                                  {-kDiagonal, -kDiagonal}}};
}  // namespace

void CharacterOutline::Awake() {
  // Collected now, before effects get attached to the body.
  bones_.Collect(PuppetBones::FindBody(transform()), spriteRenderer.Get());
}

void CharacterOutline::SetOutlineColor(const engine::Color& color) {
  isOutlined = true;
  outlineColor = color;
  // Sorts the rim now, so a Draw that comes before the next LateUpdate already has the right layer
  // and order.
  LateUpdate();
}

void CharacterOutline::DisableOutline() {
  isOutlined = false;
}

void CharacterOutline::LateUpdate() {
  if (!isOutlined) return;
  // Bones added after Awake are still found, because the search repeats each frame until it yields
  // some.
  if (bones_.empty()) bones_.Collect(PuppetBones::FindBody(transform()), spriteRenderer.Get());
  int lowest = 0;
  std::string layer;
  if (!bones_.Lowest(lowest, layer)) return;
  if (layer != sortingLayerName()) SetSortingLayerName(layer);
  // A lowest bone at order 10 puts the rim at 9, so the whole puppet covers the inner part of the
  // copies.
  sortingOrder = lowest - 1;
}

void CharacterOutline::Draw(engine::RenderContext& ctx) {
  if (!isOutlined || outlineColor.a <= 0) return;
  bones_.Visible(visible_);
  if (visible_.empty()) return;
  // The rim in output pixels, so it stays even however a bone is scaled or turned.
  const engine::Vector3 origin = visible_.front()->transform()->position();
  const engine::Vector2 a = ctx.ToScreen(origin);
  // Measures how long `thickness` is on screen: at 2 pixels per world unit, 2.5 units give 5
  // pixels. The absolute value keeps the width positive if the view runs the other way.
  const engine::Vector2 b = ctx.ToScreen(origin + engine::Vector3(thickness, 0, 0));
  const float pixels = std::abs(b.x - a.x);
  const engine::BlendMode blend =
      outlineMaterial == engine::SpriteMaterial::Additive ? engine::BlendMode::Additive
      : outlineMaterial == engine::SpriteMaterial::Normal ? engine::BlendMode::Normal
                                                          : engine::BlendMode::Silhouette;
  ctx.device.SetDebugTag(gameObject()->name());
  for (const engine::SpriteRenderer* bone : visible_) {
    engine::Vector3 world[4];
    if (!bone->WorldCorners(world)) continue;
    std::array<engine::Vector2, 4> screen;
    for (int i = 0; i < 4; ++i)
      screen[static_cast<std::size_t>(i)] = ctx.ToScreen(world[i]);
    engine::Rect uv = bone->sprite->uv;
    // A flip reads the texture backwards and leaves the corners alone: x 0.25 with width 0.5
    // becomes x 0.75 with width -0.5, the same area from right to left.
    if (bone->flipX) uv = {uv.x + uv.w, uv.y, -uv.w, uv.h};
    if (bone->flipY) uv = {uv.x, uv.y + uv.h, uv.w, -uv.h};
    for (const engine::Vector2& dir : kRim) {
      std::array<engine::Vector2, 4> moved = screen;
      for (engine::Vector2& p : moved)
        p += dir * pixels;
      ctx.device.DrawQuad(bone->sprite->texture, moved, uv, outlineColor, blend);
    }
  }
}
