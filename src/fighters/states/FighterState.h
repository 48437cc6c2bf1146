#pragma once
// Base of the concrete fighter states: a state and the fighter that owns it. The owner outlives
// its states (it holds them in its state table), so a plain pointer is safe.

#include "fighters/BasicState.h"

template <typename Owner>
class FighterState : public BasicState {
 protected:
  FighterState(StateID id, Owner* parent) : BasicState(id), _parent(parent) {}
  Owner* _parent;
};
