/*
 * Answers the questions a bot-driven fighter asks in each state, from the chosen mode instead of a
 * plan of its own. Alert and OnDummyStruck merely set flags, since the dummy may be unable to act
 * at that moment; IdleStateThinking spends them once it stands. In RECORDED mode Update fetches
 * one loop frame into playing_, and the thinking methods read buttons and stick from that same
 * frame. State changes go through Enter or directly through the dummy's ChangeState.
 */
#include "battle/training/TrainingBrain.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/input/TouchControls.h"
#include "fighters/NpcControl.h"
#include "fighters/StateParam.h"

namespace {

// Long enough that the timer does not end a guard; a mode change or the loop's release does.
constexpr float kForever = 1.0e9f;
constexpr float kDashTime = 0.15f;

bool IsAttack(StateID id) {
  switch (id) {
    case StateID::ATTACK_COMBO_0_STATE:
    case StateID::ATTACK_COMBO_1_STATE:
    case StateID::ATTACK_COMBO_2_STATE:
    case StateID::ATTACK_COMBO_3_STATE:
    case StateID::ATTACK_STRONG_STATE:
    case StateID::DASH_ATTACK_STATE:
      return true;
    default:
      return false;
  }
}

// With a unit vector, a stick within about 20 degrees of an axis counts as that axis: (0.95, 0.31)
// gives RIGHT, (0.71, 0.71) gives RIGHT_UP.
Direction DirectionOf(engine::Vector2 v) {
  const int col = v.x > 0.35f ? 1 : (v.x < -0.35f ? -1 : 0);
  const int row = v.y > 0.35f ? 1 : (v.y < -0.35f ? -1 : 0);
  if (col == 0 && row == 0) return Direction::NONE;
  if (row == 0) return col > 0 ? Direction::RIGHT : Direction::LEFT;
  if (col == 0) return row > 0 ? Direction::UP : Direction::DOWN;
  if (col > 0) return row > 0 ? Direction::RIGHT_UP : Direction::RIGHT_DOWN;
  return row > 0 ? Direction::LEFT_UP : Direction::LEFT_DOWN;
}

}  // namespace

void TrainingBrain::TakeOver(NpcControl* dummy, InputLoop* loop) {
  dummy_ = dummy;
  loop_ = loop;
  // From here on the dummy's control hooks lead to this object.
  if (dummy != nullptr) dummy->botControl = engine::InterfaceRef<BotHooks>(this);
}

void TrainingBrain::InitData(NpcControl* parent) {
  dummy_ = parent;
}

void TrainingBrain::OnDummyStruck(bool landed) {
  if (mode == DummyMode::BLOCK_AFTER_FIRST && landed) guardNext_ = true;
}

void TrainingBrain::Alert(StateID stateID) {
  if (!IsAttack(stateID)) return;
  if (mode == DummyMode::COUNTER) counterNext_ = true;
  // Later steps of the string also arrive here, but only the opening one draws, or each step would
  // roll again.
  if (mode == DummyMode::RANDOM && stateID == StateID::ATTACK_COMBO_0_STATE) {
    // One choice per string: stand, guard or counter.
    switch (std::uniform_int_distribution<int>(0, 2)(random_)) {
      case 1:
        guardNext_ = true;
        break;
      case 2:
        counterNext_ = true;
        break;
      default:
        break;
    }
  }
}

void TrainingBrain::Enter(StateID id) {
  if (NpcControl* d = dummy_.Get()) d->ChangeState(id);
}

void TrainingBrain::Guard(float seconds) {
  blockTime_ = seconds;
  Enter(StateID::BLOCK_STATE);
}

void TrainingBrain::EndCurrentTask() {
  Enter(StateID::IDLE_STATE);
}

void TrainingBrain::IdleStateThinking() {
  NpcControl* d = dummy_.Get();
  if (d == nullptr) return;
  switch (mode) {
    case DummyMode::STAND:
      return;
    case DummyMode::BLOCK_ALL:
      Guard(kForever);
      return;
    case DummyMode::RECORDED:
      ActOnLoop(false);
      return;
    case DummyMode::BLOCK_AFTER_FIRST:
    case DummyMode::COUNTER:
    case DummyMode::RANDOM:
      break;
  }
  if (guardNext_) {
    guardNext_ = false;
    Guard(kGuardSeconds);
  } else if (counterNext_) {
    // The request is spent even if the counter stance can't be entered, so it does not fire late.
    counterNext_ = false;
    if (d->CanEnterState(StateID::COUNTER_STATE)) Enter(StateID::COUNTER_STATE);
  }
}

