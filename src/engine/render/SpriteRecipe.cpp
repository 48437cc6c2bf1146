/*
 * Turns the JSON description of a vector sprite into a checked SpriteRecipe, and replaces its
 * palette colours with literal ones. ReadSpriteRecipe reads the canvas settings and default stroke
 * first, then hands each shape to ReadShape, which calls the geometry, fill, stroke, transform and
 * shade readers. The path of the current key is passed down through them, so a RecipeError can
 * name the exact place; the first error ends the read. ResolveRecipe and UsedPaletteSlots work on
 * a finished recipe and share one walk over its colours.
 */
#include "engine/render/SpriteRecipe.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "engine/render/RecipeJson.h"

namespace engine {
namespace {

using namespace recipe_json;

// One allowed word and the value it stands for; the readers pass short lists of these to
// ReadChoice.
template <typename E>
struct Choice {
  std::string_view name;
  E value;
};

// Matches the text exactly, case included, and returns the paired value. The names seen on the way
// are kept only to build the error message, which offers a near match and the full list.
template <typename E>
E ReadChoice(const Json& value, std::string_view path, std::string_view what,
             std::initializer_list<Choice<E>> choices) {
  const std::string text = ReadString(value, path);
  std::vector<std::string_view> names;
  for (const Choice<E>& choice : choices) {
    if (choice.name == text) return choice.value;
    names.push_back(choice.name);
  }
  std::string list;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Joins the names as a sentence would: none, rows and all become "none, rows or all". The
    // first name is tested first, so a list of one gets no joining word.
    list += i == 0 ? "" : (i + 1 == names.size() ? " or " : ", ");
    list += names[i];
  }
  throw RecipeError(std::string(path),
                    fmt::format("unknown {} '{}'{} (use {})", what, text, SuggestFrom(text, names), list));
}

ColorRef ReadColor(const Json& value, std::string_view path) {
  return ParseColorRef(ReadString(value, path), path);
}

// Accepts a stop as a short array or as an object with keys. Both forms keep the offset and
// opacity within 0..1, and leave the stop's default opacity when none is given.
GradientStop ReadStop(const Json& value, std::string_view path) {
  GradientStop stop;
  if (value.is_array()) {
    if (value.size() != 2 && value.size() != 3) {
      throw RecipeError(std::string(path), "a stop is [at, colour] or [at, colour, opacity]");
    }
    stop.offset = ReadFloatIn(value[0], Item(path, 0), 0, 1);
    stop.color = ReadColor(value[1], Item(path, 1));
    if (value.size() == 3) stop.opacity = ReadFloatIn(value[2], Item(path, 2), 0, 1);
    return stop;
  }
  CheckKeys(value, path, {"at", "color", "opacity"});
  stop.offset = ReadFloatIn(Require(value, "at", path), Child(path, "at"), 0, 1);
  stop.color = ReadColor(Require(value, "color", path), Child(path, "color"));
  if (const Json* opacity = Find(value, "opacity"))
    stop.opacity = ReadFloatIn(*opacity, Child(path, "opacity"), 0, 1);
  return stop;
}

// Reads the stops in the order written and refuses a list that steps backwards, instead of sorting
// it, so the result is ordered by offset. The list is never empty.
std::vector<GradientStop> ReadStops(const Json& gradient, std::string_view path) {
  const std::string stopsPath = Child(path, "stops");
  const Json& list = Require(gradient, "stops", path);
  ExpectArray(list, stopsPath);
  if (list.empty()) throw RecipeError(stopsPath, "a gradient needs at least one stop");
  std::vector<GradientStop> stops;
  for (std::size_t i = 0; i < list.size(); ++i) {
    GradientStop stop = ReadStop(list[i], Item(stopsPath, i));
    // Equal offsets pass: stops at 0, 0.5, 0.5 and 1 are accepted and give a hard edge at the
    // middle, while 0.5 followed by 0.4 is an error.
    if (!stops.empty() && stop.offset < stops.back().offset) {
      throw RecipeError(Item(stopsPath, i), fmt::format("offset {} comes before the previous stop's {}",
                                                        stop.offset, stops.back().offset));
    }
    stops.push_back(std::move(stop));
  }
  return stops;
}

// A string is either "none" or a single colour, and an object is a gradient. The gradient's type
// is read first because it decides which other keys are allowed.
ShapeFill ReadFill(const Json& value, std::string_view path) {
  if (value.is_string()) {
    // Tested before the colour parser sees the text, so "none" always means an empty fill here.
    if (value.get<std::string>() == "none") return {};
    return ShapeFill::Solid(ReadColor(value, path));
  }
  if (!value.is_object()) {
    throw RecipeError(std::string(path),
                      fmt::format("expected a colour, a gradient or \"none\", got {}", Describe(value)));
  }
  ShapeFill fill;
  const std::string typePath = Child(path, "type");
  fill.kind = ReadChoice(
      Require(value, "type", path), typePath, "gradient type",
      {Choice<FillKind>{"linear", FillKind::Linear}, Choice<FillKind>{"radial", FillKind::Radial}});
  if (fill.kind == FillKind::Linear) {
    CheckKeys(value, path, {"type", "from", "to", "stops"});
    fill.from = ReadVector2(Require(value, "from", path), Child(path, "from"));
    fill.to = ReadVector2(Require(value, "to", path), Child(path, "to"));
    // Two equal points give the gradient no direction or length to spread its stops along.
    if (fill.from == fill.to)
      throw RecipeError(Child(path, "to"), "the gradient's from and to are the same point");
  } else {
    CheckKeys(value, path, {"type", "center", "radius", "focus", "stops"});
    fill.center = ReadVector2(Require(value, "center", path), Child(path, "center"));
    fill.radius = ReadPositive(Require(value, "radius", path), Child(path, "radius"));
    // Without a focus the gradient is centred: the focus starts as the centre and is replaced only
    // when the key is present. The centre must therefore be read before this line.
    fill.focus = fill.center;
    if (const Json* focus = Find(value, "focus")) fill.focus = ReadVector2(*focus, Child(path, "focus"));
  }
  fill.stops = ReadStops(value, path);
  return fill;
}

// An empty result means no stroke at all, which is how a shape turns off the recipe's default one.
// A stroke object has to name its colour; its other keys fall back to the defaults of ShapeStroke.
std::optional<ShapeStroke> ReadStroke(const Json& value, std::string_view path) {
  if (value.is_string() && value.get<std::string>() == "none") return std::nullopt;
  if (!value.is_object()) {
    throw RecipeError(std::string(path),
                      fmt::format("expected a stroke object or \"none\", got {}", Describe(value)));
  }
  CheckKeys(value, path, {"color", "width", "join", "cap", "miterLimit"});
  ShapeStroke stroke;
  stroke.color = ReadColor(Require(value, "color", path), Child(path, "color"));
  if (const Json* width = Find(value, "width")) stroke.width = ReadPositive(*width, Child(path, "width"));
  if (const Json* join = Find(value, "join")) {
    stroke.join =
        ReadChoice(*join, Child(path, "join"), "join",
                   {Choice<LineJoin>{"round", LineJoin::Round}, Choice<LineJoin>{"miter", LineJoin::Miter},
                    Choice<LineJoin>{"bevel", LineJoin::Bevel}});
  }
  if (const Json* cap = Find(value, "cap")) {
    stroke.cap = ReadChoice(*cap, Child(path, "cap"), "cap",
                            {Choice<LineCap>{"round", LineCap::Round}, Choice<LineCap>{"butt", LineCap::Butt},
                             Choice<LineCap>{"square", LineCap::Square}});
  }
  if (const Json* limit = Find(value, "miterLimit")) {
    // The lower bound is 1 because a miter is never shorter than the line is wide.
    stroke.miterLimit = ReadFloatIn(*limit, Child(path, "miterLimit"), 1, 1000);
  }
  return stroke;
}

// Each key is optional and leaves its default when absent. The order of the keys in the JSON has
// no effect, since Matrix fixes the order in which the parts apply.
ShapeTransform ReadTransform(const Json& value, std::string_view path) {
  CheckKeys(value, path, {"translate", "rotate", "scale", "origin"});
  ShapeTransform transform;
  if (const Json* v = Find(value, "translate"))
    transform.translate = ReadVector2(*v, Child(path, "translate"));
  if (const Json* v = Find(value, "rotate")) transform.rotateDegrees = ReadFloat(*v, Child(path, "rotate"));
  if (const Json* v = Find(value, "origin")) transform.origin = ReadVector2(*v, Child(path, "origin"));
  if (const Json* v = Find(value, "scale")) {
    const std::string scalePath = Child(path, "scale");
    // A single number scales both axes alike, so 2 is the same as [2, 2]. Negative factors pass
    // the check below and mirror the shape.
    if (v->is_number()) {
      const float s = ReadFloat(*v, scalePath);
      transform.scale = {s, s};
    } else {
      transform.scale = ReadVector2(*v, scalePath);
    }
    if (transform.scale.x == 0 || transform.scale.y == 0) {
      throw RecipeError(scalePath, "a zero scale hides the shape");
    }
  }
  return transform;
}

// The short form names a side and sets only the angle: "bottom" gives 90, as angles turn clockwise
// from the right with y pointing down. Coverage, darkening and colour then keep their CelShade
// defaults. The object form can set all four.
CelShade ReadShade(const Json& value, std::string_view path) {
  CelShade shade;
  if (value.is_string()) {
    shade.angleDegrees = ReadChoice(value, path, "shade side",
                                    {Choice<float>{"right", 0.0f}, Choice<float>{"bottom", 90.0f},
                                     Choice<float>{"left", 180.0f}, Choice<float>{"top", 270.0f}});
    return shade;
  }
  CheckKeys(value, path, {"angle", "coverage", "darken", "color"});
  if (const Json* v = Find(value, "angle")) shade.angleDegrees = ReadFloat(*v, Child(path, "angle"));
  if (const Json* v = Find(value, "coverage"))
    shade.coverage = ReadFloatIn(*v, Child(path, "coverage"), 0, 1);
  if (const Json* v = Find(value, "darken")) shade.darken = ReadFloatIn(*v, Child(path, "darken"), 0, 1);
  if (const Json* v = Find(value, "color")) shade.color = ReadColor(*v, Child(path, "color"));
  return shade;
}

// Tells whether a path has at least one line or curve. A path made only of moves and closes parses
// but would leave nothing to fill or stroke.
bool DrawsSomething(const VectorPath& path) {
  return std::any_of(path.segments.begin(), path.segments.end(), [](const PathSegment& s) {
    return s.verb == PathVerb::Line || s.verb == PathVerb::Quad || s.verb == PathVerb::Cubic;
  });
}

// Returns the variant alternative that fits the type. ReadShape has already refused unknown types,
// so whatever is not a path, ellipse or circle is read as a rectangle.
ShapeGeometry ReadGeometry(const Json& value, std::string_view path, std::string_view type) {
  if (type == "path") {
    const std::string dPath = Child(path, "d");
    VectorPath outline = ParsePathText(ReadString(Require(value, "d", path), dPath), dPath);
    if (!DrawsSomething(outline)) throw RecipeError(dPath, "the path has no line or curve");
    return outline;
  }
  if (type == "ellipse") {
    EllipseGeometry ellipse;
    ellipse.center = ReadVector2(Require(value, "center", path), Child(path, "center"));
    const std::string radiiPath = Child(path, "radii");
    ellipse.radii = ReadVector2(Require(value, "radii", path), radiiPath);
    if (ellipse.radii.x <= 0 || ellipse.radii.y <= 0) throw RecipeError(radiiPath, "radii must be positive");
    return ellipse;
  }
  if (type == "circle") {
    CircleGeometry circle;
    circle.center = ReadVector2(Require(value, "center", path), Child(path, "center"));
    circle.radius = ReadPositive(Require(value, "radius", path), Child(path, "radius"));
    return circle;
  }
  RectGeometry rect;
  const std::string boxPath = Child(path, "box");
  const Json& box = Require(value, "box", path);
  if (!box.is_array() || box.size() != 4) {
    throw RecipeError(boxPath, fmt::format("expected [x, y, width, height], got {}", Describe(box)));
  }
  rect.box = Rect{ReadFloat(box[0], Item(boxPath, 0)), ReadFloat(box[1], Item(boxPath, 1)),
                  ReadPositive(box[2], Item(boxPath, 2)), ReadPositive(box[3], Item(boxPath, 3))};
  if (const Json* radius = Find(value, "cornerRadius")) {
    const std::string radiusPath = Child(path, "cornerRadius");
    rect.cornerRadius = ReadFloat(*radius, radiusPath);
    // Two corners share each side, so a radius can be at most half the shorter one. A box 40 by 20
    // allows 0..10: at 10 the short ends are full half circles, and 12 is an error.
    const float limit = std::min(rect.box.w, rect.box.h) * 0.5f;
    if (rect.cornerRadius < 0 || rect.cornerRadius > limit) {
      throw RecipeError(radiusPath, fmt::format("{} is outside 0..{} (half the box's smaller side)",
                                                rect.cornerRadius, limit));
    }
  }
  return rect;
}

// Settles the type first, because the allowed keys depend on it: "radius" belongs to a circle and
// is an unknown key on a rect. Only then are the geometry and the optional parts read.
RecipeShape ReadShape(const Json& value, std::string_view path,
                      const std::optional<ShapeStroke>& defaultStroke) {
  ExpectObject(value, path);
  const std::string typePath = Child(path, "type");
  const std::string type = ReadString(Require(value, "type", path), typePath);
  std::vector<std::string_view> keys = {"type", "name", "fill", "stroke", "opacity", "transform", "shade"};
  if (type == "path") {
    keys.push_back("d");
  } else if (type == "ellipse") {
    keys.insert(keys.end(), {"center", "radii"});
  } else if (type == "circle") {
    keys.insert(keys.end(), {"center", "radius"});
  } else if (type == "rect") {
    keys.insert(keys.end(), {"box", "cornerRadius"});
  } else {
    throw RecipeError(typePath, fmt::format("unknown shape type '{}'{} (use path, ellipse, circle or rect)",
                                            type, Suggest(type, {"path", "ellipse", "circle", "rect"})));
  }
  CheckKeys(value, path, keys);

  RecipeShape shape;
  shape.geometry = ReadGeometry(value, path, type);
  if (const Json* v = Find(value, "name")) shape.name = ReadString(*v, Child(path, "name"));
  if (const Json* v = Find(value, "fill")) shape.fill = ReadFill(*v, Child(path, "fill"));
  // The default is copied first, and a "stroke" key then replaces it whole; the two are not
  // merged. If the default has width 4 and the shape's stroke gives only a colour, the width is
  // the one ShapeStroke starts with, not 4.
  shape.stroke = defaultStroke;
  if (const Json* v = Find(value, "stroke")) shape.stroke = ReadStroke(*v, Child(path, "stroke"));
  if (const Json* v = Find(value, "opacity")) shape.opacity = ReadFloatIn(*v, Child(path, "opacity"), 0, 1);
  if (const Json* v = Find(value, "transform")) shape.transform = ReadTransform(*v, Child(path, "transform"));
  if (const Json* v = Find(value, "shade")) {
    const std::string shadePath = Child(path, "shade");
    // Relies on the fill having been read above. A missing shade key skips this test, so shapes
    // without a fill are fine as long as they ask for no shading.
    if (shape.fill.kind == FillKind::None) throw RecipeError(shadePath, "shading needs a fill");
    shape.shade = ReadShade(*v, shadePath);
  }
  return shape;
}

// Calls visit(ref, keyPath) for every colour reference, in a fixed order.
template <typename Recipe, typename Visit>
void ForEachColor(Recipe& recipe, Visit&& visit) {
  // Recipe may be const or not, so the same walk serves reading and rewriting. A new colour field
  // must be added here, or ResolveRecipe will leave it unresolved and UsedPaletteSlots will not
  // report it.
  if (recipe.defaultStroke) visit(recipe.defaultStroke->color, std::string("defaultStroke.color"));
  for (std::size_t i = 0; i < recipe.shapes.size(); ++i) {
    auto& shape = recipe.shapes[i];
    const std::string path = Item("shapes", i);
    const std::string fillPath = Child(path, "fill");
    // The plain colour counts only for a solid fill. Gradients carry theirs in the stops, and the
    // loop below does nothing for a fill that has none.
    if (shape.fill.kind == FillKind::Solid) visit(shape.fill.color, fillPath);
    for (std::size_t s = 0; s < shape.fill.stops.size(); ++s) {
      visit(shape.fill.stops[s].color, Item(Child(fillPath, "stops"), s));
    }
    // A shape that took the default stroke has its own copy, so that colour is visited once for
    // the recipe and again for each such shape.
    if (shape.stroke) visit(shape.stroke->color, Child(path, "stroke.color"));
    if (shape.shade && shape.shade->color) visit(*shape.shade->color, Child(path, "shade.color"));
  }
}

}  // namespace

