/*
 * Readers for values that need more checking than a plain field. Each fetches its value through
 * Require, checks its shape and reports a fault under the key. The output is assigned only after
 * the checks pass, so a failed read leaves it unchanged.
 */
#include "fighters/ContentRead.h"

#include "engine/render/Palette.h"
#include "engine/render/RecipeError.h"

namespace content_read {

// Returns a reference into the reader's JSON, not a copy, so it must not outlive that document.
const engine::Json& Require(engine::FieldReader& in, const char* key) {
  in.Ignore(key);
  auto it = in.raw().find(key);
  if (it == in.raw().end()) throw in.Error(key, "missing required field");
  return *it;
}

void ReadVector3(engine::FieldReader& in, const char* key, engine::Vector3& out) {
  const engine::Json& value = Require(in, key);
  if (!value.is_array() || value.size() < 2 || value.size() > 3) {
    throw in.Error(key, "expected [x, y] or [x, y, z]");
  }
  // A missing z stays 0: [3, 4] becomes (3, 4, 0).
  float parts[3] = {0, 0, 0};
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (!value[i].is_number()) throw in.Error(key, "expected numbers");
    parts[i] = value[i].get<float>();
  }
  out = engine::Vector3(parts[0], parts[1], parts[2]);
}

void ReadColor(engine::FieldReader& in, const char* key, engine::Color& out) {
  const engine::Json& value = Require(in, key);
  if (value.is_string()) {
    try {
      out = engine::ParseHexColor(value.get<std::string>());
    } catch (const engine::RecipeError& e) {
      // Rethrown as a reader error so that the message carries the key.
      throw in.Error(key, e.Problem());
    }
    return;
  }
  if (!value.is_array() || value.size() < 3 || value.size() > 4) {
    throw in.Error(key, "expected \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)]");
  }
  // Alpha starts at 1, so [0.2, 0.4, 0.6] is opaque.
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (!value[i].is_number()) throw in.Error(key, "expected numbers");
    const float c = value[i].get<float>();
    if (c < 0.0f || c > 1.0f) throw in.Error(key, "colour channels run from 0 to 1");
    channels[i] = c;
  }
  out = engine::Color(channels[0], channels[1], channels[2], channels[3]);
}

}  // namespace content_read
