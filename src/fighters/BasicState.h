#pragma once
// The interface of a fighter state. A fighter owns one object per state for its whole life and
// re-enters it many times, so a state resets its per-entry values in EnterState. Every operation
// does nothing by default; CanEnterState says yes.

#include "fighters/StateID.h"
#include "fighters/StateParam.h"

class BasicState {
 public:
  virtual ~BasicState() = default;
  BasicState(const BasicState&) = delete;
  BasicState& operator=(const BasicState&) = delete;

  StateID ID() const { return _stateID; }

  // Reads the state's data from the owner's current form (called for every state whenever the
  // form's data is loaded or reloaded).
  virtual void LoadConfigData() {}
  // Decides whether to leave the state and where to; once per frame after ExcuseState.
  virtual void CheckNextState() {}
  // News for the running state without leaving it; `reloadData` may be null.
  virtual void RefreshState(const StateParamPtr& /*reloadData*/) {}
  // The state's per-frame work.
  virtual void ExcuseState() {}
  // Starts the state; `runData` may be null.
  virtual void EnterState(const StateParamPtr& /*runData*/) {}
  virtual void ExitState() {}
  // Whether the state may be entered now (KI cost, availability).
  virtual bool CanEnterState() { return true; }

 protected:
  explicit BasicState(StateID id) : _stateID(id) {}
  StateID _stateID;
};

// Fills slot NULL_STATE of every table and runs from the moment the table is built until the
// fight starts, so a fighter does nothing before that.
class NullState final : public BasicState {
 public:
  NullState() : BasicState(StateID::NULL_STATE) {}
};
