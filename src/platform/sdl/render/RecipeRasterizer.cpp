/*
 * Resolves a recipe's colours against the palette, draws its shapes in list order onto a Cairo
 * surface and turns the result into a straight-alpha image. Each shape goes through DrawShape,
 * which sets up its transform, then fills, shades and strokes the same geometry, with a group
 * around them when the shape is partly transparent. Cairo keeps premultiplied pixels, so
 * FromPremultipliedArgb divides the alpha back out before BleedEdgeColors fills in the colour of
 * transparent pixels next to painted ones.
 */
#include "platform/sdl/render/RecipeRasterizer.h"

#include <cairo.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <numbers>
#include <type_traits>
#include <variant>

#include "engine/render/CelShade.h"
#include "engine/render/RecipeError.h"

namespace sdlbackend {
namespace {

using engine::Vector2;

constexpr double kPi = std::numbers::pi;
// Transforms that squash a shape to nothing would put Cairo into an error state.
constexpr double kMinDeterminant = 1e-9;

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
struct PatternDeleter {
  void operator()(cairo_pattern_t* pattern) const { cairo_pattern_destroy(pattern); }
};

cairo_matrix_t ToCairo(const engine::Affine2& m) {
  cairo_matrix_t matrix;
  // Cairo takes the matrix column by column, so yx comes before xy; swapping them would mirror the
  // rotation of a shape.
  cairo_matrix_init(&matrix, m.xx, m.yx, m.xy, m.yy, m.x0, m.y0);
  return matrix;
}

void AppendPath(cairo_t* cr, const engine::VectorPath& path) {
  // Cairo gets absolute points, but raising a quadratic to a cubic needs the point it starts from,
  // so the pen is tracked here. Close brings the pen back to the start of the subpath, as Cairo
  // does itself.
  Vector2 current = {0.0f, 0.0f};
  Vector2 start = {0.0f, 0.0f};
  for (const engine::PathSegment& segment : path.segments) {
    const auto& p = segment.points;
    switch (segment.verb) {
      case engine::PathVerb::Move:
        cairo_move_to(cr, p[0].x, p[0].y);
        current = start = p[0];
        break;
      case engine::PathVerb::Line:
        cairo_line_to(cr, p[0].x, p[0].y);
        current = p[0];
        break;
      case engine::PathVerb::Quad: {
        // Cairo has only cubics; a quadratic is the cubic with controls 2/3 of the way to its control.
        const Vector2 c1 = current + (p[0] - current) * (2.0f / 3.0f);
        // On one axis, going from 0 with control 3 to 9, c1 is 2 and c2 is 9 + (3 - 9) * 2/3 = 5.
        const Vector2 c2 = p[1] + (p[0] - p[1]) * (2.0f / 3.0f);
        cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, p[1].x, p[1].y);
        current = p[1];
        break;
      }
      case engine::PathVerb::Cubic:
        cairo_curve_to(cr, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y);
        current = p[2];
        break;
      case engine::PathVerb::Close:
        cairo_close_path(cr);
        current = start;
        break;
    }
  }
}

void AppendEllipse(cairo_t* cr, Vector2 center, Vector2 radii) {
  // A zero radius would make the scale below singular, which puts the context into an error state
  // that stops all later drawing.
  if (radii.x <= 0 || radii.y <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, center.x, center.y);
  cairo_scale(cr, radii.x, radii.y);
  // Without a new subpath, cairo_arc would draw a line from the current point to the start of the
  // arc.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_close_path(cr);
  cairo_restore(cr);  // the path keeps its device-space points
}

void AppendRect(cairo_t* cr, const engine::RectGeometry& geometry) {
  const engine::Rect& box = geometry.box;
  if (box.w <= 0 || box.h <= 0) return;
  // The radius is limited to half the shorter side so that the corner arcs cannot overlap: a 10 by
  // 4 box with a radius of 5 gets 2.
  const double r = std::min<double>(geometry.cornerRadius, std::min(box.w, box.h) * 0.5);
  if (r <= 0) {
    cairo_rectangle(cr, box.x, box.y, box.w, box.h);
    return;
  }
  cairo_new_sub_path(cr);
  // The corners run top right, bottom right, bottom left, top left, with angles growing from +x
  // towards +y. Cairo joins the end of each arc to the start of the next with a line, which makes
  // the straight sides.
  cairo_arc(cr, box.Right() - r, box.y + r, r, -kPi / 2, 0);
  cairo_arc(cr, box.Right() - r, box.Bottom() - r, r, 0, kPi / 2);
  cairo_arc(cr, box.x + r, box.Bottom() - r, r, kPi / 2, kPi);
  cairo_arc(cr, box.x + r, box.y + r, r, kPi, 1.5 * kPi);
  cairo_close_path(cr);
}

void AppendGeometry(cairo_t* cr, const engine::ShapeGeometry& geometry) {
  std::visit(
      [cr](const auto& g) {
        using G = std::decay_t<decltype(g)>;
        if constexpr (std::is_same_v<G, engine::VectorPath>) {
          AppendPath(cr, g);
        } else if constexpr (std::is_same_v<G, engine::EllipseGeometry>) {
          AppendEllipse(cr, g.center, g.radii);
        } else if constexpr (std::is_same_v<G, engine::CircleGeometry>) {
          AppendEllipse(cr, g.center, {g.radius, g.radius});
        } else {
          AppendRect(cr, g);
        }
      },
      geometry);
}

// Sets the paint; the pattern locks to the current user space (the shape's own space). Colours
// must already be literal. Returns false for a fill that paints nothing.
bool SetFillSource(cairo_t* cr, const engine::ShapeFill& fill) {
  // cairo_set_source takes its own reference, so the one held here can be dropped on return.
  std::unique_ptr<cairo_pattern_t, PatternDeleter> pattern;
  switch (fill.kind) {
    case engine::FillKind::None:
      return false;
    case engine::FillKind::Solid: {
      const engine::Color& c = fill.color.color;
      cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
      return true;
    }
    case engine::FillKind::Linear:
      pattern.reset(cairo_pattern_create_linear(fill.from.x, fill.from.y, fill.to.x, fill.to.y));
      break;
    case engine::FillKind::Radial:
      // The gradient starts as a zero-radius circle at the focus and ends at the circle of
      // fill.radius around the center.
      pattern.reset(cairo_pattern_create_radial(fill.focus.x, fill.focus.y, 0, fill.center.x, fill.center.y,
                                                fill.radius));
      break;
  }
  for (const engine::GradientStop& stop : fill.stops) {
    const engine::Color& c = stop.color.color;
    cairo_pattern_add_color_stop_rgba(pattern.get(), stop.offset, c.r, c.g, c.b, c.a * stop.opacity);
  }
  // Points beyond the first or last stop keep that stop's colour instead of staying unpainted.
  cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_PAD);
  cairo_set_source(cr, pattern.get());
  return true;
}

