#pragma once
// A timed pose of a puppet: keyed tracks on child objects plus events. Loaded as a resource
// (Resources::Load<AnimationClip>("Anim/Punch")) from JSON like this:
//
//   {
//     "name": "Punch",                 // optional; defaults to the file name
//     "length": 0.5,                   // seconds, > 0
//     "loop": false,                   // optional, default false
//     "tracks": {                      // child path ("" = the animated object) → properties
//       "BODY/ArmR": {
//         "rotation": [{"t": 0, "v": 10}, {"t": 0.1, "v": 80, "ease": "OutQuad"}, {"t": 0.3, "v": 10}],
//         "position": [[0, [0.2, 0.5]], [0.1, [0.4, 0.5], "step"], [0.3, [0.2, 0.5]]]
//       },
//       "BODY/AtkBox": {"active": [[0, false], [0.1, true], [0.25, false]]}
//     },
//     "events": [{"t": 0.1, "function": "SetHitDataIndex", "int": 3}]
//   }
//
// Properties and values: "position" [x, y] (local; z is kept), "rotation" degrees about z (local;
// replaces the whole local rotation), "scale" [x, y] or one number for both (z is kept),
// "color" [r, g, b] / [r, g, b, a] in 0..1 or "#rrggbb" / "#rrggbbaa", "sprite" a sprite name,
// "active" true/false (switches the child object on and off).
//
// Keys are {"t", "v", "ease"} objects or compact [t, v] / [t, v, ease] arrays, in time order,
// with 0 <= t <= length. Numbers move linearly from a key to the next; "ease" on a key shapes the
// segment that starts at it: "step" holds the key's value until the next key, or an easing name
// (InQuad … InOutQuint, InSine, OutSine, InOutSine, OutBack). Sprite and active keys always step.
// Before the first key the first value holds; after the last, the last.
//
// Events carry at most one argument: "int", "float" or "string". Their function names must be
// registered in AnimationEvents before the clip loads (see AnimationEvents.h).

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationEvents.h"
#include "engine/core/Math.h"
#include "engine/resources/Json.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class AnimatedProperty : unsigned char { Position, Rotation, Scale, Color, Sprite, Active };

// JSON name of a property ("position", …).
const char* ToString(AnimatedProperty property);

// How the value moves from one key to the next.
struct KeyShape {
  bool step = false;
  Ease ease = Ease::Linear;
};

struct AnimationTrack {
  int pathIndex = 0;  // into AnimationClip::paths()
  AnimatedProperty property = AnimatedProperty::Position;
  std::vector<float> times;          // seconds, non-decreasing
  std::vector<Vector4> values;       // rotation: x; position/scale: x, y; color: rgba; active: x = 0/1
  std::vector<KeyShape> shapes;      // shapes[i] shapes the segment from key i to key i+1
  std::vector<std::string> sprites;  // sprite tracks only, one per key

  // Index of the key in force at `time` (the last key with t <= time; 0 before the first key).
  int KeyAt(float time) const;
  // Interpolated value at `time` (stepped and boolean properties return their key's value).
  // A key less than `keySlack` seconds ahead already counts as reached.
  Vector4 Sample(float time, float keySlack = 0) const;
};

struct AnimationEvent {
  float time = 0;  // seconds from the start of the clip
  std::string function;
  AnimationEventArg argument;
  const AnimationEventReceivers* receivers = nullptr;  // owned by AnimationEvents, never null once loaded
};

class AnimationClip {
 public:
  // Builds a clip from its JSON; `file` names the source in errors. Throws ContentError naming the
  // file and the JSON path of the first fault.
  static std::unique_ptr<AnimationClip> FromResource(const Json& json, const std::string& file);

  const std::string& name() const { return name_; }
  // Seconds; always > 0.
  float length() const { return length_; }
  bool loop() const { return loop_; }
  // The distinct child paths the tracks animate ("" = the animated object).
  const std::vector<std::string>& paths() const { return paths_; }
  const std::vector<AnimationTrack>& tracks() const { return tracks_; }
  // Sorted by time (events at the same time keep their file order).
  const std::vector<AnimationEvent>& events() const { return events_; }

 private:
  std::string name_;
  float length_ = 1;
  bool loop_ = false;
  std::vector<std::string> paths_;
  std::vector<AnimationTrack> tracks_;
  std::vector<AnimationEvent> events_;
};

}  // namespace engine
