#pragma once
// The demo's camera rig: pans the camera slowly left and right over a layered stage and moves each
// backdrop layer so it keeps up with the camera by its own share (a far layer barely moves across the
// screen, the ground and everything standing on it move with the world). Layers may also drift
// sideways on their own and wrap around (clouds), and bob up and down (floating rocks). Shake adds a
// short decaying jolt on top of the pan (heavy hits).
//
// Prefab fields:
//   {"type": "DemoParallax", "camera": "Camera", "panDistance": 80, "panPeriod": 24,
//    "layers": [{"target": "Sky", "factor": 0}, {"target": "Far", "factor": 0.15},
//               {"target": "Cloud", "factor": 0.1, "drift": -12, "wrap": 1700},
//               {"target": "Rock", "factor": 0.5, "bobHeight": 6, "bobPeriod": 5}]}
// "camera" and "target" are paths inside the prefab; without "camera" the rig drives Camera::main().
// factor: 1 = fixed in the world (ground), 0 = fixed on the screen (sky).

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class DemoParallax : public engine::Behaviour {
 public:
  struct Layer {
    engine::Ref<engine::Transform> target;
    float factor = 1;     // how much of the world's motion across the screen the layer shows
    float drift = 0;      // own sideways speed, world units per second
    float wrap = 0;       // a drifting layer stays within ±wrap/2 of its start (0 = no wrap)
    float bobHeight = 0;  // world units up and down
    float bobPeriod = 4;  // seconds per bob
    engine::Vector3 home{0, 0, 0};
  };

  engine::Ref<engine::Transform> camera;  // null: Camera::main() at Start
  float panDistance = 80;                 // world units to each side of the start
  float panPeriod = 24;                   // seconds for a full left-right-left swing
  std::vector<Layer> layers;

  // Camera x offset from its start this frame, before shake (world units).
  float pan() const { return pan_; }
  // Jolts the camera by up to `strength` world units, fading out over `seconds`.
  void Shake(float strength, float seconds);

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Vector3 cameraHome_{0, 0, 0};
  float time_ = 0;
  float pan_ = 0;
  float shakeStrength_ = 0;
  float shakeTime_ = 0;
  float shakeLength_ = 0;
};

// Registers "DemoParallax" for prefabs.
void RegisterDemoParallax();
