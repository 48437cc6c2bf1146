/*
 * Emits, moves and draws particles held in a fixed pool. The live ones fill the first alive_ slots
 * in no lasting order: Spawn appends, Update copies the last one over a dead one, and Clear just
 * sets the count to zero. Update runs emission first, then ages and moves everything alive,
 * including particles spawned in the same call. Play restarts the emission clock but leaves live
 * particles alone.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {
namespace {
// A range whose max is not above its min yields min without drawing a random number, so {5, 5} is
// a constant.
float Pick(const FloatRange& r) {
  return r.max > r.min ? Random::Looks().Range(r.min, r.max) : r.min;
}
Color Mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

void ParticleSystem::Awake() {
  EnsureBuffer();
  if (settings.playOnAwake) Play();
}

void ParticleSystem::EnsureBuffer() {
  const auto want = static_cast<std::size_t>(std::max(settings.maxParticles, 0));
  if (particles_.size() != want) {
    particles_.resize(want);
    // Shrinking the buffer drops the particles beyond its new end; without this, alive_ would
    // index past it. Going from 64 to 16 with 40 alive leaves 16.
    alive_ = std::min(alive_, static_cast<int>(want));
  }
}

void ParticleSystem::Play() {
  EnsureBuffer();
  playing_ = true;
  elapsed_ = 0;
  rateCarry_ = 0;
  nextBurst_ = 0;
  // Update walks the bursts with a single index and stops at the first one not yet due, so they
  // must be in time order. This reorders the public settings.
  std::sort(settings.bursts.begin(), settings.bursts.end(),
            [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() {
  alive_ = 0;
}

void ParticleSystem::Emit(int count) {
  EnsureBuffer();
  for (int i = 0; i < count; ++i)
    Spawn();
}

void ParticleSystem::Spawn() {
  // When the buffer is full the new particle is dropped; no live one is replaced.
  if (alive_ >= static_cast<int>(particles_.size())) return;
  Particle& p = particles_[static_cast<std::size_t>(alive_++)];
  // Subtracting 0.5 centres the cone on the direction: with direction 90 and spread 60, a random
  // value of 0 gives 60 degrees and 1 gives 120.
  const float angle =
      (settings.directionDegrees + (Random::Looks().value() - 0.5f) * settings.spreadDegrees) * kDegToRad;
  const float speed = Pick(settings.speed);
  Vector2 offset =
      settings.shapeRadius > 0 ? Random::Looks().insideUnitCircle() * settings.shapeRadius : Vector2(0);
  // In world space the stored position is absolute; otherwise it is relative to the emitter, and
  // Draw adds the emitter's position. The two must agree on worldSpace.
  Vector2 origin = settings.worldSpace ? Vector2(transform()->position()) : Vector2(0);
  p.position = origin + offset;
  p.velocity = Vector2(std::cos(angle), std::sin(angle)) * speed;
  p.age = 0;
  // The floor keeps Draw from dividing by zero in age / lifetime.
  p.lifetime = std::max(Pick(settings.lifetime), 1e-3f);
  p.size = Pick(settings.startSize);
}

void ParticleSystem::Update() {
  const float dt = Time::deltaTime();
  if (playing_) {
    const float before = elapsed_;
    elapsed_ += dt;
    while (nextBurst_ < settings.bursts.size() && settings.bursts[nextBurst_].time <= elapsed_) {
      if (settings.bursts[nextBurst_].time >= before || before == 0) Emit(settings.bursts[nextBurst_].count);
      ++nextBurst_;
    }
    if (settings.rate > 0) {
      // Only whole particles are emitted and the fraction carries over. A rate of 30 with steps of
      // 0.02 s adds 0.6 each time: none at first, then one at 1.2 with 0.2 kept.
      rateCarry_ += settings.rate * dt;
      int n = static_cast<int>(rateCarry_);
      rateCarry_ -= static_cast<float>(n);
      Emit(n);
    }
    if (elapsed_ >= settings.duration) {
      if (settings.loop) {
        elapsed_ -= settings.duration;
        nextBurst_ = 0;
      } else {
        playing_ = false;
      }
    }
  }
  // Drag 2 over 0.1 s keeps 0.8 of the velocity. The clamp makes a long step stop the particle
  // instead of reversing it.
  const float keep = settings.drag > 0 ? std::max(0.0f, 1.0f - settings.drag * dt) : 1.0f;
  // Taken out of the loop: the particle writes could alias the settings as far as the compiler
  // knows, so it would load and multiply them again for every particle.
  const Vector2 fall = settings.gravity * dt;
  Particle* const buffer = particles_.data();
  for (int i = 0; i < alive_;) {
    Particle& p = buffer[i];
    p.age += dt;
    // `i` does not advance after the copy, so the particle moved into this slot is still updated
    // in this pass.
    if (p.age >= p.lifetime) {
      p = buffer[--alive_];  // swap-remove keeps the buffer dense
      continue;
    }
    p.velocity = (p.velocity + fall) * keep;
    p.position += p.velocity * dt;
    ++i;
  }
}

void ParticleSystem::Draw(RenderContext& ctx) {
  if (alive_ == 0) return;
  // The name is looked up once, on the first draw with live particles, and the result is kept even
  // when it is null.
  if (!spriteLooked_) {
    sprite_ = settings.sprite.empty() ? nullptr : SpriteLibrary::I().Find(settings.sprite);
    spriteLooked_ = true;
  }
  const Vector2 origin = settings.worldSpace ? Vector2(0) : Vector2(transform()->position());
  const float z = transform()->position().z;
  const BlendMode blend = settings.additive ? BlendMode::Additive : BlendMode::Normal;
  const TextureId texture = sprite_ != nullptr ? sprite_->texture : kNoTexture;
  const Rect uv = sprite_ != nullptr ? sprite_->uv : Rect{0, 0, 1, 1};
  ctx.device.SetDebugTag(gameObject()->name());
  for (int i = 0; i < alive_; ++i) {
    const Particle& p = particles_[static_cast<std::size_t>(i)];
    const float t = p.age / p.lifetime;
    // Size runs linearly to size * endSizeFactor. A size of 10 with factor 0.2 at t = 0.5 gives
    // half = 3, a square 6 wide.
    const float half = 0.5f * p.size * (1.0f + (settings.endSizeFactor - 1.0f) * t);
    const Vector2 c = origin + p.position;
    std::array<Vector2, 4> quad = {
        ctx.ToScreen({c.x - half, c.y + half, z}), ctx.ToScreen({c.x + half, c.y + half, z}),
        ctx.ToScreen({c.x + half, c.y - half, z}), ctx.ToScreen({c.x - half, c.y - half, z})};
    ctx.device.DrawQuad(texture, quad, uv, Mix(settings.startColor, settings.endColor, t), blend);
  }
}

}  // namespace engine
