/*
 * Fills cameras, sprite renderers and particle systems from serialised fields.
 * RegisterRenderComponents ties each type name to its loader, and a loader receives the component
 * together with a FieldReader over its data. Values with several accepted forms, such as ranges
 * and the culling mask, are first read as raw Json and then told apart by type, with f.Error
 * naming the key when none fits.
 */
#include "engine/render/RenderComponents.h"

#include "engine/physics2d/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/FieldReaders.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {
namespace {

// A single number sets both ends, so 2 becomes {2, 2}. An absent key leaves `out` untouched.
void ReadRange(FieldReader& f, const char* key, FloatRange& out) {
  Json j;
  if (!f.Read(key, j)) return;
  if (j.is_number()) {
    out = {j.get<float>(), j.get<float>()};
    return;
  }
  // The size is tested before the elements are indexed.
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) {
    throw f.Error(key, "expected a number or [min, max]");
  }
  out = {j[0].get<float>(), j[1].get<float>()};
}

void ReadSorting(Renderer& r, FieldReader& f) {
  std::string layer;
  if (f.Read("sortingLayer", layer)) r.SetSortingLayerName(layer);
  f.Read("sortingOrder", r.sortingOrder);
}

void LoadCamera(Camera& c, FieldReader& f) {
  f.Read("orthographic", c.orthographic);
  f.Read("orthographicSize", c.orthographicSize);
  f.Read("fieldOfView", c.fieldOfView);
  f.Read("nearClipPlane", c.nearClipPlane);
  f.Read("farClipPlane", c.farClipPlane);
  f.Read("depth", c.depth);
  ReadColor(f, "backgroundColor", c.backgroundColor);
  Json mask;
  if (f.Read("cullingMask", mask)) {
    // A number is taken as the raw bits; negative or fractional ones fall through to the error
    // below.
    if (mask.is_number_unsigned()) {
      c.cullingMask = mask.get<std::uint32_t>();
    } else if (mask.is_array()) {
      // Names are collected from zero, replacing the previous mask, so an empty list culls every
      // layer.
      c.cullingMask = 0;
      for (const Json& name : mask) {
        // Anything but a string becomes -1 and shares the unknown-layer error. That test must
        // precede the shift, which is undefined for a negative count; layer 3 sets bit value 8.
        const int layer = name.is_string() ? LayerMask::NameToLayer(name.get<std::string>()) : -1;
        if (layer < 0) throw f.Error("cullingMask", "unknown layer " + name.dump());
        c.cullingMask |= 1u << layer;
      }
    } else {
      throw f.Error("cullingMask", "expected a list of layer names or a bit mask");
    }
  }
}

void LoadSpriteRenderer(SpriteRenderer& r, FieldReader& f) {
  std::string sprite;
  if (f.Read("sprite", sprite)) {
    r.SetSpriteByName(sprite);
    if (r.sprite == nullptr) r.pendingSpriteName = sprite;  // baked later than the prefab loads
  }
  ReadColor(f, "color", r.color);
  f.Read("flipX", r.flipX);
  f.Read("flipY", r.flipY);
  ReadVector2(f, "textureTiling", r.textureTiling);
  ReadVector2(f, "textureOffset", r.textureOffset);
  ReadSorting(r, f);
  std::string material;
  // Names are matched exactly, case included. Without the key the material keeps its current
  // value.
  if (f.Read("material", material)) {
    if (material == "normal") {
      r.material = SpriteMaterial::Normal;
    } else if (material == "additive") {
      r.material = SpriteMaterial::Additive;
    } else if (material == "silhouette") {
      r.material = SpriteMaterial::Silhouette;
    } else {
      throw f.Error("material", "unknown material '" + material + "' (normal, additive, silhouette)");
    }
  }
}

void LoadParticles(ParticleSystem& p, FieldReader& f) {
  ParticleSettings& s = p.settings;
  ReadSorting(p, f);
  f.Read("duration", s.duration);
  f.Read("loop", s.loop);
  f.Read("playOnAwake", s.playOnAwake);
  ReadRange(f, "lifetime", s.lifetime);
  ReadRange(f, "speed", s.speed);
  ReadRange(f, "startSize", s.startSize);
  f.Read("endSizeFactor", s.endSizeFactor);
  ReadColor(f, "startColor", s.startColor);
  ReadColor(f, "endColor", s.endColor);
  f.Read("direction", s.directionDegrees);
  f.Read("spread", s.spreadDegrees);
  f.Read("shapeRadius", s.shapeRadius);
  ReadVector2(f, "gravity", s.gravity);
  f.Read("drag", s.drag);
  f.Read("rate", s.rate);
  Json bursts;
  if (f.Read("bursts", bursts)) {
    if (!bursts.is_array()) throw f.Error("bursts", "expected [{\"time\", \"count\"}]");
    for (const Json& b : bursts) {
      if (!b.is_object()) throw f.Error("bursts", "expected [{\"time\", \"count\"}]");
      // Bursts are appended to those already in the settings. A missing time means 0 and a missing
      // count 10, so an empty object is a burst of 10 at the start.
      s.bursts.push_back({b.value("time", 0.0f), b.value("count", 10)});
    }
  }
  f.Read("maxParticles", s.maxParticles);
  f.Read("additive", s.additive);
  f.Read("worldSpace", s.worldSpace);
  f.Read("sprite", s.sprite);
}

}  // namespace

// The names given here are the ones content must use. Registration has to come before the loading
// of data that refers to them.
void RegisterRenderComponents() {
  ComponentRegistry& r = ComponentRegistry::I();
  r.Register<Camera>("Camera", LoadCamera);
  r.Register<SpriteRenderer>("SpriteRenderer", LoadSpriteRenderer);
  r.Register<ParticleSystem>("ParticleSystem", LoadParticles);
}

}  // namespace engine
