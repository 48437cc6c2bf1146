/*
 * Sways a camera sideways on a sine and moves the stage layers against it to suggest depth, with
 * jolts on top. Start records the resting positions, and Update writes each position afresh from
 * them plus the offsets of the moment, so nothing adds up from frame to frame. Shake only stores a
 * jolt's strength and length; Update plays it out and clears it.
 */
#include "demo/DemoParallax.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/resources/ComponentRegistry.h"

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// Maps x into [-width/2, width/2).
float Wrap(float x, float width) {
  // A width of zero turns wrapping off.
  if (width <= 0) return x;
  // std::fmod keeps the sign of its input, hence the correction below. With width 100, 60 becomes
  // -40, and -60 gives a remainder of -10, is lifted to 90 and ends at 40.
  const float shifted = std::fmod(x + 0.5f * width, width);
  return (shifted < 0 ? shifted + width : shifted) - 0.5f * width;
}

void LoadParallax(DemoParallax& p, engine::FieldReader& f) {
  f.ReadRef("camera", p.camera);
  f.Read("panDistance", p.panDistance);
  // Update divides by the period, so zero must be refused here.
  if (f.Read("panPeriod", p.panPeriod) && p.panPeriod <= 0) throw f.Error("panPeriod", "must be positive");
  engine::Json layers;
  if (!f.Read("layers", layers)) return;
  if (!layers.is_array()) throw f.Error("layers", "expected an array of {target, factor, ...}");
  // Sized once up front: the deferred references write into these elements.
  p.layers.resize(layers.size());
  for (std::size_t i = 0; i < layers.size(); ++i) {
    const std::string path = f.path() + "/layers/" + std::to_string(i);
    if (!layers[i].is_object()) throw engine::ContentError(f.context().file, path, "expected an object");
    engine::FieldReader layer(layers[i], path, f.context());
    DemoParallax::Layer& l = p.layers[i];
    if (!layer.Has("target")) throw layer.Error("target", "missing required field");
    layer.ReadRef("target", l.target);
    layer.Read("factor", l.factor);
    layer.Read("drift", l.drift);
    if (layer.Read("wrap", l.wrap) && l.wrap < 0) throw layer.Error("wrap", "must not be negative");
    layer.Read("bobHeight", l.bobHeight);
    if (layer.Read("bobPeriod", l.bobPeriod) && l.bobPeriod <= 0) {
      throw layer.Error("bobPeriod", "must be positive");
    }
    layer.Finish();
  }
}

}  // namespace

void DemoParallax::Start() {
  // A camera set in the prefab wins; the main camera is only the fallback.
  if (camera.IsNull()) {
    if (engine::Camera* main = engine::Camera::main()) camera = main->transform();
  }
  if (camera.IsNull()) engine::Log::Warning("DemoParallax '{}': no camera to pan", gameObject()->name());
  if (engine::Transform* cam = camera.Get()) cameraHome_ = cam->localPosition();
  for (Layer& layer : layers) {
    if (engine::Transform* t = layer.target.Get()) layer.home = t->localPosition();
  }
}

void DemoParallax::Shake(float strength, float seconds) {
  if (seconds <= 0 || strength <= 0) return;
  // A new jolt never weakens one still running.
  const float left = shakeLength_ > 0 ? shakeStrength_ * (1.0f - shakeTime_ / shakeLength_) : 0.0f;
  // Halfway through a jolt of 10 the remaining strength counts as 5, so a new one of 4 is ignored
  // and one of 5 or more restarts the shake.
  if (strength < left) return;
  shakeStrength_ = strength;
  shakeLength_ = seconds;
  shakeTime_ = 0;
}

void DemoParallax::Update() {
  time_ += engine::Time::deltaTime();
  pan_ = panDistance * std::sin(kTau * time_ / panPeriod);

  engine::Vector3 shake{0, 0, 0};
  if (shakeLength_ > 0) {
    shakeTime_ += engine::Time::deltaTime();
    const float left = 1.0f - shakeTime_ / shakeLength_;
    if (left <= 0) {
      // Zero length marks that no jolt is running, which also keeps Shake from dividing by it.
      shakeLength_ = 0;
    } else {
      // A new random offset every frame, within a radius that shrinks with the square of the time
      // left: a jolt of 10 reaches at most 2.5 at half time.
      const engine::Vector2 jolt = engine::Random::insideUnitCircle() * (shakeStrength_ * left * left);
      shake = engine::Vector3(jolt.x, jolt.y, 0);
    }
  }
  if (engine::Transform* cam = camera.Get()) {
    cam->SetLocalPosition(cameraHome_ + engine::Vector3(pan_, 0, 0) + shake);
  }

  for (const Layer& layer : layers) {
    engine::Transform* t = layer.target.Get();
    if (t == nullptr) continue;
    // Only the drift is wrapped; the pan share is added afterwards so that it cannot trigger a
    // jump. With a pan of 40 and factor 0.25 the layer moves 30 along and slips 10 across the
    // screen; factor 1 stays put in the world and factor 0 stays fixed to the view.
    engine::Vector3 p = layer.home;
    // A layer keeps up with the camera by (1 - factor), so it crosses the screen at `factor`.
    p.x = Wrap(layer.home.x + layer.drift * time_, layer.wrap) + pan_ * (1.0f - layer.factor);
    if (layer.bobHeight != 0) p.y += layer.bobHeight * std::sin(kTau * time_ / layer.bobPeriod);
    t->SetLocalPosition(p);
  }
}

void RegisterDemoParallax() {
  engine::ComponentRegistry::I().Register<DemoParallax>("DemoParallax", LoadParallax);
}
