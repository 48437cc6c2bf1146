/*
 * Steps an Animator through the listed states in a loop and turns its clip events into sparks,
 * sounds, freezes, camera jolts and a ki level. LoadDirector fills the public fields, Start drops
 * steps the animator lacks and applies the first form, and Update ages the timers and moves on
 * through Go, where every step begins. Impacts, charge releases and form changes share one flash
 * sprite and hand their jolts to DemoParallax. While an impact freeze runs the sequence waits, but
 * the flash and the charge carry on.
 */
#include "demo/DemoDirector.h"

#include <algorithm>
#include <cmath>

#include "demo/DemoParallax.h"
#include "engine/animation/AnimationEvents.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Palette.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"

namespace {

constexpr float kFlashSeconds = 0.16f;
constexpr float kShakeSeconds = 0.28f;

// The objects of a JSON array of {...} entries, each read by its own FieldReader that rejects unknown
// keys. `read` gets the element index and its reader.
template <typename Read>
void ReadEach(engine::FieldReader& f, const char* key, const engine::Json& array, Read&& read) {
  if (!array.is_array()) throw f.Error(key, "expected an array of objects");
  for (std::size_t i = 0; i < array.size(); ++i) {
    const std::string path = f.path() + "/" + key + "/" + std::to_string(i);
    // This element has no reader of its own yet, so the error is built by hand with the full path,
    // ending in "/hits/2" for the third hit.
    if (!array[i].is_object()) throw engine::ContentError(f.context().file, path, "expected an object");
    engine::FieldReader item(array[i], path, f.context());
    read(i, item);
    item.Finish();
  }
}

// A missing key is fine and gives null, which PlayClip takes as "keep the source's own clip"; a
// path that is given but does not load stops the load with an error.
const engine::AudioClip* ReadClip(engine::FieldReader& f, const char* key) {
  std::string path;
  if (!f.Read(key, path)) return nullptr;
  const engine::AudioClip* clip = engine::Resources::Load<engine::AudioClip>(path);
  if (clip == nullptr) throw f.Error(key, "audio clip '" + path + "' not loaded");
  return clip;
}

// The range is checked only when the key is present, so an absent key keeps the field's default.
void ReadPositive(engine::FieldReader& f, const char* key, float& out, bool allowZero) {
  if (f.Read(key, out) && (out < 0 || (!allowZero && out == 0))) {
    throw f.Error(key, allowZero ? "must not be negative" : "must be positive");
  }
}

void LoadDirector(DemoDirector& d, engine::FieldReader& f) {
  engine::Json array;
  if (f.Read("sequence", array)) {
    d.sequence.resize(array.size());
    ReadEach(f, "sequence", array, [&](std::size_t i, engine::FieldReader& item) {
      item.Require("state", d.sequence[i].state);
      ReadPositive(item, "seconds", d.sequence[i].seconds, true);
    });
  }
  f.Read("comboState", d.comboState);
  if (f.Read("hits", array)) {
    // Sized up front: the deferred references write into these elements.
    d.hits.resize(array.size());
    ReadEach(f, "hits", array, [&](std::size_t i, engine::FieldReader& item) {
      if (!item.Has("point")) throw item.Error("point", "missing required field");
      item.ReadRef("point", d.hits[i].point);
      ReadPositive(item, "strength", d.hits[i].strength, false);
      d.hits[i].sound = ReadClip(item, "sound");
    });
  }
  if (f.Read("forms", array)) {
    d.forms.resize(array.size());
    ReadEach(f, "forms", array, [&](std::size_t i, engine::FieldReader& item) {
      DemoDirector::Form& form = d.forms[i];
      item.Require("sheet", form.sheet);
      std::string palettePath;
      item.Require("palette", palettePath);
      const engine::Palette* palette = engine::Resources::Load<engine::Palette>(palettePath);
      if (palette == nullptr) throw item.Error("palette", "palette '" + palettePath + "' not loaded");
      const engine::Color* ki = palette->Find("ki");
      if (ki == nullptr) throw item.Error("palette", "palette '" + palettePath + "' has no \"ki\" colour");
      form.ki = *ki;
      engine::Json show;
      if (item.Read("show", show)) {
        if (!show.is_array()) throw item.Error("show", "expected an array of object paths");
        // Sized before the loop for the same reason as the hits: ReadRef is handed the address of
        // each element, and a later resize could move them.
        form.show.resize(show.size());
        for (std::size_t k = 0; k < show.size(); ++k) {
          if (!show[k].is_string()) throw item.Error("show/" + std::to_string(k), "expected an object path");
          // ReadRef reads by key, so each path goes through a one-entry reader keyed by its index.
          const std::string index = std::to_string(k);
          const engine::Json entry{{index, show[k]}};
          engine::FieldReader one(entry, item.path() + "/show", item.context());
          one.ReadRef(index.c_str(), form.show[k]);
        }
      }
    });
  }
  f.ReadRef("sparks", d.sparks);
  f.Read("sparkCount", d.sparkCount);
  f.ReadRef("flash", d.flash);
  f.ReadRef("aura", d.aura);
  f.ReadRef("auraCore", d.auraCore);
  f.ReadRef("burst", d.burst);
  f.Read("burstCount", d.burstCount);
  f.ReadRef("hitAudio", d.hitAudio);
  f.ReadRef("swingAudio", d.swingAudio);
  f.ReadRef("chargeAudio", d.chargeAudio);
  f.ReadRef("powerAudio", d.powerAudio);
  d.swingSound = ReadClip(f, "swingSound");
  d.releaseSound = ReadClip(f, "releaseSound");
  d.formSound = ReadClip(f, "formSound");
  ReadPositive(f, "hitStop", d.hitStop, true);
  ReadPositive(f, "shake", d.shake, true);
  ReadPositive(f, "kiChargeRate", d.kiChargeRate, true);
  ReadPositive(f, "kiPerHit", d.kiPerHit, true);
}

// A null clip plays whatever the source already holds. A clip passed in stays on the source
// afterwards, so it is also what a later null call plays.
void PlayClip(engine::AudioSource* source, const engine::AudioClip* clip) {
  if (source == nullptr) return;
  if (clip != nullptr) source->clip = clip;
  if (source->clip != nullptr) source->Play();
}

// Keeps the alpha of `c`, so a tint leaves the particles' fade alone.
engine::Color WithRgb(engine::Color c, const engine::Color& rgb) {
  c.r = rgb.r;
  c.g = rgb.g;
  c.b = rgb.b;
  return c;
}

}  // namespace

