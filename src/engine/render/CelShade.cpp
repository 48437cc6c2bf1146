/*
 * Works out the shaded band of a shape: CelShadeFill() gives its paint and CelShadePolygon() the
 * four-cornered area it covers. Both need shape.shade to be set.
 */
#include "engine/render/CelShade.h"

#include <algorithm>
#include <limits>

#include "engine/render/RecipeBounds.h"

namespace engine {
namespace {

// Keeps antialiased edges of the outline under the shade.
constexpr float kOuterMargin = 1.0f;

}  // namespace

// An amount of 0.25 keeps 0.75 of each colour channel. Alpha is unchanged, so shading does not
// alter transparency.
Color Darken(Color color, float amount) {
  const float keep = 1.0f - std::clamp(amount, 0.0f, 1.0f);
  return {color.r * keep, color.g * keep, color.b * keep, color.a};
}

ShapeFill CelShadeFill(const RecipeShape& shape, const Palette& palette) {
  const CelShade& shade = shape.shade.value();
  if (shade.color)
    return ShapeFill::Solid(ColorRef::Literal(ResolveColor(*shade.color, palette, "shade.color")));
  // Works on a copy, so the shape keeps its own fill and a gradient keeps its kind and layout;
  // only its colours darken.
  ShapeFill fill = shape.fill;
  if (fill.kind == FillKind::Solid) {
    fill.color = ColorRef::Literal(Darken(ResolveColor(fill.color, palette, "fill"), shade.darken));
  }
  for (GradientStop& stop : fill.stops) {
    stop.color = ColorRef::Literal(Darken(ResolveColor(stop.color, palette, "fill.stops"), shade.darken));
  }
  return fill;
}

std::array<Vector2, 4> CelShadePolygon(const RecipeShape& shape) {
  const CelShade& shade = shape.shade.value();
  const Rect box = LocalGeometryBounds(shape);
  const float radians = shade.angleDegrees * kDegToRad;
  const Vector2 along = {std::cos(radians), std::sin(radians)};
  const Vector2 across = {-along.y, along.x};
  const std::array<Vector2, 4> corners = {Vector2{box.x, box.y}, Vector2{box.Right(), box.y},
                                          Vector2{box.Right(), box.Bottom()}, Vector2{box.x, box.Bottom()}};
  // The box corners are projected on both axes to find its extent in the rotated frame.
  float alongLow = std::numeric_limits<float>::max(), alongHigh = std::numeric_limits<float>::lowest();
  float acrossLow = alongLow, acrossHigh = alongHigh;
  for (Vector2 corner : corners) {
    alongLow = std::min(alongLow, glm::dot(corner, along));
    alongHigh = std::max(alongHigh, glm::dot(corner, along));
    acrossLow = std::min(acrossLow, glm::dot(corner, across));
    acrossHigh = std::max(acrossHigh, glm::dot(corner, across));
  }
  // At angle 0, a box from x = 0 to 100 with coverage 0.3 is cut at 100 - 0.3 * 100 = 70, and the
  // band runs on to 101.
  const float cut = alongHigh - shade.coverage * (alongHigh - alongLow);
  // The margin widens the three outer sides only; the cut edge stays exactly where coverage puts
  // it.
  const float far = alongHigh + kOuterMargin;
  acrossLow -= kOuterMargin;
  acrossHigh += kOuterMargin;
  // Turns a pair of projections back into x and y, which works because the axes are perpendicular
  // unit vectors.
  const auto point = [&](float a, float c) { return along * a + across * c; };
  return {point(cut, acrossLow), point(far, acrossLow), point(far, acrossHigh), point(cut, acrossHigh)};
}

}  // namespace engine
