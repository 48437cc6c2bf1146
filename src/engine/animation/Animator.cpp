/*
 * Plays the current state's clip on the bones below the Animator's object. Play calls and
 * controller changes set the state and raise playSerial_; Bind then ties the clip to its bones,
 * ApplyPose writes the values and FireEvents calls the receivers. SetActive and receivers can run
 * code that starts another state or destroys the Animator, so the serial and a Ref to itself are
 * checked after such calls before going on. While busy_ is set, a nested start just leaves
 * poseDirty_ for Refresh to pick up.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Float key times and summed frame times drift apart by far less than this.
constexpr double kEventSlack = 1e-4;
// Keys use the same slack, so a key and an event at the same time take effect on the same frame.
constexpr float kKeySlack = static_cast<float>(kEventSlack);
// Play calls made by the callbacks of a Play; more than this is a ping-pong between states.
constexpr int kMaxChainedPlays = 16;

Quaternion RotationZ(float degrees) {
  return glm::normalize(glm::angleAxis(degrees * kDegToRad, Vector3(0, 0, 1)));
}

Color ToColor(const Vector4& v) {
  return {v.x, v.y, v.z, v.w};
}
Vector4 ToVector(const Color& c) {
  return {c.r, c.g, c.b, c.a};
}

bool IsSpriteProperty(AnimatedProperty p) {
  return p == AnimatedProperty::Sprite || p == AnimatedProperty::Color;
}

}  // namespace

void Animator::SetRuntimeAnimatorController(const AnimatorController* controller) {
  // Setting the same controller again changes nothing, so the running state is not restarted.
  if (controller == controller_) return;
  controller_ = controller;
  if (controller_ != nullptr) PrepareBindings(*controller_);
  if (controller_ == nullptr || controller_->defaultState() == nullptr) {
    state_ = nullptr;
    // Counts as a change of state, so a pose or event pass under way stops instead of carrying on
    // with the old clip.
    ++playSerial_;
    return;
  }
  StartState(controller_->defaultState(), 0);
}

void Animator::Play(int stateHash) {
  PlayResolved(stateHash, {}, nullptr);
}
void Animator::Play(std::string_view stateName) {
  PlayResolved(StringToHash(stateName), stateName, nullptr);
}
void Animator::Play(int stateHash, float normalizedTime) {
  PlayResolved(stateHash, {}, &normalizedTime);
}

// Without a time, playing the state already in force does nothing; with one, the state restarts
// even if it is the current one. An unknown hash leaves the current state running and is warned
// about once per Animator.
void Animator::PlayResolved(int stateHash, std::string_view nameForWarning, const float* normalizedTime) {
  if (controller_ == nullptr) return;
  const AnimatorState* state = controller_->FindState(stateHash);
  if (state == nullptr) {
    if (std::find(warnedHashes_.begin(), warnedHashes_.end(), stateHash) == warnedHashes_.end()) {
      warnedHashes_.push_back(stateHash);
      const std::string objectName = gameObject() != nullptr ? gameObject()->name() : std::string();
      if (nameForWarning.empty()) {
        Log::Warning("Animator on '{}': no state with hash {}", objectName, stateHash);
      } else {
        Log::Warning("Animator on '{}': no state named '{}'", objectName, nameForWarning);
      }
    }
    return;
  }
  if (normalizedTime == nullptr) {
    if (state == state_) return;
    StartState(state, 0);
  } else {
    // Turns a fraction of the clip into seconds: 0.5 of a 0.8 second clip starts at 0.4. Negative
    // values start at 0.
    StartState(state, static_cast<double>(std::max(0.0f, *normalizedTime)) * state->clip->length());
  }
}

void Animator::StartState(const AnimatorState* state, double startTime) {
  state_ = state;
  time_ = startTime;
  // Tells the next Update to include events that lie exactly at the start time.
  startPending_ = true;
  poseDirty_ = true;
  ++playSerial_;
  // Poses at once, so the new state shows without waiting for Update. Before Awake, or inside a
  // running pass, the dirty flag is left for Awake or the outer pass to handle.
  if (awoken() && !busy_) Refresh();
}

// time_ is not wrapped, so the result passes 1: 0.75 seconds into a 0.5 second clip gives 1.5.
float Animator::normalizedTime() const {
  return state_ != nullptr ? static_cast<float>(time_ / state_->clip->length()) : 0.0f;
}

bool Animator::HasState(int stateHash) const {
  return controller_ != nullptr && controller_->FindState(stateHash) != nullptr;
}

void Animator::Awake() {
  if (state_ != nullptr) Refresh();
}

// Poses the current state without moving time or firing events, and repeats while callbacks start
// further states. If the Animator is destroyed on the way, it returns without touching a member,
// busy_ included.
void Animator::Refresh() {
  const Ref<Animator> self(this);
  busy_ = true;
  for (int chained = 0; poseDirty_; ++chained) {
    if (chained == kMaxChainedPlays) {
      Log::Warning("Animator on '{}': states keep restarting each other; stopped at '{}'",
                   gameObject()->name(), state_ != nullptr ? state_->name : std::string());
      poseDirty_ = false;
      break;
    }
    poseDirty_ = false;
    if (state_ == nullptr) break;
    const unsigned serial = playSerial_;
    if (!Bind(self, serial)) {
      if (self.Get() == nullptr) return;
      // The Animator is alive but its state changed. The loop runs again if the change asked for a
      // pose, and ends if the controller was just cleared.
      continue;
    }
    if (!ApplyPose(self, serial) && self.Get() == nullptr) return;
  }
  busy_ = false;
}

void Animator::Update() {
  if (state_ == nullptr) return;
  const double rate = static_cast<double>(std::max(0.0f, speed)) * state_->speed;
  const double dt = static_cast<double>(Time::deltaTime()) * rate;
  // A state that has just started still gets its pose and start events at speed 0; otherwise there
  // is nothing to do while time stands still.
  if (dt <= 0 && !startPending_) return;

  const Ref<Animator> self(this);
  const unsigned serial = playSerial_;
  busy_ = true;
  // This pass poses the current state itself, so a flag that is set afterwards must come from a
  // callback.
  poseDirty_ = false;
  if (Bind(self, serial)) {
    const double from = time_;
    const bool inclusive = startPending_;
    time_ += std::max(0.0, dt);
    // Cleared before any pose callback can run, so that a state started by one keeps its own
    // pending flag. The pose goes before the events, so receivers see the bones as they are at the
    // new time.
    startPending_ = false;
    if (ApplyPose(self, serial)) FireEvents(self, serial, from, inclusive, time_);
  }
  if (self.Get() == nullptr) return;
  busy_ = false;
  // A state started by a callback is posed in this same frame; its start events wait for the next
  // Update.
  if (poseDirty_) Refresh();
}

double Animator::LocalTime() const {
  const double length = state_->clip->length();
  if (!state_->loop) return std::min(time_, length);
  // Within the slack before a wrap the next loop has begun (its start events fired already).
  return std::max(0.0, std::fmod(time_ + kEventSlack, length) - kEventSlack);
}

// The destroyed case is tested first, because the serial can be read only from a live object.
// Restarting the same state raises the serial too and so counts as an interruption.
bool Animator::Interrupted(const Ref<Animator>& self, unsigned serial) {
  const Animator* a = self.Get();
  return a == nullptr || a->playSerial_ != serial;
}

// --- binding

void Animator::PrepareBindings(const AnimatorController& controller) {
  // Every clip's storage is made now, so a clip's first play in a fight does not go to the heap;
  // the bones are still looked up when the clip first plays.
  std::size_t tracks = defaults_.size();
  std::size_t widest = lastKey_.capacity();
  for (const AnimatorState& state : controller.states()) {
    if (state.clip == nullptr) continue;
    // An upper bound for the reserve below: clips shared by states, and bones shared by clips, are
    // counted more than once.
    tracks += state.clip->tracks().size();
    widest = std::max(widest, state.clip->tracks().size());
    if (FindBinding(state.clip) >= 0) continue;
    bindings_.push_back(ClipBinding{state.clip, {}, {}});
    Prepare(bindings_.back());
  }
  defaults_.reserve(tracks);
  lastKey_.reserve(widest);
}

int Animator::FindBinding(const AnimationClip* clip) const {
  for (std::size_t i = 0; i < bindings_.size(); ++i) {
    if (bindings_[i].clip == clip) return static_cast<int>(i);
  }
  return -1;
}

// Does nothing the second time, so Resolve can call it freely. A default index of -1 means that no
// original value has been recorded for the track yet.
void Animator::Prepare(ClipBinding& binding) {
  const AnimationClip& clip = *binding.clip;
  if (!binding.bones.empty() || clip.paths().empty()) return;
  binding.bones.resize(clip.paths().size());
  binding.defaults.assign(clip.tracks().size(), -1);
  for (const AnimationTrack& track : clip.tracks()) {
    if (IsSpriteProperty(track.property))
      binding.bones[static_cast<std::size_t>(track.pathIndex)].needsSprite = true;
  }
}

// Looks up bones that are missing or gone, and keeps the rest. It runs when a clip becomes the
// bound one, so a child added later is found the next time the clip is switched to. A missing
// child is warned about once per clip binding.
void Animator::Resolve(ClipBinding& binding) {
  const AnimationClip& clip = *binding.clip;
  Prepare(binding);
  for (std::size_t i = 0; i < binding.bones.size(); ++i) {
    Bone& bone = binding.bones[i];
    if (bone.transform.Get() == nullptr) {
      const std::string& path = clip.paths()[i];
      Transform* t = path.empty() ? transform() : transform()->Find(path);
      bone.transform = Ref<Transform>(t);
      if (t == nullptr && !bone.warned) {
        bone.warned = true;
        Log::Warning("Animator on '{}': clip '{}' animates '{}', which is not a child of it",
                     gameObject()->name(), clip.name(), path);
      }
    }
    if (bone.needsSprite && bone.spriteOwner.Get() == nullptr && bone.transform.Get() != nullptr) {
      bone.sprite = bone.transform->gameObject()->GetComponent<AnimatedSpriteTarget>();
      // The sprite pointer alone cannot tell when its object is gone, so the same object is also
      // held as a Component reference, and that is tested before each use of the pointer.
      bone.spriteOwner = Ref<Component>(dynamic_cast<Component*>(bone.sprite));
    }
  }
  for (std::size_t j = 0; j < clip.tracks().size(); ++j) {
    int& index = binding.defaults[j];
    const AnimationTrack& track = clip.tracks()[j];
    Bone& bone = binding.bones[static_cast<std::size_t>(track.pathIndex)];
    Transform* t = bone.transform.Get();
    if (t == nullptr) continue;
    // If the bone was replaced by a new object at the same path, the old entry no longer fits and
    // a new one is recorded.
    if (index >= 0 && defaults_[static_cast<std::size_t>(index)].transform.Get() == t) continue;
    index = DefaultFor(t, track, bone);
  }
}

// Records a property's value before the Animator first changes it. Entries are shared by all
// clips: a later clip on the same bone finds the existing entry, so an animated value is not
// mistaken for the original. Entries are not removed, which keeps the stored indices valid.
int Animator::DefaultFor(Transform* t, const AnimationTrack& track, Bone& bone) {
  for (std::size_t k = 0; k < defaults_.size(); ++k) {
    if (defaults_[k].property == track.property && defaults_[k].transform.Get() == t)
      return static_cast<int>(k);
  }
  DefaultValue entry;
  entry.transform = Ref<Transform>(t);
  entry.property = track.property;
  switch (track.property) {
    case AnimatedProperty::Position:
      entry.value = Vector4(t->localPosition(), 0);
      break;
    case AnimatedProperty::Rotation:
      entry.value =
          Vector4(t->localRotation().x, t->localRotation().y, t->localRotation().z, t->localRotation().w);
      break;
    case AnimatedProperty::Scale:
      entry.value = Vector4(t->localScale(), 0);
      break;
    case AnimatedProperty::Active:
      entry.value.x = t->gameObject()->activeSelf() ? 1.0f : 0.0f;
      break;
    case AnimatedProperty::Color:
      if (bone.spriteOwner.Get() != nullptr) entry.value = ToVector(bone.sprite->GetColor());
      break;
    case AnimatedProperty::Sprite:
      if (bone.spriteOwner.Get() != nullptr) entry.sprite = bone.sprite->GetSpriteName();
      break;
  }
  defaults_.push_back(std::move(entry));
  return static_cast<int>(defaults_.size()) - 1;
}

// Writes back the full recorded value, z included. The sprite target is looked up again because an
// entry holds just the transform.
void Animator::Restore(DefaultValue& entry) {
  Transform* t = entry.transform.Get();
  if (t == nullptr) return;
  const Vector4& v = entry.value;
  switch (entry.property) {
    case AnimatedProperty::Position:
      t->SetLocalPosition({v.x, v.y, v.z});
      break;
    case AnimatedProperty::Rotation:
      // The value is stored as x, y, z, w, while the quaternion constructor takes w first.
      t->SetLocalRotation(Quaternion(v.w, v.x, v.y, v.z));
      break;
    case AnimatedProperty::Scale:
      t->SetLocalScale({v.x, v.y, v.z});
      break;
    case AnimatedProperty::Active:
      t->gameObject()->SetActive(v.x > 0.5f);
      break;
    case AnimatedProperty::Color:
      if (auto* s = t->gameObject()->GetComponent<AnimatedSpriteTarget>()) s->SetColor(ToColor(v));
      break;
    case AnimatedProperty::Sprite:
      if (auto* s = t->gameObject()->GetComponent<AnimatedSpriteTarget>()) s->SetSpriteByName(entry.sprite);
      break;
  }
}

// Makes the state's clip the bound one and returns false if a callback interrupted it. States that
// share a clip skip the work, so moving between them restores nothing.
bool Animator::Bind(const Ref<Animator>& self, unsigned serial) {
  const AnimationClip* clip = state_->clip;
  if (current_ >= 0 && bindings_[static_cast<std::size_t>(current_)].clip == clip) return true;

  int index = FindBinding(clip);
  if (index < 0) {
    bindings_.push_back(ClipBinding{clip, {}, {}});
    index = static_cast<int>(bindings_.size()) - 1;
  }
  Resolve(bindings_[static_cast<std::size_t>(index)]);

  // Put back what the previous clips animated and this one does not.
  const unsigned stamp = ++bindStamp_;
  // A fresh stamp marks the entries this clip uses without clearing old marks. If the last clip
  // moved an arm and switched a box on, and this one moves just the arm, the box entry keeps an
  // older stamp and is restored below.
  for (int d : bindings_[static_cast<std::size_t>(index)].defaults) {
    if (d >= 0) defaults_[static_cast<std::size_t>(d)].stamp = stamp;
  }
  for (std::size_t k = 0; k < defaults_.size(); ++k) {
    if (!defaults_[k].animated || defaults_[k].stamp == stamp) continue;
    // Cleared before the restore, so if the callback interrupts, the next Bind does not restore
    // this entry again.
    defaults_[k].animated = false;
    const bool toggles = defaults_[k].property == AnimatedProperty::Active;
    Restore(defaults_[k]);
    if (toggles && Interrupted(self, serial)) return false;
  }
  for (int d : bindings_[static_cast<std::size_t>(index)].defaults) {
    if (d >= 0) defaults_[static_cast<std::size_t>(d)].animated = true;
  }
  current_ = index;
  // -1 equals no key index, so the first pose sets each sprite even when key 0 is in force.
  lastKey_.assign(clip->tracks().size(), -1);
  return true;
}

// --- posing

bool Animator::ApplyPose(const Ref<Animator>& self, unsigned serial) {
  // A controller change inside a callback can grow bindings_ and move this entry, but it raises
  // playSerial_ as well, so the loop returns before using the reference again.
  const ClipBinding& binding = bindings_[static_cast<std::size_t>(current_)];
  const std::vector<AnimationTrack>& tracks = binding.clip->tracks();
  const float t = static_cast<float>(LocalTime());
  for (std::size_t j = 0; j < tracks.size(); ++j) {
    const AnimationTrack& track = tracks[j];
    const Bone& bone = binding.bones[static_cast<std::size_t>(track.pathIndex)];
    Transform* tr = bone.transform.Get();
    if (tr == nullptr) continue;
    switch (track.property) {
      case AnimatedProperty::Position: {
        const Vector4 v = track.Sample(t, kKeySlack);
        const Vector3& p = tr->localPosition();
        // Writes just on a change, and passes the current z through because tracks carry x and y
        // alone.
        if (p.x != v.x || p.y != v.y) tr->SetLocalPosition({v.x, v.y, p.z});
        break;
      }
      case AnimatedProperty::Rotation: {
        const Quaternion q = RotationZ(track.Sample(t, kKeySlack).x);
        if (q != tr->localRotation()) tr->SetLocalRotation(q);
        break;
      }
      case AnimatedProperty::Scale: {
        const Vector4 v = track.Sample(t, kKeySlack);
        const Vector3& s = tr->localScale();
        if (s.x != v.x || s.y != v.y) tr->SetLocalScale({v.x, v.y, s.z});
        break;
      }
      case AnimatedProperty::Active: {
        const bool on = track.values[static_cast<std::size_t>(track.KeyAt(t + kKeySlack))].x > 0.5f;
        GameObject* go = tr->gameObject();
        if (go->activeSelf() == on) break;
        go->SetActive(on);  // runs OnEnable/OnDisable below, which may call back into us
        if (Interrupted(self, serial)) return false;
        break;
      }
      case AnimatedProperty::Color: {
        if (bone.spriteOwner.Get() == nullptr) break;
        const Color c = ToColor(track.Sample(t, kKeySlack));
        if (!(bone.sprite->GetColor() == c)) bone.sprite->SetColor(c);
        break;
      }
      case AnimatedProperty::Sprite: {
        if (bone.spriteOwner.Get() == nullptr) break;
        const int key = track.KeyAt(t + kKeySlack);
        // Compares key indices and not the sprite shown, so a sprite set by other code stays until
        // the track reaches another key.
        if (lastKey_[j] == key) break;
        lastKey_[j] = key;
        bone.sprite->SetSpriteByName(track.sprites[static_cast<std::size_t>(key)]);
        break;
      }
    }
  }
  return true;
}

// --- events

bool Animator::FireEvents(const Ref<Animator>& self, unsigned serial, double from, bool inclusive,
                          double to) {
  const AnimationClip& clip = *state_->clip;
  const std::vector<AnimationEvent>& events = clip.events();
  if (events.empty()) return true;
  // Event times are shifted by the slack so that consecutive windows (lo, hi] tile time exactly.
  const double lo = inclusive ? from - kEventSlack : from + kEventSlack;
  // Moving from 0.1 to 0.12 covers (0.1001, 0.1201], and the next window starts at 0.1201, so an
  // event at 0.12 fires once. A start at 0 gives lo = -0.0001, which lets in an event at 0.
  const double hi = to + kEventSlack;
  const double length = clip.length();
  double firstLoop = 0;
  double lastLoop = 0;
  if (state_->loop) {
    // With length 0.5, going from 0.45 to 0.55 spans loops 0 and 1: an event at 0.02 is skipped as
    // 0.02 and fires as 0.52. A long frame fires the events of each loop it crosses. The max is
    // for a start at 0, where lo is negative and would give loop -1.
    firstLoop = std::max(0.0, std::floor(lo / length));
    lastLoop = std::floor(hi / length);
  }
  for (double loop = firstLoop; loop <= lastLoop; loop += 1) {
    const double base = loop * length;
    for (const AnimationEvent& event : events) {
      const double at = base + event.time;
      if (at <= lo) continue;
      if (at > hi) break;
      if (!Dispatch(self, serial, event)) return false;
    }
  }
  return true;
}

// Offers the event to the components of the Animator's own object; those without a fitting
// receiver are passed over. Returning false makes FireEvents drop the remaining events of this
// frame.
bool Animator::Dispatch(const Ref<Animator>& self, unsigned serial, const AnimationEvent& event) {
  GameObject* go = gameObject();
  // Goes by index and reads the size again each time, because a receiver may add components and so
  // move the list.
  for (std::size_t i = 0; i < go->components().size(); ++i) {
    Component* c = go->components()[i].get();
    if (c->IsDestroyRequested()) continue;
    AnimationEvents::Dispatch(*event.receivers, *c, event.argument);
    if (Interrupted(self, serial)) return false;
    // Must come after the Interrupted test, which has shown that this object still exists. A
    // receiver that disables the Animator also ends the pass.
    if (IsDestroyRequested() || !isActiveAndEnabled()) return false;
  }
  return true;
}

}  // namespace engine