// Read from right to left: move the origin to zero, scale, rotate, then move back and translate.
// With origin (10, 10), scale 2, no rotation and translate (5, 0), the point (12, 10) becomes (2,
// 0), then (4, 0), then (19, 10).
Affine2 ShapeTransform::Matrix() const {
  return Affine2::Translation(translate + origin) * Affine2::Rotation(rotateDegrees) * Affine2::Scale(scale) *
         Affine2::Translation(-origin);
}

bool ShapeTransform::IsIdentity() const {
  // The origin is left out on purpose: with no rotation and a scale of 1, moving by -origin and
  // back by origin cancels out.
  return translate == Vector2{0, 0} && rotateDegrees == 0 && scale == Vector2{1, 1};
}

std::string_view ShapeTypeName(const ShapeGeometry& geometry) {
  static constexpr std::string_view kNames[] = {"path", "ellipse", "rect", "circle"};
  // The names must stay in the order of the alternatives in ShapeGeometry, since the variant's
  // index picks the entry. Adding or moving an alternative means changing this list too.
  return kNames[geometry.index()];
}

// Canvas and shapes are required; the other keys keep the defaults of SpriteRecipe when absent.
// Nothing partial is returned, because any bad value throws.
SpriteRecipe ReadSpriteRecipe(const Json& json, std::string_view keyPath) {
  CheckKeys(json, keyPath, {"canvas", "pivot", "pixelsPerUnit", "trim", "defaultStroke", "shapes"});
  SpriteRecipe recipe;

  const std::string canvasPath = Child(keyPath, "canvas");
  const Json& canvas = Require(json, "canvas", keyPath);
  if (!canvas.is_array() || canvas.size() != 2) {
    throw RecipeError(canvasPath, fmt::format("expected [width, height], got {}", Describe(canvas)));
  }
  recipe.canvas = {ReadPositiveInt(canvas[0], Item(canvasPath, 0)),
                   ReadPositiveInt(canvas[1], Item(canvasPath, 1))};

  if (const Json* pivot = Find(json, "pivot")) {
    const std::string pivotPath = Child(keyPath, "pivot");
    recipe.pivot = ReadVector2(*pivot, pivotPath);
    // Both ends are allowed, so (0, 0) and (1, 1) put the pivot on opposite corners of the canvas.
    if (recipe.pivot.x < 0 || recipe.pivot.x > 1 || recipe.pivot.y < 0 || recipe.pivot.y > 1) {
      throw RecipeError(pivotPath,
                        fmt::format("the pivot is a fraction 0..1 of the canvas, got {}", Describe(*pivot)));
    }
  }
  if (const Json* ppu = Find(json, "pixelsPerUnit")) {
    recipe.pixelsPerUnit = ReadPositive(*ppu, Child(keyPath, "pixelsPerUnit"));
  }
  if (const Json* trim = Find(json, "trim")) {
    recipe.trim = ReadChoice(
        *trim, Child(keyPath, "trim"), "trim",
        {Choice<SpriteTrim>{"none", SpriteTrim::None}, Choice<SpriteTrim>{"rows", SpriteTrim::Rows},
         Choice<SpriteTrim>{"all", SpriteTrim::All}});
  }
  if (const Json* stroke = Find(json, "defaultStroke")) {
    // Has to be read before the shapes, each of which starts from a copy of it. Here "none" has
    // the same effect as leaving the key out.
    recipe.defaultStroke = ReadStroke(*stroke, Child(keyPath, "defaultStroke"));
  }

  const std::string shapesPath = Child(keyPath, "shapes");
  const Json& shapes = Require(json, "shapes", keyPath);
  ExpectArray(shapes, shapesPath);
  if (shapes.empty()) throw RecipeError(shapesPath, "a recipe needs at least one shape");
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    // Shapes keep the order of the JSON list.
    recipe.shapes.push_back(ReadShape(shapes[i], Item(shapesPath, i), recipe.defaultStroke));
  }
  return recipe;
}

