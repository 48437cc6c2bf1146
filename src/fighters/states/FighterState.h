#pragma once
// Base of the concrete fighter states: a state and the fighter that owns it. The owner outlives
// its states (it holds them in its state table), so a plain pointer is safe.
//
// The player and bot twins of an action share one implementation: a common base (`Base`, itself
// a BasicState working on a BaseCharacter) holds the per-frame work and the data; the twins add
// only their decisions and keep a typed pointer to their owner.

#include <type_traits>
#include <utility>

#include "fighters/BasicState.h"

class BaseCharacter;

// Common base of an action's two twins: the state and the fighter as a BaseCharacter.
class SharedFighterState : public BasicState {
 protected:
  SharedFighterState(StateID id, BaseCharacter* fighter) : BasicState(id), _fighter(fighter) {}
  BaseCharacter* _fighter;
};

template <typename Owner, typename Base = BasicState>
class FighterState : public Base {
 protected:
  // Plain states: FighterState(id, parent). Shared bases take the owner as their fighter.
  FighterState(StateID id, Owner* parent) requires std::is_same_v<Base, BasicState> : Base(id),
                                                                                      _parent(parent) {}
  template <typename... Args>
  FighterState(StateID id, Owner* parent, Args&&... args) requires(!std::is_same_v<Base, BasicState>)
      : Base(id, parent, std::forward<Args>(args)...), _parent(parent) {}
  Owner* _parent;
};
