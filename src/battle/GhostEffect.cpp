#include "battle/GhostEffect.h"

void GhostEffect::RunGhostFx(const engine::Color& _color) {
  isActive = true;
  color = _color;
  alpha = _color.a;
}
