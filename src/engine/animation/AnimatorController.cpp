/*
 * Builds a list of states, each pairing a clip with its playback settings, and finds them by name
 * hash. FromResource fills that list from JSON in one pass: it checks each entry's fields, loads
 * the clip and hands both to AddState, then picks the default state last, when all names are
 * known. The default is kept as an index, so it survives growth of the vector, whereas pointers
 * and references to states do not.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/animation/StateHash.h"
#include "engine/resources/ContentError.h"
#include "engine/resources/Resources.h"

namespace engine {

AnimatorState& AnimatorController::AddState(std::string name, const AnimationClip* clip, float speed,
                                            std::optional<bool> loop) {
  // Hashed first, because the next statement moves the name away. Without a loop override, a null
  // clip gives a state that does not loop.
  const int hash = HashStateName(name);
  AnimatorState state{std::move(name), hash, clip, speed, loop.value_or(clip != nullptr && clip->loop())};
  for (AnimatorState& existing : states_) {
    // Overwriting in place keeps the slot, so defaultIndex_ and the order of the other states stay
    // valid.
    if (existing.hash == hash) return existing = std::move(state);
  }
  states_.push_back(std::move(state));
  if (defaultIndex_ < 0) defaultIndex_ = 0;
  return states_.back();
}

bool AnimatorController::SetDefaultState(std::string_view name) {
  const int hash = HashStateName(name);
  for (std::size_t i = 0; i < states_.size(); ++i) {
    // The name is compared too, so a different name that merely shares the hash is refused and the
    // default stays unchanged.
    if (states_[i].hash == hash && states_[i].name == name) {
      defaultIndex_ = static_cast<int>(i);
      return true;
    }
  }
  return false;
}

const AnimatorState* AnimatorController::FindState(int hash) const {
  for (const AnimatorState& s : states_) {
    if (s.hash == hash) return &s;
  }
  return nullptr;
}

const AnimatorState* AnimatorController::defaultState() const {
  return defaultIndex_ < 0 ? nullptr : &states_[static_cast<std::size_t>(defaultIndex_)];
}

std::unique_ptr<AnimatorController> AnimatorController::FromResource(const Json& json,
                                                                     const std::string& file) {
  // Always throws, so code after a failed check never runs and later lines can rely on the earlier
  // checks.
  auto fail = [&](const std::string& path, const std::string& message) {
    throw ContentError(file, path, message);
  };
  if (!json.is_object()) fail("", "expected an animator controller object");
  for (auto it = json.begin(); it != json.end(); ++it) {
    if (it.key() != "states" && it.key() != "defaultState") fail("/" + it.key(), "unknown field");
  }
  auto controller = std::make_unique<AnimatorController>();
  if (!json.contains("states") || !json["states"].is_object() || json["states"].empty()) {
    fail("/states", "expected an object of states: name → {clip, speed, loop}");
  }
  for (auto it = json["states"].begin(); it != json["states"].end(); ++it) {
    const std::string path = "/states/" + it.key();
    const Json& entry = it.value();
    std::string clipPath;
    float speed = 1;
    std::optional<bool> loop;
    // Where a clip error is reported: "/states/Hurt" for the plain string form,
    // "/states/Punch/clip" for the object form.
    std::string clipKeyPath = path;
    if (entry.is_string()) {
      clipPath = entry.get<std::string>();
    } else if (entry.is_object()) {
      clipKeyPath = path + "/clip";
      for (auto f = entry.begin(); f != entry.end(); ++f) {
        if (f.key() != "clip" && f.key() != "speed" && f.key() != "loop")
          fail(path + "/" + f.key(), "unknown field");
      }
      if (!entry.contains("clip") || !entry["clip"].is_string())
        fail(clipKeyPath, "expected a clip resource path");
      clipPath = entry["clip"].get<std::string>();
      if (entry.contains("speed")) {
        if (!entry["speed"].is_number() || entry["speed"].get<float>() < 0) {
          fail(path + "/speed", "expected a number >= 0");
        }
        speed = entry["speed"].get<float>();
      }
      if (entry.contains("loop")) {
        if (!entry["loop"].is_boolean()) fail(path + "/loop", "expected true or false");
        loop = entry["loop"].get<bool>();
      }
    } else {
      fail(path, "expected {\"clip\", \"speed\", \"loop\"} or a clip resource path");
    }
    const int hash = HashStateName(it.key());
    // Must come before AddState, which would silently replace the earlier state with the same hash
    // instead of reporting the clash.
    if (const AnimatorState* clash = controller->FindState(hash)) {
      fail(path, "state name hash collides with state '" + clash->name + "'; rename one of them");
    }
    const AnimationClip* clip = Resources::Load<AnimationClip>(clipPath);
    if (clip == nullptr) fail(clipKeyPath, "cannot load animation clip '" + clipPath + "'");
    controller->AddState(it.key(), clip, speed, loop);
  }
  if (!json.contains("defaultState") || !json["defaultState"].is_string()) {
    fail("/defaultState", "expected the name of the state to start in");
  }
  const std::string def = json["defaultState"].get<std::string>();
  if (!controller->SetDefaultState(def)) fail("/defaultState", "no state named '" + def + "'");
  return controller;
}

}  // namespace engine
