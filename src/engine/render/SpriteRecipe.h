#pragma once
// A SpriteRecipe describes one picture (a puppet part, an effect puff, a portrait) as vector shapes
// drawn in order onto a canvas. The baker turns it into a texture with a form's palette.
//
// JSON form (canvas pixels, origin at the top-left, y down; keys starting with '$' are ignored):
//   {
//     "canvas": [96, 96],                 // texture size in pixels (whole numbers)
//     "pivot": [0.5, 0.9],                // fraction of the canvas from its top-left, 0..1 (default centre)
//     "pixelsPerUnit": 2,                 // canvas pixels per world unit (default 1)
//     "defaultStroke": {...},             // optional stroke for every shape without its own "stroke"
//     "trim": "none",                     // "rows" | "all": the baker may drop empty borders (below)
//     "shapes": [ shape, ... ]            // drawn first to last
//   }
// shape:
//   {"type": "path",    "d": "M 0 0 C 10 0 20 10 20 20 Z"}   (see VectorPath.h)
//   {"type": "ellipse", "center": [x, y], "radii": [rx, ry]}
//   {"type": "circle",  "center": [x, y], "radius": r}
//   {"type": "rect",    "box": [x, y, w, h], "cornerRadius": r}       (r ≤ half the smaller side)
//   plus, for every type:
//   "name": "cheek"                       label for tools, not drawn
//   "fill": colour | gradient | "none"    default "none"
//   "stroke": {"color": colour, "width": px, "join": "round|miter|bevel", "cap": "round|butt|square",
//              "miterLimit": 10} | "none"   (width 2.5, round join and cap unless given)
//   "opacity": 0..1                       whole-shape opacity (default 1)
//   "transform": {"translate": [x, y], "rotate": degrees (clockwise), "scale": s | [sx, sy],
//                 "origin": [x, y]}       rotation and scale happen about origin, then translate
//   "shade": {"angle": degrees, "coverage": 0..1, "darken": 0..1, "color": colour}  one step of cel
//            shading: a darker copy of the fill clipped to the side `angle` points at (0 = right,
//            90 = down), covering `coverage` of the shape (defaults: angle 0, coverage 0.4,
//            darken 0.3). "left" | "right" | "top" | "bottom" are shorthands for the angle.
// trim: how much of the empty (fully transparent) border the baker may cut off when packing; the
//   sprite's pivot and size follow so it draws the same. "rows" cuts rows at the top and bottom only,
//   for pictures that repeat or scroll sideways; "all" also columns; "none" (default) keeps the
//   canvas whole, as pictures drawn stretched over a box (particles, UI images), mirrored with
//   flipX/flipY or repeated both ways need.
// colour: "#rrggbb" | "#rrggbbaa" | "@slot" (a palette slot, resolved when baking)
// gradient (coordinates in the shape's own space, before its transform):
//   {"type": "linear", "from": [x, y], "to": [x, y], "stops": [stop, ...]}
//   {"type": "radial", "center": [x, y], "radius": r, "focus": [x, y], "stops": [stop, ...]}
//   stop: {"at": 0..1, "color": colour, "opacity": 0..1} or [at, colour] or [at, colour, opacity];
//   offsets never decrease.

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/render/Affine2.h"
#include "engine/render/Palette.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/VectorPath.h"

namespace engine {

enum class LineJoin { Round, Miter, Bevel };
enum class LineCap { Round, Butt, Square };

struct ShapeStroke {
  ColorRef color;
  float width = 2.5f;  // pixels in the shape's own space (scaled by its transform)
  LineJoin join = LineJoin::Round;
  LineCap cap = LineCap::Round;
  float miterLimit = 10.0f;  // miter joins longer than this many widths become bevels
  friend bool operator==(const ShapeStroke&, const ShapeStroke&) = default;
};

struct GradientStop {
  float offset = 0;  // 0..1 along the gradient
  ColorRef color;
  float opacity = 1;  // multiplies the colour's alpha
  friend bool operator==(const GradientStop&, const GradientStop&) = default;
};

enum class FillKind { None, Solid, Linear, Radial };

struct ShapeFill {
  FillKind kind = FillKind::None;
  ColorRef color;  // Solid
  // Linear: the gradient runs from `from` (offset 0) to `to` (offset 1).
  Vector2 from = {0.0f, 0.0f};
  Vector2 to = {0.0f, 0.0f};
  // Radial: offset 0 at `focus`, offset 1 on the circle (center, radius).
  Vector2 center = {0.0f, 0.0f};
  float radius = 0;
  Vector2 focus = {0.0f, 0.0f};
  std::vector<GradientStop> stops;

