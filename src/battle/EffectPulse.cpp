#include "battle/EffectPulse.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace {
constexpr float kTwoPi = 6.2831853f;

// Seconds into the current run at `t` seconds, wrapping when looping.
float RunTime(float t, float duration, bool loop) {
  if (duration <= 0) return 0;
  return loop ? std::fmod(t, duration) : std::min(t, duration);
}
}  // namespace

bool EffectPulse::EaseFromName(std::string_view name, engine::Ease& out) {
  static constexpr std::pair<std::string_view, engine::Ease> kNames[] = {
      {"Linear", engine::Ease::Linear},     {"OutQuad", engine::Ease::OutQuad},
      {"OutCubic", engine::Ease::OutCubic}, {"OutQuart", engine::Ease::OutQuart},
      {"OutBack", engine::Ease::OutBack},   {"InQuad", engine::Ease::InQuad},
      {"InCubic", engine::Ease::InCubic},   {"InOutSine", engine::Ease::InOutSine}};
  for (const auto& [n, e] : kNames) {
    if (n == name) {
      out = e;
      return true;
    }
  }
  return false;
}

float EffectPulse::RunAt(float t) const {
  return t < delay ? 0 : RunTime(t - delay, duration, loop);
}

float EffectPulse::ScaleAt(float t) const {
  return ScaleFor(t, RunAt(t));
}

float EffectPulse::AlphaAt(float t) const {
  return AlphaFor(t, RunAt(t));
}

float EffectPulse::ScaleFor(float t, float run) const {
  if (t < delay) return scaleFrom;
  float progress = duration > 0 ? run / duration : 1.0f;
  if (pingPong) progress = 1.0f - std::abs(2.0f * progress - 1.0f);
  return scaleFrom + (scaleTo - scaleFrom) * engine::Evaluate(ease, progress);
}

float EffectPulse::AlphaFor(float t, float run) const {
  if (t < delay) return 0;
  const float local = t - delay;
  if (!loop && duration > 0 && local >= duration && fadeOut > 0) return 0;
  float a = 1;
  if (fadeIn > 0) a *= std::min(run / fadeIn, 1.0f);
  if (fadeOut > 0) a *= std::clamp((duration - run) / fadeOut, 0.0f, 1.0f);
  // A fixed wave rather than random dips keeps the battle's random sequence untouched.
  if (flicker > 0) a *= 1.0f - flicker * (0.5f + 0.5f * std::sin(kTwoPi * flickerRate * local));
  return a;
}

void EffectPulse::Awake() {
  baseScale_ = transform()->localScale();
  baseSpin_ = transform()->localEulerZ();
  if (const auto* sprite = GetComponent<engine::SpriteRenderer>()) baseAlpha_ = sprite->color.a;
  gameObject()->GetComponents(particles_);  // found once: a pooled piece is spawned again and again
  // A pulse that only restarts its particles has nothing to do per frame (many skill pieces).
  if (!Scales() && !Fades() && spin == 0) SkipFrameCallbacks();
}

bool EffectPulse::Scales() const {
  return scaleFrom != 1 || scaleTo != 1;
}

bool EffectPulse::Fades() const {
  return fadeIn > 0 || fadeOut > 0 || flicker > 0 || delay > 0;
}

void EffectPulse::OnEnable() {
  elapsed_ = 0;
  for (engine::ParticleSystem* p : particles_) {
    // A reused instance must not bring back the particles of its last life.
    p->Clear();
    if (p->settings.playOnAwake) p->Play();
  }
  Apply();
}

void EffectPulse::Update() {
  elapsed_ += engine::Time::deltaTime();
  Apply();
}

engine::SpriteRenderer* EffectPulse::Sprite() {
  engine::SpriteRenderer* sprite = sprite_.Get();
  if (sprite == nullptr) {
    sprite = GetComponent<engine::SpriteRenderer>();
    sprite_ = sprite;
  }
  return sprite;
}

void EffectPulse::Apply() {
  engine::Transform* t = transform();
  const bool scales = Scales();
  const bool fades = Fades();
  // Found once for the scale and the fades (an fmod each otherwise); a flicker or a delay alone
  // goes by the time since the spawn and needs no run.
  const float run = scales || fadeIn > 0 || fadeOut > 0 ? RunAt(elapsed_) : 0;
  if (scales) {
    engine::Vector3 scale = baseScale_ * ScaleFor(elapsed_, run);
    // Whoever mirrored the object since (the forward dust) keeps it mirrored.
    if ((t->localScale().x < 0) != (scale.x < 0)) scale.x = -scale.x;
    t->SetLocalScale(scale);
  }
  if (spin != 0) t->SetLocalEulerZ(baseSpin_ + spin * elapsed_);
  if (fades) {
    if (auto* sprite = Sprite()) sprite->color.a = baseAlpha_ * AlphaFor(elapsed_, run);
  }
}
