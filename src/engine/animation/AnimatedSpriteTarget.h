#pragma once
// What a clip's `sprite` and `color` tracks drive on a bone. The sprite renderer implements it;
// the animator finds it with GetComponent<AnimatedSpriteTarget>() on the bone's object.

#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class AnimatedSpriteTarget {
 public:
  virtual ~AnimatedSpriteTarget() = default;
  // Shows the sprite with this name (a name the sprite library knows).
  virtual void SetSpriteByName(std::string_view name) = 0;
  // Name of the sprite shown now, in a form SetSpriteByName accepts ("" = none). The animator
  // reads it once to restore the bone when a later clip stops animating its sprite.
  virtual std::string GetSpriteName() const = 0;
  // Tint, multiplied with the sprite's pixels.
  virtual void SetColor(const Color& color) = 0;
  virtual Color GetColor() const = 0;
};

}  // namespace engine
