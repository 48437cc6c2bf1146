/*
 * Keeps the table from event function names to receivers and picks the receiver that fits a
 * component. Registration ends in Store, clips fetch a list with Find as they load, and the
 * Animator passes that list to Dispatch.
 */
#include "engine/animation/AnimationEvents.h"

namespace engine {

const char* ToString(AnimationEventArgKind kind) {
  switch (kind) {
    case AnimationEventArgKind::None:
      return "none";
    case AnimationEventArgKind::Int:
      return "int";
    case AnimationEventArgKind::Float:
      return "float";
    case AnimationEventArgKind::String:
      return "string";
  }
  return "none";
}

// Created on first use, so registering during static initialisation works. Map nodes do not move,
// which keeps the pointers from Find valid as names are added.
std::map<std::string, AnimationEventReceivers, std::less<>>& AnimationEvents::Table() {
  static std::map<std::string, AnimationEventReceivers, std::less<>> table;
  return table;
}

void AnimationEvents::Store(std::string function, AnimationEventReceiver receiver) {
  AnimationEventReceivers& list = Table()[std::move(function)];
  for (AnimationEventReceiver& existing : list) {
    // One entry per type, even if the argument kind differs. Replacing in place keeps the order
    // that base-type matching follows.
    if (existing.type == receiver.type) {
      existing = std::move(receiver);
      return;
    }
  }
  list.push_back(std::move(receiver));
}

const AnimationEventReceivers* AnimationEvents::Find(std::string_view function) {
  auto& table = Table();
  auto it = table.find(function);
  return it == table.end() ? nullptr : &it->second;
}

// Two passes, so a receiver for the component's own type wins over a base-type one registered
// earlier.
bool AnimationEvents::Dispatch(const AnimationEventReceivers& receivers, Component& component,
                               const AnimationEventArg& argument) {
  const std::type_index exact(typeid(component));
  const AnimationEventReceiver* chosen = nullptr;
  for (const AnimationEventReceiver& r : receivers) {
    if (r.kind == argument.kind && r.type == exact) {
      chosen = &r;
      break;
    }
  }
  if (chosen == nullptr) {
    for (const AnimationEventReceiver& r : receivers) {
      if (r.kind == argument.kind && r.accepts(component)) {
        chosen = &r;
        break;
      }
    }
  }
  if (chosen == nullptr) return false;
  chosen->call(component, argument);
  return true;
}

}  // namespace engine
