#pragma once
// Parameters handed to a state when it is entered or refreshed. A new instance is made for each
// use; states may keep the shared pointer for as long as they need it.

#include <memory>

#include "data/SharedTypes.h"
#include "engine/core/Math.h"
#include "fighters/HitData.h"

class StateParam {
 public:
  virtual ~StateParam() = default;
};

using StateParamPtr = std::shared_ptr<StateParam>;

// The attacker's news for its attack state: the blow reached the opponent or was blocked.
class AtkStateParam : public StateParam {
 public:
  AtkStateParam(bool isHitOP_, bool isHitBlock_) : isHitOP(isHitOP_), isHitBlock(isHitBlock_) {}
  bool isHitOP;
  bool isHitBlock;
};

// Where a dash goes and how long it takes (seconds).
class DashSatetParam : public StateParam {
 public:
  DashSatetParam(Direction _dashDirection, float _dashTime)
      : dashDirection(_dashDirection), dashTime(_dashTime) {}
  Direction dashDirection;
  float dashTime;
};

// A hit for the victim's hit state. `hitData` belongs to the attacker's form asset (cached for the
// life of the engine).
class HitSatetParam : public StateParam {
 public:
  HitSatetParam(const HitData* hitData_, const engine::Vector3& direction)
      : atkDirection(direction), hitData(hitData_) {}
  engine::Vector3 atkDirection;  // from the attacker to the victim
  const HitData* hitData;
};

// The push profile of a push move.
class PushMoveSatetParam : public StateParam {
 public:
  explicit PushMoveSatetParam(PushType _movePushType) : movePushType(_movePushType) {}
  PushType movePushType;
};

// The outcome of a beam for the ultimate-skill state.
class UltimateSkillStateParam : public StateParam {
 public:
  UltimateSkillStateParam(bool isEndSkill_, bool isHitSuperSkill_, bool isLosehitFight_)
      : isEndSkill(isEndSkill_), isHitSuperSkill(isHitSuperSkill_), isLosehitFight(isLosehitFight_) {}
  bool isEndSkill;
  bool isHitSuperSkill;
  bool isLosehitFight;
};
