#pragma once
// A colour shift for effect templates, so one piece of art serves in several colours. Our
// renderer has no shaders, so the shift is applied once, when the component is created, to the
// tint of the sprite and to the start and end colours of the particle systems on the same object:
// the tint's hue turns by `hue` degrees, its saturation and brightness (HSV value) are multiplied
// by `saturation` and `brightness`; alpha is kept. A white tint has no hue to turn: give the
// template a tint with some colour first.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class HSVFX : public engine::Behaviour {
 public:
  HSVFX() { SkipFrameCallbacks(); }

  float hue = 0;         // degrees added to the hue
  float saturation = 1;  // saturation multiplier
  float brightness = 1;  // value multiplier (results above 1 are clamped)

  // `color` shifted as described above.
  static engine::Color Shift(const engine::Color& color, float hue, float saturation, float brightness);
  // Shifts the colours of this object's renderers (done once in Awake).
  void Apply();

 protected:
  void Awake() override { Apply(); }
};