  static ShapeFill Solid(ColorRef c) {
    ShapeFill fill;
    fill.kind = FillKind::Solid;
    fill.color = std::move(c);
    return fill;
  }
  friend bool operator==(const ShapeFill&, const ShapeFill&) = default;
};

struct ShapeTransform {
  Vector2 translate = {0.0f, 0.0f};
  float rotateDegrees = 0;  // clockwise on screen
  Vector2 scale = {1.0f, 1.0f};
  Vector2 origin = {0.0f, 0.0f};  // centre of rotation and scale

  // translate * (origin) * rotate * scale * (-origin), mapping shape space to canvas pixels.
  Affine2 Matrix() const;
  bool IsIdentity() const;
  friend bool operator==(const ShapeTransform&, const ShapeTransform&) = default;
};

struct CelShade {
  float angleDegrees = 0;  // direction of the shaded side in shape space: 0 = +x, 90 = +y (down)
  float coverage = 0.4f;   // fraction of the shape's extent along that direction that is shaded
  float darken = 0.3f;     // 0..1: rgb multiplied by (1 - darken) when no colour is given
  std::optional<ColorRef> color;
  friend bool operator==(const CelShade&, const CelShade&) = default;
};

struct EllipseGeometry {
  Vector2 center = {0.0f, 0.0f};
  Vector2 radii = {0.0f, 0.0f};
  friend bool operator==(const EllipseGeometry&, const EllipseGeometry&) = default;
};

struct CircleGeometry {
  Vector2 center = {0.0f, 0.0f};
  float radius = 0;
  friend bool operator==(const CircleGeometry&, const CircleGeometry&) = default;
};

struct RectGeometry {
  Rect box;
  float cornerRadius = 0;
  friend bool operator==(const RectGeometry&, const RectGeometry&) = default;
};

using ShapeGeometry = std::variant<VectorPath, EllipseGeometry, RectGeometry, CircleGeometry>;

struct RecipeShape {
  std::string name;
  ShapeGeometry geometry;
  ShapeFill fill;
  std::optional<ShapeStroke> stroke;
  float opacity = 1;
  ShapeTransform transform;
  std::optional<CelShade> shade;
  friend bool operator==(const RecipeShape&, const RecipeShape&) = default;
};

enum class SpriteTrim { None, Rows, All };

struct SpriteRecipe {
  IntSize canvas;
  Vector2 pivot = {0.5f, 0.5f};
  float pixelsPerUnit = 1;
  SpriteTrim trim = SpriteTrim::None;
  // As written; already copied into every shape that had no "stroke" of its own.
  std::optional<ShapeStroke> defaultStroke;
  std::vector<RecipeShape> shapes;
  friend bool operator==(const SpriteRecipe&, const SpriteRecipe&) = default;
};

// "path", "ellipse", "rect" or "circle".
std::string_view ShapeTypeName(const ShapeGeometry& geometry);

// Reads a recipe object; `keyPath` prefixes error paths when the recipe sits inside another file.
// Throws RecipeError.
SpriteRecipe ReadSpriteRecipe(const nlohmann::json& json, std::string_view keyPath = {});
void from_json(const nlohmann::json& json, SpriteRecipe& recipe);
// Throws RecipeError naming the file.
SpriteRecipe LoadSpriteRecipeFile(const std::filesystem::path& file);

// A copy whose colour references are all literal colours from `palette`. Throws RecipeError
// ("shapes[2].fill: unknown palette slot 'hiar'") for a slot the palette lacks.
SpriteRecipe ResolveRecipe(const SpriteRecipe& recipe, const Palette& palette);
// Every slot name the recipe refers to.
std::set<std::string> UsedPaletteSlots(const SpriteRecipe& recipe);

}  // namespace engine