void DemoDirector::Start() {
  engine::Animator* animator = gameObject()->GetComponent<engine::Animator>();
  animator_ = animator;
  if (animator == nullptr) {
    engine::Log::Error("DemoDirector '{}': needs an Animator on the same object", gameObject()->name());
  } else {
    // Steps naming no state would end at once and spin the sequence.
    std::erase_if(sequence, [&](const Step& s) {
      if (animator->HasState(s.state)) return false;
      engine::Log::Error("DemoDirector '{}': the animator has no state '{}'", gameObject()->name(), s.state);
      return true;
    });
  }
  if (engine::SpriteRenderer* f = flash.Get()) {
    // Only x is kept, and later scales are written to x and y alike, so the flash is drawn uniform
    // whatever its prefab's y scale.
    flashBase_ = f->transform()->localScale().x;
    f->SetEnabled(false);
  }
  ApplyForm();
  if (!sequence.empty()) Go(0);
}

// Needs a valid index into a sequence that is not empty. A charge cut off by the step change ends
// through StopCharge, without the burst and sound of a release.
void DemoDirector::Go(std::size_t step) {
  if (charging_) StopCharge();
  step_ = step;
  stepTime_ = 0;
  const Step& s = sequence[step];
  // Entering the combo step, also for a repeat, makes its first impact number 1 again.
  if (s.state == comboState) comboHits_ = 0;
  if (engine::Animator* a = animator_.Get()) {
    // An impact may have left the speed at 0; without this reset a step started during a freeze
    // would stand still until the old freeze ran out.
    a->speed = 1;
    hitStopLeft_ = 0;
    a->Play(engine::Animator::StringToHash(s.state), 0.0f);
  }
}

// A step with a time of its own ignores the clip's length; otherwise the clip decides, and a
// missing animator counts as finished.
bool DemoDirector::StepDone() const {
  const Step& s = sequence[step_];
  if (s.seconds > 0) return stepTime_ >= s.seconds;
  const engine::Animator* a = animator_.Get();
  return a == nullptr || a->normalizedTime() >= 1.0f;
}