cairo_line_join_t ToCairo(engine::LineJoin join) {
  switch (join) {
    case engine::LineJoin::Miter:
      return CAIRO_LINE_JOIN_MITER;
    case engine::LineJoin::Bevel:
      return CAIRO_LINE_JOIN_BEVEL;
    case engine::LineJoin::Round:
      break;
  }
  // Round is also the result for a value outside the enum.
  return CAIRO_LINE_JOIN_ROUND;
}

cairo_line_cap_t ToCairo(engine::LineCap cap) {
  switch (cap) {
    case engine::LineCap::Butt:
      return CAIRO_LINE_CAP_BUTT;
    case engine::LineCap::Square:
      return CAIRO_LINE_CAP_SQUARE;
    case engine::LineCap::Round:
      break;
  }
  return CAIRO_LINE_CAP_ROUND;
}

void DrawShade(cairo_t* cr, const engine::RecipeShape& shape, const engine::Palette& palette) {
  const engine::ShapeFill shadeFill = engine::CelShadeFill(shape, palette);
  cairo_save(cr);
  AppendGeometry(cr, shape.geometry);
  // Clipping to the shape first lets the shade polygon reach past the outline without painting
  // outside it. cairo_clip also consumes the path, so the polygon below starts from an empty one.
  cairo_clip(cr);
  const std::array<Vector2, 4> quad = engine::CelShadePolygon(shape);
  cairo_move_to(cr, quad[0].x, quad[0].y);
  for (std::size_t i = 1; i < quad.size(); ++i)
    cairo_line_to(cr, quad[i].x, quad[i].y);
  cairo_close_path(cr);
  if (SetFillSource(cr, shadeFill)) cairo_fill(cr);
  // The path is not part of what cairo_restore brings back. If the shade paints nothing, the
  // polygon would otherwise stay and join the outline's path.
  cairo_new_path(cr);
  cairo_restore(cr);
}

