/*
 * Connects the effect components named in prefab data to the code that reads their fields.
 * RegisterEffectComponents gives a type a short lambda, the LoadPulse function or, for Rotate, no
 * loader. Vectors, materials and eases are converted by helpers that throw through the FieldReader
 * on a bad value, so a typing error shows up at load and not as a wrong-looking effect.
 */
#include "battle/EffectComponents.h"

#include <string>

#include "battle/AutoDestroyFX.h"
#include "battle/AutoMoveFX.h"
#include "battle/EffectPulse.h"
#include "battle/HSVFX.h"
#include "battle/Rotate.h"
#include "engine/render/FieldReaders.h"
#include "engine/resources/ComponentRegistry.h"
#include "fighters/kit/GhostEffect.h"

namespace {

// [x, y] or [x, y, z].
void ReadVector3(engine::FieldReader& f, const char* key, engine::Vector3& out) {
  // Taken as raw JSON because the length may vary; an absent key returns early and leaves `out` at
  // its default.
  engine::Json j;
  if (!f.Read(key, j)) return;
  if (!j.is_array() || j.size() < 2 || j.size() > 3) throw f.Error(key, "expected [x, y] or [x, y, z]");
  // The elements are checked before the first is converted, so a bad entry gives this message and
  // leaves `out` unchanged.
  for (const engine::Json& v : j) {
    if (!v.is_number()) throw f.Error(key, "expected [x, y] or [x, y, z]");
  }
  // A missing z becomes 0 and does not keep the default's z: [3, 4] gives (3, 4, 0).
  out = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.0f};
}

// Names must match exactly, in lower case; an absent key keeps the material already in `out`.
void ReadMaterial(engine::FieldReader& f, engine::SpriteMaterial& out) {
  std::string material;
  if (!f.Read("material", material)) return;
  if (material == "normal") {
    out = engine::SpriteMaterial::Normal;
  } else if (material == "additive") {
    out = engine::SpriteMaterial::Additive;
  } else if (material == "silhouette") {
    out = engine::SpriteMaterial::Silhouette;
  } else {
    throw f.Error("material", "unknown material '" + material + "' (normal, additive, silhouette)");
  }
}

void LoadPulse(EffectPulse& c, engine::FieldReader& f) {
  f.Read("duration", c.duration);
  f.Read("delay", c.delay);
  f.Read("scaleFrom", c.scaleFrom);
  f.Read("scaleTo", c.scaleTo);
  std::string ease;
  // The name is looked up only when the key was present, so a missing ease keeps the default and
  // an unknown one throws.
  if (f.Read("ease", ease) && !EffectPulse::EaseFromName(ease, c.ease)) {
    throw f.Error("ease", "unknown ease '" + ease +
                              "' (Linear, OutQuad, OutCubic, OutQuart, OutBack, InQuad, InCubic, InOutSine)");
  }
  f.Read("fadeIn", c.fadeIn);
  f.Read("fadeOut", c.fadeOut);
  f.Read("loop", c.loop);
  f.Read("pingPong", c.pingPong);
  f.Read("flicker", c.flicker);
  f.Read("flickerRate", c.flickerRate);
  f.Read("spin", c.spin);
  // Zero is allowed: EffectPulse then takes the progress as complete as soon as the delay is over.
  if (c.duration < 0) throw f.Error("duration", "must not be negative");
}

}  // namespace

void RegisterEffectComponents() {
  engine::ComponentRegistry& r = engine::ComponentRegistry::I();
  // The string is the type name that prefab data refers to, so changing it would break prefabs
  // that use it.
  r.Register<AutoDestroyFX>("AutoDestroyFX",
                            [](AutoDestroyFX& c, engine::FieldReader& f) { f.Read("lifeTime", c.lifeTime); });
  r.Register<AutoMoveFX>("AutoMoveFX", [](AutoMoveFX& c, engine::FieldReader& f) {
    ReadVector3(f, "moveDirection", c.moveDirection);
    f.Read("speed", c.speed);
  });
  r.Register<Rotate>("Rotate");
  r.Register<HSVFX>("HSVFX", [](HSVFX& c, engine::FieldReader& f) {
    f.Read("hue", c.hue);
    f.Read("saturation", c.saturation);
    f.Read("brightness", c.brightness);
  });
  r.Register<EffectPulse>("EffectPulse", LoadPulse);
  r.Register<AfterImagePart>("AfterImagePart", [](AfterImagePart& c, engine::FieldReader& f) {
    engine::ReadColor(f, "color", c.color);
    ReadMaterial(f, c.material);
    std::string layer;
    // An absent key skips the setter and leaves the part's layer alone.
    if (f.Read("sortingLayer", layer)) c.SetSortingLayerName(layer);
    f.Read("sortingOrder", c.sortingOrder);
  });
}