void DemoDirector::Update() {
  const float dt = engine::Time::deltaTime();
  engine::Animator* animator = animator_.Get();

  if (hitStopLeft_ > 0) {
    hitStopLeft_ -= dt;
    if (hitStopLeft_ <= 0 && animator != nullptr) animator->speed = 1;
  }
  // At the default rate of 0.45 an empty level fills in about 2.2 seconds.
  if (charging_) ki_ = std::min(1.0f, ki_ + kiChargeRate * dt);

  if (engine::SpriteRenderer* f = flash.Get(); f != nullptr && flashTime_ >= 0) {
    flashTime_ += dt;
    // Over the flash's life the scale factor grows from 0.6 to 1.5 while the alpha falls slowly,
    // then fast: halfway, at 0.08 s, the factor is 1.05 and the alpha 0.75.
    const float t = flashTime_ / kFlashSeconds;
    if (t >= 1) {
      flashTime_ = -1;
      f->SetEnabled(false);
    } else {
      const float size = flashBase_ * flashSize_ * (0.6f + 0.9f * t);
      f->transform()->SetLocalScale(engine::Vector3(size, size, 1));
      f->color.a = 1.0f - t * t;
    }
  }

  // Returning before stepTime_ grows makes a timed step last longer by the freeze, in line with
  // the halted clip.
  if (sequence.empty() || hitStopLeft_ > 0) return;
  stepTime_ += dt;
  if (!StepDone()) return;
  // Checked before moving on, so a requested repeat restarts this step and the rest of the
  // sequence follows after it.
  if (replayCombo_ && sequence[step_].state == comboState) {
    replayCombo_ = false;
    Go(step_);
    return;
  }
  Go((step_ + 1) % sequence.size());
}

void DemoDirector::PlayCombo() {
  engine::Animator* a = animator_.Get();
  if (a != nullptr && a->IsPlaying(comboState)) {
    // A flag rather than a count: several presses during one combo give a single repeat.
    replayCombo_ = true;
    return;
  }
  for (std::size_t i = 0; i < sequence.size(); ++i) {
    if (sequence[i].state == comboState) {
      Go(i);
      return;
    }
  }
  engine::Log::Warning("DemoDirector '{}': no '{}' step in the sequence", gameObject()->name(), comboState);
}

// A bad index is logged once per director and then dropped: it spends no ki and does not count as
// a hit. For a good one, strength 0.6 with the default fields gives 10 sparks (9.6 rounded), a
// freeze of 0.036 s, a jolt of 3.6 and 0.08 less ki.
void DemoDirector::OnImpact(int index) {
  if (index < 0 || index >= static_cast<int>(hits.size())) {
    if (!warnedHit_) {
      engine::Log::Warning("DemoDirector '{}': OnImpact {} but only {} hits are listed", gameObject()->name(),
                           index, hits.size());
      warnedHit_ = true;
    }
    return;
  }
  const Hit& hit = hits[static_cast<std::size_t>(index)];
  const engine::Transform* point = hit.point.Get();
  // Without a resolved point the effects appear at the puppet's root.
  const engine::Vector3 where = point != nullptr ? point->position() : transform()->position();
  if (engine::ParticleSystem* s = sparks.Get()) {
    s->transform()->SetPosition(where);
    // At least one spark, since a weak hit could round down to none.
    s->Emit(std::max(1, static_cast<int>(std::lround(static_cast<float>(sparkCount) * hit.strength))));
  }
  Flash(where, hit.strength);
  PlayClip(hitAudio.Get(), hit.sound);
  if (engine::Animator* a = animator_.Get(); a != nullptr && hitStop > 0) {
    a->speed = 0;
    hitStopLeft_ = hitStop * hit.strength;
  }
  // Strength is squared here, so light hits shake far less than heavy ones: 0.5 gives a quarter of
  // the full jolt, not half.
  Shake(shake * hit.strength * hit.strength);
  ki_ = std::max(0.0f, ki_ - kiPerHit);
  // Raised last, so listeners that ask for ki() see the level after this hit's cost.
  impacted.Invoke(++comboHits_);
}

void DemoDirector::OnSwing() {
  PlayClip(swingAudio.Get(), swingSound);
}

void DemoDirector::BeginCharge() {
  charging_ = true;
  if (engine::ParticleSystem* p = aura.Get()) p->Play();
  if (engine::ParticleSystem* p = auraCore.Get()) p->Play();
  // Null keeps the source's own clip, the charge loop.
  PlayClip(chargeAudio.Get(), nullptr);
}

void DemoDirector::StopCharge() {
  charging_ = false;
  if (engine::ParticleSystem* p = aura.Get()) p->Stop();
  if (engine::ParticleSystem* p = auraCore.Get()) p->Stop();
  if (engine::AudioSource* s = chargeAudio.Get()) s->Stop();
}

void DemoDirector::EndCharge() {
  // The charge may already have been ended by a step change; a late event must then not set off
  // the release effects.
  if (!charging_) return;
  StopCharge();
  if (engine::ParticleSystem* b = burst.Get()) {
    b->Emit(burstCount);
    Flash(b->transform()->position(), 2.2f);
  }
  PlayClip(powerAudio.Get(), releaseSound);
  Shake(shake * 0.6f);
}

