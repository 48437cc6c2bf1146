#pragma once
// The brain of the bot's fighter. This part holds the bot's set-up and its alert set: the player's
// attacking and skill states raise alerts that the bot's decisions of the same bot frame can read;
// the bot's fighter clears them at the end of each of its frames. The decisions come with the bot
// work.

#include <cstdint>

#include "bot/BOTSetting.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "fighters/StateID.h"

class NpcControl;

enum class TaskIndex : std::int32_t {
  None = 0,
  WantToAtk = 1,
  WantToStrongAtk = 2,
  WantToCounter = 3,
  WantToUltimateMove = 4,
  WantToSpecialMove = 5,
  WantToTransform = 6,
  WantToPowerUp = 7,
  WantToChargeEnergy = 8,
  WantToNormalMove = 9,
};

class BOTControl : public engine::Behaviour {
 public:
  // Bit flags of the alert set; the empty set is NONE (1, not 0).
  enum ALERT : std::int32_t {
    NONE = 1,
    ATTACK_NORMAL = 2,
    ATTACK_STRONG = 4,
    COUNTER = 8,
    NORMAL_SKILL = 16,
    ULTIMATE_SKILL = 32,
    SPECIAL_SKILL = 64,
  };

  BOTControl() { SkipFrameCallbacks(); }

  engine::Ref<NpcControl> _parent;
  engine::Ref<engine::Transform> _mTrans;
  bool _isTranningMode = false;
  // Tuning of this fight's AI level (owned by the battle settings); null until they provide it.
  const BOTSetting* botParam = nullptr;
  TaskIndex currentTask = TaskIndex::None;
  bool isChangingState = false;
  float restTime = 0;
  engine::Vector2 moveDirection{0, 0};
  float blockTime = 0;
  std::int32_t alertFlag = NONE;

  // One-time set-up by the bot's fighter.
  void InitData(NpcControl* parent);
  // Adds the alert of a state the player's fighter has just entered; other states add nothing.
  void Alert(StateID stateID);
  void ResetAlertData() { alertFlag = NONE; }
  bool HasAlert(ALERT flag) const { return (alertFlag & flag) != 0; }

  // The alert raised by the player entering `stateID`, or NONE.
  static ALERT AlertFor(StateID stateID);
};
