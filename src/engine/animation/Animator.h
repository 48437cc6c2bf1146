#pragma once
// Plays the states of an AnimatorController on its object's puppet. Each Update advances the
// current state by Time::deltaTime × speed × the state's speed, poses the child objects the clip's
// tracks name (paths resolved once per clip, kept as weak handles), then fires the clip events
// whose time was crossed on the components of this object (see AnimationEvents.h).
//
// Timing: Play starts a state at time 0; its pose at time 0 shows at once (once the animator is
// awake), and the next Update advances it and fires the events in [0, time] — so events at t = 0
// fire on the first Update after the state starts, and an event at t fires on the first Update
// whose state time reaches t (at 60 fps, t = 0.1 s fires on the 6th Update). Looping states fire
// their events once per loop, every loop a long frame crosses. Event and key times count as reached
// up to 0.1 ms early, so float rounding cannot push them a frame late.
//
// A bone keeps the value the last clip gave it. When the state changes to a clip that does not
// animate a property an earlier clip animated, that property returns to the value it had before
// any clip touched it (so an attack box switched on by an interrupted attack switches off again).
//
// Re-entrancy: an event receiver (or an OnEnable run by an `active` key) may call Play, change the
// controller or destroy the object; the animator then stops working on the old state at once.
//
// The controller and its clips are resources owned by the resource cache (or by the caller that
// built them) and must outlive the animator's use of them.

#include <string_view>
#include <vector>

#include "engine/animation/AnimatedSpriteTarget.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/StateHash.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Animator : public Behaviour {
 public:
  // Stable FNV-1a hash of a state name; the ids Play, IsPlaying and HasState take.
  static constexpr int StringToHash(std::string_view name) { return HashStateName(name); }

  // Playback rate of every state: 1 = normal, 0 = frozen (no time passes, no events fire).
  // Negative values count as 0.
  float speed = 1;

  const AnimatorController* runtimeAnimatorController() const { return controller_; }
  // Switches to `controller` and starts its default state at time 0. Null stops playback (the
  // pose stays as it is). Setting the controller already in use does nothing.
  void SetRuntimeAnimatorController(const AnimatorController* controller);

  // Starts the state at time 0, unless it is the state already playing, which keeps running.
  // Unknown states (and a missing controller) do nothing; an unknown state logs a warning once.
  void Play(int stateHash);
  void Play(std::string_view stateName);
  // Always (re)starts the state, at `normalizedTime` × its clip length (events from there fire).
  void Play(int stateHash, float normalizedTime);

  // Hash of the current state; 0 when nothing plays.
  int GetCurrentStateHash() const { return state_ != nullptr ? state_->hash : 0; }
  const AnimatorState* currentState() const { return state_; }
  // Seconds since the current state started (scaled by the speeds); keeps growing past the clip end.
  float stateTime() const { return static_cast<float>(time_); }
  // stateTime / clip length; 0 when nothing plays. Keeps growing past 1: a non-looping state has
  // finished when it is >= 1, and for a looping one the whole part counts completed loops.
  float normalizedTime() const;
  bool IsPlaying(int stateHash) const { return state_ != nullptr && state_->hash == stateHash; }
  bool IsPlaying(std::string_view stateName) const { return IsPlaying(StringToHash(stateName)); }
  bool HasState(int stateHash) const;
  bool HasState(std::string_view stateName) const { return HasState(StringToHash(stateName)); }

 protected:
  void Awake() override;
  void Update() override;

 private:
  struct Bone {
    Ref<Transform> transform;
    Ref<Component> spriteOwner;  // the component that implements `sprite`
    AnimatedSpriteTarget* sprite = nullptr;
    bool needsSprite = false;
    bool warned = false;
  };
  struct ClipBinding {
    const AnimationClip* clip = nullptr;
    std::vector<Bone> bones;    // one per clip path
    std::vector<int> defaults;  // per track: index into defaults_, -1 until the bone resolves
  };
  // What a property looked like before any clip touched it.
  struct DefaultValue {
    Ref<Transform> transform;
    AnimatedProperty property = AnimatedProperty::Position;
    Vector4 value{0, 0, 0, 0};
    std::string sprite;
    unsigned stamp = 0;
    bool animated = false;  // changed by a clip since it was last restored
  };

  void StartState(const AnimatorState* state, double startTime);
  void PlayResolved(int stateHash, std::string_view nameForWarning, const float* normalizedTime);
  // Binds and poses the current state until no Play interrupts it any more.
  void Refresh();
  // Each returns false when the animator was interrupted (Play, destroyed) and must stop.
  bool Bind(const Ref<Animator>& self, unsigned serial);
  bool ApplyPose(const Ref<Animator>& self, unsigned serial);
  bool FireEvents(const Ref<Animator>& self, unsigned serial, double from, bool inclusive, double to);
  bool Dispatch(const Ref<Animator>& self, unsigned serial, const AnimationEvent& event);
  // Makes the bindings of the controller's clips that are still missing, with their storage.
  void PrepareBindings(const AnimatorController& controller);
  int FindBinding(const AnimationClip* clip) const;
  // Sizes a binding's bones and defaults for its clip (once).
  void Prepare(ClipBinding& binding);
  void Resolve(ClipBinding& binding);
  int DefaultFor(Transform* transform, const AnimationTrack& track, Bone& bone);
  void Restore(DefaultValue& entry);
  double LocalTime() const;
  static bool Interrupted(const Ref<Animator>& self, unsigned serial);

  const AnimatorController* controller_ = nullptr;
  const AnimatorState* state_ = nullptr;
  double time_ = 0;
  bool startPending_ = false;  // the next advance fires the events at the start time too
  bool poseDirty_ = false;     // state changed; bind and pose when not busy
  bool busy_ = false;          // inside Update or Refresh
  unsigned playSerial_ = 0;    // bumped whenever the state (re)starts
  unsigned bindStamp_ = 0;
  int current_ = -1;  // index into bindings_ of the bound clip
  std::vector<ClipBinding> bindings_;
  std::vector<DefaultValue> defaults_;
  std::vector<int> lastKey_;  // per track of the bound clip: stepped key last applied
  std::vector<int> warnedHashes_;
};

// Registers the "Animator" prefab component: {"type": "Animator", "controller": "Animator/Name",
// "speed": 1}. The lead calls it from RegisterEngineComponents.
void RegisterAnimationComponents();

}  // namespace engine
