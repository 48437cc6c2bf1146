#pragma once
// The counter strike after a successful counter: plays "Counter" (whose hit events and attack box
// deal the strike's damage) and shows the form's timed strike effects, each once, mirrored with the
// fighter's facing. Ends after counterActiveEndTime: the player goes idle, the bot ends its task.

#include "fighters/ActionRecords.h"
#include "fighters/states/FighterState.h"

class PlayerControl;
class NpcControl;

// The counter strike of both fighters.
class CounterActiveStateBase : public SharedFighterState {
 public:
  // The form's counterStateData; registers its strike effects with the effect spawner.
  void LoadConfigData() override;
  // Plays "Counter" and restarts the effect timeline (the parameter is ignored).
  void EnterState(const StateParamPtr& runData) override;
  // Shows the effects whose timeCreate has passed, in list order, then counts the frame's time.
  void ExcuseState() override;

  // Registers every particleFx template with the fighter's effect spawner (1 made in advance).
  void AddPrefabs();
  // Shows particleFx entry `index` at its body-relative offset, mirrored when the fighter faces
  // left, its forward (its right axis as the mirror shows it) along the attack direction.
  void SpawnFX(int index);

  float _runStateTime = 0;     // seconds in the strike
  CounterStateData stateData;  // the form's record
  int spawnFXIndex = 0;        // the next particleFx entry to show

 protected:
  CounterActiveStateBase(StateID id, BaseCharacter* fighter) : SharedFighterState(id, fighter) {}

  bool IsOver() const { return _runStateTime > stateData.counterActiveEndTime; }
};

class PlayerCounterActiveState : public FighterState<PlayerControl, CounterActiveStateBase> {
 public:
  explicit PlayerCounterActiveState(PlayerControl* parent);
  // Idle after counterActiveEndTime.
  void CheckNextState() override;
};

class NPCCounterActiveState : public FighterState<NpcControl, CounterActiveStateBase> {
 public:
  explicit NPCCounterActiveState(NpcControl* parent);
  // After counterActiveEndTime the bot ends its task.
  void CheckNextState() override;
  void ExitState() override {}
};
