#pragma once
// The life of one piece of a pooled effect, replayed every time the instance is spawned (each
// time its object becomes active): the particle systems on the object start over from empty, and
// the sprite on it grows from scaleFrom to scaleTo × its template scale over `duration`, fades in
// over `fadeIn` and out over the last `fadeOut` seconds, may flicker and spin. With `loop` the
// envelope repeats every `duration` (auras); with `pingPong` the size goes there and back in each
// run instead of jumping back. Before `delay` seconds the sprite is hidden.
//
//   {"type": "EffectPulse", "duration": 0.35, "delay": 0, "scaleFrom": 0.4, "scaleTo": 1.2,
//    "ease": "OutCubic", "fadeIn": 0.05, "fadeOut": 0.2, "loop": false, "pingPong": false, "flicker": 0.3,
//    "flickerRate": 12, "spin": 90}

#include <string_view>

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"

class EffectPulse : public engine::Behaviour {
 public:
  float duration = 0.5f;  // seconds of one run of the envelope
  float delay = 0;        // seconds hidden before it starts
  float scaleFrom = 1;    // × template scale at the start
  float scaleTo = 1;      // × template scale at the end
  engine::Ease ease = engine::Ease::OutCubic;
  float fadeIn = 0;   // seconds
  float fadeOut = 0;  // seconds, at the end of the run
  bool loop = false;
  bool pingPong = false;
  float flicker = 0;       // 0..1: how deep the alpha dips
  float flickerRate = 10;  // dips per second
  float spin = 0;          // degrees per second about the view axis

  // "Linear", "OutQuad", "OutCubic", "OutQuart", "OutBack", "InQuad", "InCubic", "InOutSine";
  // false for other names.
  static bool EaseFromName(std::string_view name, engine::Ease& out);

  // Seconds since the instance was spawned (kept only by a pulse that changes its object).
  float elapsed() const { return elapsed_; }
  // Scale factor and alpha factor of the envelope at `t` seconds after the spawn.
  float ScaleAt(float t) const;
  float AlphaAt(float t) const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Apply();
  bool Scales() const;
  bool Fades() const;
  // Seconds into the current run of the envelope at `t`; the envelope at `t` given that run.
  float RunAt(float t) const;
  float ScaleFor(float t, float run) const;
  float AlphaFor(float t, float run) const;
  engine::SpriteRenderer* Sprite();

  float elapsed_ = 0;
  std::vector<engine::ParticleSystem*> particles_;  // the object's own particle systems
  engine::Vector3 baseScale_{1, 1, 1};
  float baseAlpha_ = 1;
  float baseSpin_ = 0;
  engine::Ref<engine::SpriteRenderer> sprite_;  // looked up again only once it is gone
};