void TrainingBrain::MoveStateThinking() {
  if (mode == DummyMode::RECORDED) {
    ActOnLoop(true);
    return;
  }
  EndCurrentTask();
}

void TrainingBrain::ChargeEnergyStateThinking(bool isMaxKi) {
  // Outside RECORDED no mode asks for charging, so the state is left at once.
  if (mode != DummyMode::RECORDED || isMaxKi || !LoopHeld("CHARGE")) EndCurrentTask();
}

void TrainingBrain::AtkComboThinking(StateID nextComboState, const AtkStateData& /*stateData*/,
                                     bool /*isHitOp*/, bool /*isHitBlock*/) {
  if (mode != DummyMode::RECORDED) {
    EndCurrentTask();
    return;
  }
  if (!attackSinceStep_) return;  // the step plays out; the state ends it
  // One press buys one step; a further press must come during the new step.
  attackSinceStep_ = false;
  Enter(nextComboState);
}

void TrainingBrain::EndAtkComboThinking(bool /*isHitOp*/) {
  attackSinceStep_ = false;
  EndCurrentTask();
}

bool TrainingBrain::LoopHeld(const char* button) const {
  // Without a loaded loop frame, buttons read as released and the stick as centred.
  if (playing_ == nullptr) return false;
  return playing_->Held(engine::TouchControls::Current().names().Button(button));
}

bool TrainingBrain::LoopDown(const char* button) const {
  if (playing_ == nullptr) return false;
  return playing_->Down(engine::TouchControls::Current().names().Button(button));
}

engine::Vector2 TrainingBrain::LoopStick() const {
  if (playing_ == nullptr) return {0, 0};
  const engine::ControlNames& names = engine::TouchControls::Current().names();
  engine::Vector2 v{playing_->Axis(names.Axis("Horizontal")), playing_->Axis(names.Axis("Vertical"))};
  const NpcControl* d = dummy_.Get();
  // Recorded facing right and played facing left, a push of +1 becomes -1, so forward stays
  // forward.
  if (d != nullptr && d->isFacingRight != recordedFacingRight_) v.x = -v.x;
  const float length = std::sqrt(v.x * v.x + v.y * v.y);
  return length > 1e-5f ? engine::Vector2{v.x / length, v.y / length} : engine::Vector2{0, 0};
}

void TrainingBrain::ActOnLoop(bool moving) {
  NpcControl* d = dummy_.Get();
  if (d == nullptr || playing_ == nullptr) return;
  const engine::Vector2 stick = LoopStick();
  moveDirection_ = stick;
  const bool stickOff = stick.x != 0 || stick.y != 0;
  // The same order of choices as the player's own standing and moving states.
  if (LoopHeld("BLOCK")) {
    Guard(kForever);
  } else if (LoopHeld("CHARGE")) {
    Enter(StateID::CHARGE_KI_STATE);
  } else if (LoopDown("KI")) {
    if (d->CanEnterState(StateID::NORMAL_KI_SKILL_STATE)) Enter(StateID::NORMAL_KI_SKILL_STATE);
  } else if (LoopDown("ATK")) {
    // The Update that loaded this frame has already marked the press; clearing it keeps the press
    // that opens the string from also buying the second step.
    attackSinceStep_ = false;
    Enter(StateID::ATTACK_COMBO_0_STATE);
  } else if (!moving && stickOff) {
    Enter(StateID::MOVE_STATE);
  } else if (LoopDown("TELEPORT")) {
    d->ChangeState(StateID::DASH_STATE, MakeStateParam<DashSatetParam>(DirectionOf(stick), kDashTime));
  } else if (moving && !stickOff) {
    Enter(StateID::IDLE_STATE);
  }
}

void TrainingBrain::Update() {
  if (mode != DummyMode::RECORDED || loop_ == nullptr) {
    playing_ = nullptr;
    return;
  }
  // Next moves the cursor, so it is called once per update and the helpers read playing_ instead.
  playing_ = loop_->Next();
  NpcControl* d = dummy_.Get();
  if (playing_ == nullptr || d == nullptr) return;
  if (LoopDown("ATK")) attackSinceStep_ = true;
  // A guard held in the loop ends when the loop lets go.
  if (d->currentStateID() == StateID::BLOCK_STATE && !LoopHeld("BLOCK")) {
    blockTime_ = 0;
    Enter(StateID::IDLE_STATE);
  }
}
