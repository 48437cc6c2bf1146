#pragma once
// Readers for the value kinds component fields share: colours and vectors.

#include "engine/core/Math.h"
#include "engine/resources/FieldReader.h"

namespace engine {

// "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] with channels 0..1. False when the key is absent.
bool ReadColor(FieldReader& f, const char* key, Color& out);
// [x, y]. False when the key is absent.
bool ReadVector2(FieldReader& f, const char* key, Vector2& out);

}  // namespace engine
