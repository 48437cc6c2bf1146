#pragma once
// Glossary. These are the game's established spellings, kept on purpose: saves, content files and
// callers rely on them, so they are not to be "corrected".
//   ExcuseState         a state's per-frame work (below)
//   DashSatetParam      entry data of a dash: direction and length in seconds
//   HitSatetParam       entry data of a hit state: the hit and the attack's direction
//   PushMoveSatetParam  entry data of a push move: its push profile
//   GetOpHight          the opponent's height above the fighter (y difference)
//   UpdateBossDamged    stores the damage a boss has taken, for its next fight
//   Spawm...            spawns an effect (SpawmMoveForwardFX, SpawmMoveBackFX)
//   TRANING             the training game mode
//   CAMARE_TYPE         a map's camera projection, perspective or orthographic
//   ...Thinging         the bot's decisions at the end of an action (beside ...Thinking)
//   counter_tate        the bot's counter chance, a bot-setting key
//   transorm_rate       the bot's transform chance, a bot-setting key
//   dasDirection        the dash direction of a counter, a fighter-info key
//   tranformNeedKi      KI a power-up or transformation costs, a fighter-info key
//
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
