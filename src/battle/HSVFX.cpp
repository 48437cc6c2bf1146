/*
 * Turns a colour into hue, saturation and value, changes those three, and turns it back into red,
 * green and blue. Apply writes the results over the renderers' own colours, so a second call would
 * shift colours that are already shifted.
 */
#include "battle/HSVFX.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

// Pure red (1, 0, 0) with hue 120 and brightness 0.5 gets h = 120 and v = 0.5, lands in case 2 and
// comes back as (0, 0.5, 0).
engine::Color HSVFX::Shift(const engine::Color& color, float hue, float saturation, float brightness) {
  const float maxC = std::max({color.r, color.g, color.b});
  const float minC = std::min({color.r, color.g, color.b});
  const float delta = maxC - minC;
  float h = 0;
  if (delta > 0) {
    if (maxC == color.r) {
      // Negative when blue exceeds green: (1, 0, 0.5) gives -30, which becomes 330 below.
      h = 60.0f * std::fmod((color.g - color.b) / delta, 6.0f);
    } else if (maxC == color.g) {
      h = 60.0f * ((color.b - color.r) / delta + 2.0f);
    } else {
      h = 60.0f * ((color.r - color.g) / delta + 4.0f);
    }
  }
  float s = maxC > 0 ? delta / maxC : 0;
  float v = maxC;

  h = std::fmod(h + hue, 360.0f);
  if (h < 0) h += 360.0f;
  s = std::clamp(s * saturation, 0.0f, 1.0f);
  v = std::clamp(v * brightness, 0.0f, 1.0f);

  const float c = v * s;
  const float x = c * (1.0f - std::abs(std::fmod(h / 60.0f, 2.0f) - 1.0f));
  // Added to every channel at the end; a grey has c = 0, so all three channels equal v.
  const float m = v - c;
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(h / 60.0f) % 6) {
    case 0:
      r = c, g = x;
      break;
    case 1:
      r = x, g = c;
      break;
    case 2:
      g = c, b = x;
      break;
    case 3:
      g = x, b = c;
      break;
    case 4:
      r = x, b = c;
      break;
    default:
      r = c, b = x;
      break;
  }
  return {r + m, g + m, b + m, color.a};
}

void HSVFX::Apply() {
  std::vector<engine::SpriteRenderer*> sprites;
  gameObject()->GetComponents(sprites);
  for (engine::SpriteRenderer* sprite : sprites)
    sprite->color = Shift(sprite->color, hue, saturation, brightness);
  std::vector<engine::ParticleSystem*> particles;
  gameObject()->GetComponents(particles);
  for (engine::ParticleSystem* p : particles) {
    p->settings.startColor = Shift(p->settings.startColor, hue, saturation, brightness);
    p->settings.endColor = Shift(p->settings.endColor, hue, saturation, brightness);
  }
}