void from_json(const Json& json, SpriteRecipe& recipe) {
  // The whole recipe is read before it is assigned, so a failed read leaves the target as it was.
  recipe = ReadSpriteRecipe(json);
}

SpriteRecipe LoadSpriteRecipeFile(const std::filesystem::path& file) {
  // A file goes through the same reader as JSON already in memory, so both obey the same rules.
  return ReadFileWith(file, [](const Json& json) { return ReadSpriteRecipe(json); });
}

SpriteRecipe ResolveRecipe(const SpriteRecipe& recipe, const Palette& palette) {
  // Works on a copy, so one recipe can be resolved against several palettes in turn.
  SpriteRecipe resolved = recipe;
  ForEachColor(resolved, [&](ColorRef& ref, const std::string& path) {
    // Each reference becomes a literal colour, so the result no longer depends on the palette. The
    // path goes along so that a failure can name the colour concerned.
    ref = ColorRef::Literal(ResolveColor(ref, palette, path));
  });
  return resolved;
}

std::set<std::string> UsedPaletteSlots(const SpriteRecipe& recipe) {
  std::set<std::string> slots;
  ForEachColor(recipe, [&](const ColorRef& ref, const std::string&) {
    // Literal colours are skipped, and the set keeps a slot used by several shapes only once. No
    // palette is needed, so this can run before one is chosen.
    if (ref.IsSlot()) slots.insert(ref.slot);
  });
  return slots;
}

}  // namespace engine
