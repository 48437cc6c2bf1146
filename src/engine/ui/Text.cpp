/*
 * Measures and draws a label. Measuring stays in canvas units, while Draw() converts the font size
 * and wrap width with unitScale and the anchor point with toDevice. A wrap width of 0 is passed
 * when wrapping is off.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/render/RenderDevice.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

float Text::WrapWidth() const {
  const RectTransform* rt = rectTransform();
  return wrap && rt != nullptr ? rt->rect().width() : 0.0f;
}

Vector2 Text::preferredSize() const {
  return UISystem::I().MeasureText(font(), text, WrapWidth());
}

Vector2 Text::PreferredSize(RenderDevice& device) const {
  return device.MeasureText(font(), text, WrapWidth());
}

void Text::Draw(UIDrawContext& ctx) {
  const RectTransform* rt = rectTransform();
  if (rt == nullptr || text.empty()) return;
  const Color c = EffectiveColor(ctx.alpha);
  if (c.a <= 0.0f) return;
  const CanvasRect r = rt->localRect();
  const Vector2 f = AnchorFractions(alignment);
  // For a 200 by 50 rect with a centred pivot, UpperLeft has fractions (0, 1) and gives the local
  // point (-100, 25).
  const Vector2 anchor{r.min.x + r.width() * f.x, r.min.y + r.height() * f.y};
  static constexpr TextAlign kAlign[3] = {TextAlign::Left, TextAlign::Center, TextAlign::Right};
  // Vertical fractions are from the bottom; the device anchors from the top.
  static constexpr VerticalAlign kVertical[3] = {VerticalAlign::Bottom, VerticalAlign::Middle,
                                                 VerticalAlign::Top};
  const int column = static_cast<int>(alignment) % 3;
  // Turns the fractions 0, 0.5 and 1 into the indices 0, 1 and 2 of kVertical, so an upper anchor
  // picks Top.
  const int fromBottom = static_cast<int>(std::lround(f.y * 2.0f));
  const FontRequest deviceFont{fontSize * ctx.unitScale, bold};
  ctx.device.DrawText(deviceFont, text, ctx.toDevice.Apply(anchor), c, kAlign[column], kVertical[fromBottom],
                      WrapWidth() * ctx.unitScale);
}

}  // namespace engine
