/*
 * Serialises a recipe into canonical text, with colours already looked up in the palette, and
 * hashes that text with 64-bit FNV-1a. The Append helpers each add one labelled part to a shared
 * string, and AppendShape strings them together into one line per shape. Sheets do not get a text
 * of their own: their hash chains part names and part hashes by passing each result on as the next
 * seed. Since the text is the hash input, even a changed space in a format string changes the
 * results.
 */
#include "engine/render/RecipeHash.h"

#include <fmt/format.h>

namespace engine {
namespace {

// Bump when the text layout changes so old cache entries stop matching.
constexpr std::string_view kFormatTag = "recipe/1";

void AppendColor(std::string& out, const ColorRef& ref, const Palette& palette) {
  // A slot and a literal colour with the same components produce the same text, so swapping one
  // for the other keeps the hash.
  const Color* color = ref.IsSlot() ? palette.Find(ref.slot) : &ref.color;
  if (color == nullptr) {
    out += fmt::format(" @{}?", ref.slot);
  } else {
    out += fmt::format(" rgba({},{},{},{})", color->r, color->g, color->b, color->a);
  }
}

void AppendVector(std::string& out, Vector2 v) {
  // fmt's default float format is the shortest text that reads back as the same value, so
  // different coordinates do not collapse into one text.
  out += fmt::format(" {},{}", v.x, v.y);
}

void AppendGeometry(std::string& out, const ShapeGeometry& geometry) {
  out += ShapeTypeName(geometry);
  if (const auto* path = std::get_if<VectorPath>(&geometry)) {
    out += " d=" + ToPathText(*path);
  } else if (const auto* ellipse = std::get_if<EllipseGeometry>(&geometry)) {
    // An ellipse with equal radii still differs from a circle: it writes two radii where the
    // circle writes one.
    AppendVector(out, ellipse->center);
    AppendVector(out, ellipse->radii);
  } else if (const auto* circle = std::get_if<CircleGeometry>(&geometry)) {
    AppendVector(out, circle->center);
    out += fmt::format(" {}", circle->radius);
  } else {
    const auto& rect = std::get<RectGeometry>(geometry);
    out += fmt::format(" {},{},{},{} r{}", rect.box.x, rect.box.y, rect.box.w, rect.box.h, rect.cornerRadius);
  }
}

void AppendFill(std::string& out, const ShapeFill& fill, const Palette& palette) {
  // None and Solid return early, so stops left in such a fill do not affect the hash; the gradient
  // kinds break to reach the stop loop.
  switch (fill.kind) {
    case FillKind::None:
      out += " fill=none";
      return;
    case FillKind::Solid:
      out += " fill=solid";
      AppendColor(out, fill.color, palette);
      return;
    case FillKind::Linear:
      out += " fill=linear";
      AppendVector(out, fill.from);
      AppendVector(out, fill.to);
      break;
    case FillKind::Radial:
      out += " fill=radial";
      AppendVector(out, fill.center);
      out += fmt::format(" {}", fill.radius);
      AppendVector(out, fill.focus);
      break;
  }
  for (const GradientStop& stop : fill.stops) {
    out += fmt::format(" [{}", stop.offset);
    AppendColor(out, stop.color, palette);
    out += fmt::format(" {}]", stop.opacity);
  }
}

void AppendShape(std::string& out, const RecipeShape& shape, const Palette& palette) {
  out += "shape ";
  AppendGeometry(out, shape.geometry);
  AppendFill(out, shape.fill, palette);
  if (shape.stroke) {
    const ShapeStroke& s = *shape.stroke;
    out += " stroke";
    AppendColor(out, s.color, palette);
    // Indexed by the enum values below, so both lists must follow the order of LineJoin and
    // LineCap, and a new enumerator needs an entry here.
    static constexpr std::string_view kJoins[] = {"round", "miter", "bevel"};
    static constexpr std::string_view kCaps[] = {"round", "butt", "square"};
    out += fmt::format(" width={} join={} cap={} miterLimit={}", s.width, kJoins[static_cast<int>(s.join)],
                       kCaps[static_cast<int>(s.cap)], s.miterLimit);
  } else {
    out += " stroke=none";
  }
  out += fmt::format(" opacity={}", shape.opacity);
  const ShapeTransform& t = shape.transform;
  // An identity transform writes nothing and so does not affect the hash.
  if (!t.IsIdentity()) {
    out += " transform";
    AppendVector(out, t.translate);
    out += fmt::format(" {}", t.rotateDegrees);
    AppendVector(out, t.scale);
    AppendVector(out, t.origin);
  }
  if (shape.shade) {
    const CelShade& shade = *shape.shade;
    out += fmt::format(" shade {} {} {}", shade.angleDegrees, shade.coverage, shade.darken);
    if (shade.color) AppendColor(out, *shade.color, palette);
  }
  out += '\n';
}

}  // namespace

std::uint64_t Fnv1a64(std::string_view bytes, std::uint64_t seed) {
  std::uint64_t hash = seed;
  for (char c : bytes) {
    // The cast keeps bytes above 127 from being sign-extended where char is signed, which would
    // flip the upper bits of the hash. The multiplication wraps modulo 2^64 by design of FNV.
    // Empty input returns the seed unchanged.
    hash ^= static_cast<std::uint8_t>(c);
    hash *= kFnv1aPrime;
  }
  return hash;
}

std::string CanonicalRecipeText(const SpriteRecipe& recipe, const Palette& palette) {
  std::string out(kFormatTag);
  out += fmt::format("\ncanvas {}x{} pivot {},{} ppu {}\n", recipe.canvas.width, recipe.canvas.height,
                     recipe.pivot.x, recipe.pivot.y, recipe.pixelsPerUnit);
  // Untrimmed recipes keep the text (and hash) they always had.
  if (recipe.trim != SpriteTrim::None) out += fmt::format("trim {}\n", static_cast<int>(recipe.trim));
  // Shapes are written in list order, so reordering them changes the hash.
  for (const RecipeShape& shape : recipe.shapes)
    AppendShape(out, shape, palette);
  return out;
}

std::uint64_t Hash(const SpriteRecipe& recipe, const Palette& palette) {
  return Fnv1a64(CanonicalRecipeText(recipe, palette));
}

std::uint64_t Hash(const SpriteSheetRecipe& sheet, const Palette& palette) {
  std::uint64_t hash = Fnv1a64("sheet/1");
  for (const SpriteSheetPart& part : sheet.parts) {
    hash = Fnv1a64(part.name, hash);
    // The part hash is padded to 16 hex digits between line breaks, so 255 becomes
    // 00000000000000ff and the name stays separated from it.
    hash = Fnv1a64(fmt::format("\n{:016x}\n", Hash(part.recipe, palette)), hash);
  }
  return hash;
}

}  // namespace engine
