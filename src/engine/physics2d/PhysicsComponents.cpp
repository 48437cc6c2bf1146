/*
 * Reads a collider's JSON fields, checks them and applies them to the component, and hands that
 * loader to the component registry under the name BoxCollider2D.
 */
#include "engine/physics2d/PhysicsComponents.h"

#include <cmath>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

namespace {
// Returns false with `out` untouched when the read yields nothing, so the caller's preset value
// stands. A wrong shape such as [1] or [1, "a"] throws instead.
bool ReadVector2(FieldReader& fields, const char* key, Vector2& out, const char* shape) {
  Json value;
  if (!fields.Read(key, value)) return false;
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
    throw fields.Error(key, std::string("expected ") + shape);
  }
  out = Vector2(value[0].get<float>(), value[1].get<float>());
  if (!std::isfinite(out.x) || !std::isfinite(out.y)) throw fields.Error(key, "numbers must be finite");
  return true;
}

void LoadBoxCollider2D(BoxCollider2D& c, FieldReader& fields) {
  Vector2 size = c.size();
  // Zero passes; [-1, 2] throws before the collider is changed.
  if (ReadVector2(fields, "size", size, "[width, height]") && (size.x < 0 || size.y < 0)) {
    throw fields.Error("size", "width and height must not be negative");
  }
  c.SetSize(size);
  Vector2 offset = c.offset();
  if (ReadVector2(fields, "offset", offset, "[x, y]")) c.SetOffset(offset);
  fields.Read("isTrigger", c.isTrigger);
  bool enabled = true;
  if (fields.Read("enabled", enabled)) c.SetEnabled(enabled);
}
}  // namespace

void RegisterPhysicsComponents() {
  ComponentRegistry::I().Register<BoxCollider2D>("BoxCollider2D", LoadBoxCollider2D);
}

}  // namespace engine