// Wraps from the last form to the first. With fewer than two forms there is nothing to change to,
// so no burst or sound plays either.
void DemoDirector::NextForm() {
  if (forms.size() < 2) return;
  form_ = (form_ + 1) % static_cast<int>(forms.size());
  ApplyForm();
  if (engine::ParticleSystem* b = burst.Get()) {
    b->Emit(burstCount);
    Flash(b->transform()->position(), 3.0f);
  }
  PlayClip(powerAudio.Get(), formSound);
  Shake(shake);
}

engine::Color DemoDirector::kiColor() const {
  if (forms.empty()) return engine::Color{1, 0.6f, 0.2f, 1};
  return forms[static_cast<std::size_t>(form_)].ki;
}

// Start and NextForm both come here. Sprites are matched against the sheets of all forms, not just
// the previous one, so the prefab may be built with any listed sheet and still start in form 0.
void DemoDirector::ApplyForm() {
  if (forms.empty()) return;
  const Form& current = forms[static_cast<std::size_t>(form_)];
  std::vector<engine::SpriteRenderer*> renderers;
  gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(renderers, true);
  for (engine::SpriteRenderer* r : renderers) {
    // A renderer without a sprite is known by its pending name, so it can still be matched to a
    // sheet.
    const std::string name = r->sprite != nullptr ? r->sprite->name : r->pendingSpriteName;
    for (const Form& other : forms) {
      // The slash keeps a sheet from matching another whose name merely starts the same:
      // "Fighters/ember/" does not fit "Fighters/ember2/HEAD".
      const std::string prefix = other.sheet + "/";
      if (!name.starts_with(prefix)) continue;
      const std::string swapped = current.sheet + "/" + name.substr(prefix.size());
      r->SetSpriteByName(swapped);
      // If the new sprite did not resolve, its name is kept here so that the next form change can
      // still find the part; otherwise the name is cleared.
      r->pendingSpriteName = r->sprite == nullptr ? swapped : std::string();
      break;
    }
  }
  // Hide first, then show: an object listed by both the current form and another one must end up
  // active.
  for (const Form& other : forms) {
    if (&other == &current) continue;
    for (const auto& object : other.show) {
      if (engine::GameObject* go = object.Get()) go->SetActive(false);
    }
  }
  for (const auto& object : current.show) {
    if (engine::GameObject* go = object.Get()) go->SetActive(true);
  }
  const engine::Color ki = current.ki;
  if (engine::ParticleSystem* p = aura.Get()) {
    p->settings.startColor = WithRgb(p->settings.startColor, ki);
    p->settings.endColor = WithRgb(p->settings.endColor, ki);
  }
  for (engine::ParticleSystem* p : {auraCore.Get(), burst.Get()}) {
    if (p != nullptr) p->settings.endColor = WithRgb(p->settings.endColor, ki);
  }
}

// A new flash takes over the single sprite, cutting short one still showing. The random turn keeps
// repeated flashes from looking alike.
void DemoDirector::Flash(const engine::Vector3& where, float size) {
  engine::SpriteRenderer* f = flash.Get();
  if (f == nullptr) return;
  f->transform()->SetPosition(where);
  f->transform()->SetLocalEulerZ(engine::Random::Range(0.0f, 90.0f));
  f->SetEnabled(true);
  f->color.a = 1;
  flashSize_ = size;
  flashTime_ = 0;
  // Matches what Update computes at time zero, so the sprite does not appear at the size the last
  // flash ended with.
  const float start = 0.6f * flashBase_ * size;
  f->transform()->SetLocalScale(engine::Vector3(start, start, 1));
}

void DemoDirector::Shake(float strength) {
  if (strength <= 0) return;
  // The rig is looked up on each call; without one in the scene the jolt is skipped.
  if (DemoParallax* rig = engine::FindObjectOfType<DemoParallax>()) rig->Shake(strength, kShakeSeconds);
}

// The strings are the names that prefabs and clips use, so renaming one here means changing that
// content too.
void RegisterDemoDirector() {
  engine::ComponentRegistry::I().Register<DemoDirector>("DemoDirector", LoadDirector);
  engine::AnimationEvents::Register<DemoDirector>("OnImpact", &DemoDirector::OnImpact);
  engine::AnimationEvents::Register<DemoDirector>("OnSwing", &DemoDirector::OnSwing);
  engine::AnimationEvents::Register<DemoDirector>("BeginCharge", &DemoDirector::BeginCharge);
  engine::AnimationEvents::Register<DemoDirector>("EndCharge", &DemoDirector::EndCharge);
}
