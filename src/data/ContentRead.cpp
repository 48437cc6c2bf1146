/*
 * Fetches required fields through a field reader and turns absent or badly shaped values into
 * errors that name the key.
 */
#include "data/ContentRead.h"

#include "engine/render/FieldReaders.h"

namespace content_read {

const engine::Json& Require(engine::FieldReader& in, const char* key) {
  // Done by hand since the value is taken from the raw JSON; otherwise Finish() would reject the
  // key as unknown.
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
  float parts[3] = {0, 0, 0};
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (!value[i].is_number()) throw in.Error(key, "expected numbers");
    parts[i] = value[i].get<float>();
  }
  // Assigned only after every part has passed, so an error leaves `out` untouched; [3, 4] gives
  // (3, 4, 0).
  out = engine::Vector3(parts[0], parts[1], parts[2]);
}

void ReadColor(engine::FieldReader& in, const char* key, engine::Color& out) {
  if (!engine::ReadColor(in, key, out)) throw in.Error(key, "missing required field");
}

}  // namespace content_read
