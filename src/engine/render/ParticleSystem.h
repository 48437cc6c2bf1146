#pragma once
// Simple 2D particles: bursts and a steady rate, random lifetime, speed and direction within a
// cone, gravity and drag, size and colour from start to end over each particle's life. Drawn as
// sprite quads (or flat squares without a sprite), additive by default. No allocation per frame:
// particles live in a buffer sized by maxParticles.

#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

struct FloatRange {
  float min = 0, max = 0;
};

struct ParticleBurst {
  float time = 0;  // seconds after Play
  int count = 10;
};

struct ParticleSettings {
  float duration = 1.0f;  // one cycle of emission, seconds
  bool loop = false;
  bool playOnAwake = true;
  FloatRange lifetime{0.4f, 0.8f};
  FloatRange speed{60, 140};    // world units per second
  FloatRange startSize{6, 12};  // world units
  float endSizeFactor = 0.2f;   // size at death = start size × this
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};
  float directionDegrees = 90;  // centre of the emission cone (0 = +x, 90 = up)
  float spreadDegrees = 360;    // full width of the cone
  float shapeRadius = 0;        // particles start within this circle
  Vector2 gravity{0, 0};        // world units per second²
  float drag = 0;               // fraction of velocity lost per second
  float rate = 0;               // particles per second while emitting
  std::vector<ParticleBurst> bursts;
  int maxParticles = 64;
  bool additive = true;
  bool worldSpace = true;  // particles stay where they were born when the emitter moves
  std::string sprite;      // SpriteLibrary name; empty = flat squares
};

class ParticleSystem : public Renderer {
 public:
  ParticleSettings settings;

  void Play();
  // Stops emitting; live particles finish their lives unless `clear`.
  void Stop(bool clear = false);
  void Clear();
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  // True while emitting or while particles are alive.
  bool IsAlive() const { return playing_ || alive_ > 0; }
  int particleCount() const { return alive_; }

  void Draw(RenderContext& context) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  struct Particle {
    Vector2 position;
    Vector2 velocity;
    float age;
    float lifetime;
    float size;
  };
  void EnsureBuffer();
  void Spawn();

  std::vector<Particle> particles_;
  int alive_ = 0;
  bool playing_ = false;
  float elapsed_ = 0;
  float rateCarry_ = 0;
  std::size_t nextBurst_ = 0;
  const Sprite* sprite_ = nullptr;
  bool spriteLooked_ = false;
};

}  // namespace engine
