/*
 * Turns the JSON value of a component field into a vector or a colour. Both readers return false
 * for an absent key and throw the FieldReader's error for a malformed value. `out` is written only
 * after the whole value has passed, so a default held there survives either outcome.
 */
#include "engine/render/FieldReaders.h"

#include "engine/render/Palette.h"
#include "engine/render/RecipeError.h"

namespace engine {

bool ReadVector2(FieldReader& f, const char* key, Vector2& out) {
  Json j;
  if (!f.Read(key, j)) return false;
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) {
    throw f.Error(key, "expected [x, y]");
  }
  out = {j[0].get<float>(), j[1].get<float>()};
  return true;
}

bool ReadColor(FieldReader& f, const char* key, Color& out) {
  Json j;
  if (!f.Read(key, j)) return false;
  if (j.is_string()) {
    const std::string text = j.get<std::string>();
    try {
      out = ParseHexColor(text);
    } catch (const RecipeError&) {
      // Rethrown because ParseHexColor was given no key path; this error names the field.
      throw f.Error(key, "'" + text + "' is not a colour (use \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)])");
    }
    return true;
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    // Alpha starts at 1, so a three-number colour is opaque.
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) throw f.Error(key, "colour channels must be numbers 0..1");
      c[i] = j[i].get<float>();
      if (c[i] < 0 || c[i] > 1) throw f.Error(key, "colour channels run from 0 to 1");
    }
    out = Color{c[0], c[1], c[2], c[3]};
    return true;
  }
  throw f.Error(key, "expected \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)]");
}

}  // namespace engine
