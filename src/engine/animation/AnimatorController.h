#pragma once
// The states an Animator can play, each a clip with a speed. Loaded as a resource
// (Resources::Load<AnimatorController>("Animator/Fighter")) from JSON like this:
//
//   {
//     "defaultState": "Idle",
//     "states": {
//       "Idle":  {"clip": "Anim/Fighter_Idle", "speed": 1, "loop": true},
//       "Punch": {"clip": "Anim/Fighter_Punch", "speed": 1.2},
//       "Hurt":  "Anim/Fighter_Hurt"
//     }
//   }
//
// A state is {clip, speed (default 1, >= 0), loop (optional; overrides the clip's own)} or just its
// clip path. Clips load through Resources while the controller loads; any clip that fails fails
// the controller. States are looked up by HashStateName(name) (= Animator::StringToHash).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/resources/Json.h"

namespace engine {

struct AnimatorState {
  std::string name;
  int hash = 0;
  const AnimationClip* clip = nullptr;  // owned by the resource cache (or whoever built the controller)
  float speed = 1;
  bool loop = false;  // the clip's loop flag unless the state overrides it
};

class AnimatorController {
 public:
  // Throws ContentError naming the file and the JSON path of the first fault.
  static std::unique_ptr<AnimatorController> FromResource(const Json& json, const std::string& file);

  // Building in code (tests, tools). `clip` must outlive the controller. A name whose hash is
  // already taken replaces that state. The first state added becomes the default. Add every state
  // before an animator uses the controller (animators keep pointers to the states).
  AnimatorState& AddState(std::string name, const AnimationClip* clip, float speed = 1,
                          std::optional<bool> loop = std::nullopt);
  // False when no state has that name.
  bool SetDefaultState(std::string_view name);

  // The state with this hash, or null.
  const AnimatorState* FindState(int hash) const;
  const AnimatorState* defaultState() const;
  const std::vector<AnimatorState>& states() const { return states_; }

 private:
  std::vector<AnimatorState> states_;
  int defaultIndex_ = -1;
};

}  // namespace engine
