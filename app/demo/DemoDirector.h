#pragma once
// Runs the demo puppet's show: plays the Animator states of `sequence` in turn, and answers the clip
// events — impact sparks, flash, hit sound, hit-stop and camera shake on OnImpact; a whoosh on
// OnSwing; the ki aura, the charge loop and a rising ki level between BeginCharge and EndCharge.
// The buttons of the demo HUD ask it for a combo now or for the next form (palette and form parts).
//
// Sits on the puppet's root, next to its Animator (clip events reach the components of the
// Animator's object). Prefab fields (paths are inside the puppet prefab):
//   {"type": "DemoDirector",
//    "sequence": [{"state": "Idle", "seconds": 2}, {"state": "Combo"}],  // no seconds: clip length
//    "comboState": "Combo",
//    "hits": [{"point": "BODY/.../HAND_R", "strength": 0.6, "sound": "Audio/hit_light"}],
//    "forms": [{"sheet": "Fighters/ember", "palette": "Art/Palettes/ember", "show": ["BODY/.../HAIR"]}],
//    "sparks": "FX/SPARKS", "sparkCount": 16, "flash": "FX/FLASH", "aura": "FX/AURA",
//    "auraCore": "FX/AURA_CORE", "burst": "FX/BURST", "burstCount": 40,
//    "hitAudio": "SFX/HIT", "swingAudio": "SFX/SWING", "chargeAudio": "SFX/CHARGE",
//    "powerAudio": "SFX/POWER", "swingSound": "Audio/swing", "releaseSound": "Audio/power_up",
//    "formSound": "Audio/transform", "hitStop": 0.06, "shake": 10, "kiChargeRate": 0.45,
//    "kiPerHit": 0.08}
// OnImpact's int picks the entry of "hits" (where the spark bursts, how hard, which sound).
// A form's "show" objects are active only in that form; changing form swaps every puppet sprite of
// one form's sheet to the same part of the new sheet and tints the aura with the palette's "ki".

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
class Animator;
}

class DemoDirector : public engine::Behaviour {
 public:
  struct Step {
    std::string state;
    float seconds = 0;  // 0: until the state's clip has played once
  };
  struct Hit {
    engine::Ref<engine::Transform> point;      // where the sparks burst
    float strength = 1;                        // scales sparks, flash, hit-stop and shake
    const engine::AudioClip* sound = nullptr;  // owned by the resource cache
  };
  struct Form {
    std::string sheet;  // sprite sheet of the form's parts ("Fighters/ember")
    engine::Color ki{1, 0.6f, 0.2f, 1};
    std::vector<engine::Ref<engine::GameObject>> show;
  };

  std::vector<Step> sequence;
  std::string comboState = "Combo";
  std::vector<Hit> hits;
  std::vector<Form> forms;
  engine::Ref<engine::ParticleSystem> sparks;
  int sparkCount = 16;                           // at strength 1
  engine::Ref<engine::SpriteRenderer> flash;     // its prefab scale is the size at strength 1
  engine::Ref<engine::ParticleSystem> aura;      // recoloured to the ki colour
  engine::Ref<engine::ParticleSystem> auraCore;  // white-hot start kept, fades to the ki colour
  engine::Ref<engine::ParticleSystem> burst;     // on release and on a form change
  int burstCount = 40;
  engine::Ref<engine::AudioSource> hitAudio;
  engine::Ref<engine::AudioSource> swingAudio;
  engine::Ref<engine::AudioSource> chargeAudio;  // plays its own (looping) clip while charging
  engine::Ref<engine::AudioSource> powerAudio;
  const engine::AudioClip* swingSound = nullptr;
  const engine::AudioClip* releaseSound = nullptr;
  const engine::AudioClip* formSound = nullptr;
  float hitStop = 0.06f;       // seconds the puppet freezes on a strength-1 impact
  float shake = 10;            // camera jolt of a strength-1 impact, world units
  float kiChargeRate = 0.45f;  // ki gained per second of charging (ki runs 0..1)
  float kiPerHit = 0.08f;      // ki a landed hit spends

  // Raised on every impact with the hit's number in the running combo (1, 2, ...).
  engine::Event<int> impacted;

  // Clip events.
  void OnImpact(int hit);
  void OnSwing();
  void BeginCharge();
  void EndCharge();

  // Starts the combo now (again once it ends, when it is playing already).
  void PlayCombo();
  // Switches to the next form: sprites, form parts, aura colour, with a burst and a sound.
  void NextForm();

  float ki() const { return ki_; }
  bool charging() const { return charging_; }
  int form() const { return form_; }
  engine::Color kiColor() const;

 protected:
  void Start() override;
  void Update() override;

 private:
  void Go(std::size_t step);
  bool StepDone() const;
  void StopCharge();
  void ApplyForm();
  void Flash(const engine::Vector3& where, float size);
  void Shake(float strength);

  engine::Ref<engine::Animator> animator_;
  std::size_t step_ = 0;
  float stepTime_ = 0;
  bool replayCombo_ = false;
  int comboHits_ = 0;
  float hitStopLeft_ = 0;
  float flashTime_ = -1;  // < 0: no flash showing
  float flashSize_ = 1;
  float flashBase_ = 1;  // the flash's scale in the prefab, at strength 1
  float ki_ = 0;
  bool charging_ = false;
  int form_ = 0;
  bool warnedHit_ = false;
};

// Registers "DemoDirector" for prefabs and its clip events.
void RegisterDemoDirector();