void DrawShape(cairo_t* cr, const engine::RecipeShape& shape, const engine::Palette& palette) {
  if (shape.opacity <= 0) return;
  const engine::Affine2 m = shape.transform.Matrix();
  // Below this area scale the shape is skipped: scaling both axes by 0.00001 gives 1e-10, which is
  // under the limit of 1e-9. The products are taken in double to keep their precision when they
  // nearly cancel.
  if (std::fabs(static_cast<double>(m.xx) * m.yy - static_cast<double>(m.xy) * m.yx) < kMinDeterminant)
    return;

  const bool grouped = shape.opacity < 1;
  // Fill, shade and outline fade together, so their overlaps do not show through each other.
  if (grouped) cairo_push_group(cr);
  cairo_save(cr);
  const cairo_matrix_t matrix = ToCairo(m);
  cairo_transform(cr, &matrix);
  // The shade belongs to the fill, so a shape without a fill gets none even when it has a shade
  // set.
  if (shape.fill.kind != engine::FillKind::None) {
    AppendGeometry(cr, shape.geometry);
    SetFillSource(cr, shape.fill);
    cairo_fill(cr);
    if (shape.shade) DrawShade(cr, shape, palette);
  }
  if (shape.stroke && shape.stroke->width > 0) {
    const engine::ShapeStroke& stroke = *shape.stroke;
    // cairo_fill cleared the path, so the outline has to build it again.
    AppendGeometry(cr, shape.geometry);
    const engine::Color& c = stroke.color.color;
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
    // The width is in the shape's own units because the transform is still in force at the stroke:
    // a width of 3 under a scale of 2 comes out 6 pixels wide.
    cairo_set_line_width(cr, stroke.width);
    cairo_set_line_join(cr, ToCairo(stroke.join));
    cairo_set_line_cap(cr, ToCairo(stroke.cap));
    cairo_set_miter_limit(cr, stroke.miterLimit);
    cairo_stroke(cr);
  }
  // This must come before the group is popped: cairo_push_group and cairo_pop_group save and
  // restore the state themselves, so the pairs have to nest.
  cairo_restore(cr);
  if (grouped) {
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, shape.opacity);
  }
}

}  // namespace

RgbaImage FromPremultipliedArgb(const unsigned char* data, int width, int height, int stride) {
  RgbaImage image = RgbaImage::Blank(width, height);
  if (image.Empty()) return image;
  std::uint8_t* out = image.pixels.data();
  for (int y = 0; y < height; ++y) {
    const unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
    for (int x = 0; x < width; ++x, out += 4) {
      std::uint32_t pixel;
      // Reading the pixel as one native integer makes the shifts below right on either byte order,
      // and memcpy asks nothing of the row's alignment.
      std::memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof pixel);
      const std::uint32_t a = pixel >> 24;
      if (a == 0) continue;  // Blank already holds zeros
      const auto unpremultiply = [a](std::uint32_t channel) {
        // Adding a / 2 rounds to nearest: channel 64 at alpha 128 gives (16320 + 64) / 128 = 128.
        // The limit of 255 catches a channel larger than its alpha, which would not fit a byte.
        return static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (channel * 255 + a / 2) / a));
      };
      out[0] = unpremultiply((pixel >> 16) & 0xFF);
      out[1] = unpremultiply((pixel >> 8) & 0xFF);
      out[2] = unpremultiply(pixel & 0xFF);
      out[3] = static_cast<std::uint8_t>(a);
    }
  }
  return image;
}

void BleedEdgeColors(RgbaImage& image) {
  if (image.Empty()) return;
  // Neighbours are read from this copy, so a pixel filled here never feeds the next one and the
  // colour spreads by exactly one pixel.
  const std::vector<std::uint8_t> source = image.pixels;
  const int w = image.width;
  const int h = image.height;
  const auto index = [w](int x, int y) {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
  };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (source[index(x, y) + 3] != 0) continue;
      int sum[3] = {0, 0, 0};
      int count = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx;
          const int ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
          const std::size_t n = index(nx, ny);
          // Transparent neighbours have no colour of their own, and their zeros would darken the
          // average.
          if (source[n + 3] == 0) continue;
          for (int c = 0; c < 3; ++c)
            sum[c] += source[n + static_cast<std::size_t>(c)];
          ++count;
        }
      }
      // With no painted neighbour the pixel keeps the colour it had. Otherwise the average rounds
      // down: reds of 200 and 101 give 150.
      if (count == 0) continue;
      for (int c = 0; c < 3; ++c)
        image.pixels[index(x, y) + static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(sum[c] / count);
    }
  }
}

RgbaImage RasterizeRecipe(const engine::SpriteRecipe& recipe, const engine::Palette& palette) {
  const engine::SpriteRecipe resolved = engine::ResolveRecipe(recipe, palette);
  const int width = resolved.canvas.width;
  const int height = resolved.canvas.height;
  if (width <= 0 || height <= 0) return {};

  std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  // Cairo reports failure through the status of the surface it returns, not through a null
  // pointer.
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    throw engine::RecipeError("canvas",
                              fmt::format("cannot make a {}x{} canvas: {}", width, height,
                                          cairo_status_to_string(cairo_surface_status(surface.get()))));
  }
  std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.get()));
  cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_GOOD);
  cairo_set_fill_rule(cr.get(), CAIRO_FILL_RULE_WINDING);
  for (const engine::RecipeShape& shape : resolved.shapes)
    DrawShape(cr.get(), shape, palette);
  // Cairo may hold back drawing, so the surface must be flushed before its memory is read
  // directly.
  cairo_surface_flush(surface.get());

  RgbaImage image = FromPremultipliedArgb(cairo_image_surface_get_data(surface.get()), width, height,
                                          cairo_image_surface_get_stride(surface.get()));
  BleedEdgeColors(image);
  return image;
}

}  // namespace sdlbackend
