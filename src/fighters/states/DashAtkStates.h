#pragma once
// The dash attack: the blow that follows a dash next to an opponent who can be dash-attacked. It
// costs the form's dashAtkStateData.kiCost when it starts and does not move the attacker (the
// dash already placed it). Both twins share the attack; the player chains another one with the
// teleport button, the bot asks its brain.

#include "data/SharedTypes.h"
#include "fighters/ActionRecords.h"
#include "fighters/states/FighterState.h"

class PlayerControl;
class NpcControl;

// Starts a dash in one of the eight directions (LEFT to RIGHT_DOWN, drawn from the seeded game
// random) with the dash attack queued behind it; the queued parameter is the dash's own, so the
// dash attack plays the animation of that direction. `dashTime`: seconds before the teleport.
void StartRandomDashAttack(BaseCharacter& fighter, float dashTime);

// The dash attack of both fighters.
class DashAtkStateBase : public SharedFighterState {
 public:
  // The animation state of a dash attack after a dash in `dashDirection` (from above the opponent
  // the blow goes down, from below it goes up; NONE and RIGHT: forward).
  static int AnimationFor(Direction dashDirection);

  // The form's dashAtkStateData.
  void LoadConfigData() override;
  // True only while the opponent can be dash-attacked and KI covers kiCost.
  bool CanEnterState() override;
  // `runData`: the DashSatetParam of the dash that led here (its direction picks the animation),
  // or null (forward). Faces the opponent and takes kiCost from KI.
  void EnterState(const StateParamPtr& runData) override;
  // `reloadData`: an AtkStateParam from the hit resolution (anything else is ignored).
  void RefreshState(const StateParamPtr& reloadData) override;
  // Counts the frame's time.
  void ExcuseState() override;
  // A dash attack that landed returns the form's kiHitRecover (unless KI is full).
  void ExitState() override;

  DashAtkStateData stateData;
  float _runStateTime = 0;  // seconds in the state
  bool _isHitOP = false;    // a hit of this attack landed

 protected:
  DashAtkStateBase(StateID id, BaseCharacter* fighter) : SharedFighterState(id, fighter) {}

  bool IsOver() const { return _runStateTime > stateData.endTime; }
  bool IsPastChangeTime() const { return _runStateTime > stateData.changeTime; }
};

class PlayerDashAtkState : public FighterState<PlayerControl, DashAtkStateBase> {
 public:
  explicit PlayerDashAtkState(PlayerControl* parent);
  // Idle after endTime; after changeTime the teleport button chains another dash attack in a
  // random direction when this state may be entered again (otherwise the press is lost).
  void CheckNextState() override;
};

class NPCDashAtkState : public FighterState<NpcControl, DashAtkStateBase> {
 public:
  explicit NPCDashAtkState(NpcControl* parent);
  // After endTime the bot ends its task; after changeTime it is asked every frame.
  void CheckNextState() override;
};
