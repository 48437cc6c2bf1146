/*
 * Makes the computer fighter's choices from distance, KI, alerts and percent rolls. A thinking
 * method either enters a state at once or stores a task and returns to idle, whose next decision
 * turns the task into a state. States that lead into another, such as a dash before an attack,
 * leave the follow-up in the fighter's queueState. InitData has to run first, since without a
 * fighter nothing is entered. A pending delayed change raises isChangingState, which holds back
 * new decisions until the change is made or cancelled.
 */
#include "bot/BOTControl.h"

#include <memory>
#include <utility>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "fighters/BattleHost.h"
#include "fighters/NpcControl.h"

void BOTControl::InitData(NpcControl* parent) {
  _parent = engine::Ref<NpcControl>(parent);
  _mTrans = engine::Ref<engine::Transform>(parent != nullptr ? parent->transform() : nullptr);
  currentTask = TaskIndex::None;
  const BattleHost& battle = parent != nullptr ? parent->Battle() : NoBattle::I();
  _isTranningMode = battle.Mode() == GameMode::TRANING;
  // A copy: the bot must not depend on the lifetime of the battle settings' list.
  _levelSetting = battle.GetBotSettingData();
  // Points into this object, so a later write to _levelSetting changes the tuning in use at once.
  botParam = &_levelSetting;
}

// The four combo steps share one flag, so a reader can tell that a combo is running but not which
// step it has reached.
BOTControl::ALERT BOTControl::AlertFor(StateID stateID) {
  switch (stateID) {
    case StateID::COUNTER_STATE:
      return COUNTER;
    case StateID::ATTACK_COMBO_0_STATE:
    case StateID::ATTACK_COMBO_1_STATE:
    case StateID::ATTACK_COMBO_2_STATE:
    case StateID::ATTACK_COMBO_3_STATE:
      return ATTACK_NORMAL;
    case StateID::ATTACK_STRONG_STATE:
      return ATTACK_STRONG;
    case StateID::NORMAL_KI_SKILL_STATE:
      return NORMAL_SKILL;
    case StateID::ULTIMATE_KI_SKILL_STATE:
      return ULTIMATE_SKILL;
    case StateID::SPECIAL_KI_SKILL_STATE:
      return SPECIAL_SKILL;
    default:
      return NONE;
  }
}

// Alerts add up within a frame: a combo step and a normal skill give 1 | 2 | 16 = 19. The NONE bit
// stays set, so test single flags with HasAlert rather than comparing the set with 0.
void BOTControl::Alert(StateID stateID) {
  const ALERT flag = AlertFor(stateID);
  if (flag != NONE) alertFlag |= flag;
}

// ---- Rolls and small helpers

int BOTControl::DrawPercent() {
  // 10000 is a multiple of 100, so each remainder is equally likely; a draw of 4237 gives 37.
  return engine::Random::Range(0, 10000) % 100;
}

// A rate of 30 succeeds on 0 to 29, a rate of 0 never and a rate of 100 always. Each call uses up
// a draw whatever the rate, so adding, removing or reordering rolls shifts the later random
// numbers of a replay.
bool BOTControl::Roll(std::int32_t rate) {
  return DrawPercent() < rate;
}

const BOTSetting& BOTControl::Param() const {
  static const BOTSetting none{};
  return botParam != nullptr ? *botParam : none;
}

bool BOTControl::CanEnter(StateID id) const {
  const NpcControl* fighter = _parent.Get();
  return fighter != nullptr && fighter->CanEnterState(id);
}

// Does not ask CanEnter; callers that depend on the answer check it first.
void BOTControl::Enter(StateID id, StateParamPtr param) {
  if (NpcControl* fighter = _parent.Get()) fighter->ChangeState(id, std::move(param));
}

float BOTControl::GetOpDistance() const {
  const NpcControl* fighter = _parent.Get();
  // The 0 counts as being inside any positive range, so a missing opponent looks like one within
  // reach.
  if (fighter == nullptr || fighter->opponent.Get() == nullptr) return 0;
  return glm::length(fighter->opponent->transform()->position() - fighter->transform()->position());
}

// ---- Task control

void BOTControl::EndCurrentTask() {
  // Leaves a pending delayed change running, which EndAtkStrongThinging relies on.
  currentTask = TaskIndex::None;
  Enter(StateID::IDLE_STATE);
}

// A rest still running in restTime is kept, so the idle decision waits it out before it carries
// out the new task.
void BOTControl::ForceChangeTask(TaskIndex _taskIndex) {
  currentTask = _taskIndex;
  Enter(StateID::IDLE_STATE);
}

void BOTControl::ForceStopTask() {
  currentTask = TaskIndex::None;
  // A stopped coroutine never reaches its own clean-up, so the handle and the flag are reset here;
  // a flag left set would silence the thinking methods for good.
  if (_pendingChange) StopCoroutine(_pendingChange);
  _pendingChange = {};
  isChangingState = false;
}

void BOTControl::CompleteTask() {
  currentTask = TaskIndex::None;
}

void BOTControl::ExecuteState(StateID nextState, StateParamPtr param, float delay) {
  if (_pendingChange) StopCoroutine(_pendingChange);
  _pendingChange = {};
  isChangingState = false;
  _pendingChange = StartCoroutine(DelayedChange(nextState, std::move(param), delay));
}

// The parameters are taken by value because they must live in the coroutine's frame; references
// would dangle once ExecuteState has returned.
engine::Coroutine BOTControl::DelayedChange(StateID nextState, StateParamPtr param, float delay) {
  isChangingState = true;
  co_await engine::WaitForSeconds(delay);
  // Dropped before the new state is entered, or decisions made during that entry would be turned
  // away.
  isChangingState = false;
  // Cleared before the change, so that whatever the new state does may start another one.
  _pendingChange = {};
  Enter(nextState, std::move(param));
}

// Unlike ForceStopTask this keeps currentTask, so the idle decision can take it up again later.
void BOTControl::OnDisable() {
  if (_pendingChange) StopCoroutine(_pendingChange);
  _pendingChange = {};
  isChangingState = false;
}

void BOTControl::DashAttackFollowUp(bool delayed) {
  NpcControl* fighter = _parent.Get();
  if (fighter == nullptr) return;
  const float dashTime =
      fighter->levelPowerInfo != nullptr ? fighter->levelPowerInfo->dashAtkStateData.dashTime : 0.0f;
  // The upper bound of Range is exclusive, hence the + 1 that lets RIGHT_DOWN be drawn. The cast
  // needs every number between LEFT and RIGHT_DOWN to be a valid direction.
  const auto direction = static_cast<Direction>(
      engine::Random::Range(static_cast<int>(Direction::LEFT), static_cast<int>(Direction::RIGHT_DOWN) + 1));
  auto param = MakeStateParam<DashSatetParam>(direction, dashTime);
  // The queue is filled at once even for a delayed dash, so it already holds the dash attack while
  // the delay runs.
  fighter->queueState = StateID::DASH_ATTACK_STATE;
  // Must come before the std::move calls below, which may leave param empty.
  fighter->queueParam = param;
  if (delayed) {
    ExecuteState(StateID::DASH_STATE, std::move(param), kDashFollowUpDelay);
  } else {
    fighter->ChangeState(StateID::DASH_STATE, std::move(param));
  }
}

void BOTControl::StartStrongRunIn() {
  NpcControl* fighter = _parent.Get();
  if (fighter == nullptr) return;
  fighter->queueState = StateID::ATTACK_STRONG_STATE;
  fighter->ChangeState(StateID::PUSH_MOVE_STATE, MakeStateParam<PushMoveSatetParam>(PushType::STRONG_MOVE));
}

// currentTask survives the rest. If the opponent is still in reach afterwards, the idle decision
// attacks directly; if not, it sends the bot back to moving, and arriving costs another rest.
bool BOTControl::RestBeforeAction() {
  const float delay = Param().action_delay;
  if (delay <= 0) return false;
  restTime = delay;
  Enter(StateID::IDLE_STATE);
  return true;
}

void BOTControl::BlockFor(float seconds) {
  // Set before the block state is entered, so that BlockTime already gives the new length to that
  // state.
  blockTime = seconds;
  Enter(StateID::BLOCK_STATE);
}

// ---- Choosing tasks

TaskIndex BOTControl::ChooseMeleeTask() {
  const BOTSetting& p = Param();
  const int r = DrawPercent();
  if (r < p.atk_strong_rate) return TaskIndex::WantToStrongAtk;
  if (r < p.atk_strong_rate + p.atk_combo_rate) return TaskIndex::WantToAtk;
  return TaskIndex::WantToCounter;
}

// Tries tasks in a fixed order: transform, power up, charge when at range, melee, then the ranged
// skills. Each roll happens only if the earlier choices fell through, so the order decides both
// the odds and the number of draws.
void BOTControl::GetNewTask() {
  const NpcControl* fighter = _parent.Get();
  if (fighter == nullptr) return;
  const BOTSetting& p = Param();
  const float d = GetOpDistance();
  const bool atRange = d > p.melee_range;

  // Transforming only makes sense when not already the stronger form.
  const BaseCharacter* op = fighter->opponent.Get();
  // Equal levels count as not ahead (2 - 2 = 0), while missing power info on either side rules
  // transforming out.
  const bool notAhead = fighter->levelPowerInfo != nullptr && op != nullptr &&
                        op->levelPowerInfo != nullptr &&
                        fighter->levelPowerInfo->powerLv - op->levelPowerInfo->powerLv <= 0;

  TaskIndex task = TaskIndex::None;
  // CanEnter stands before Roll so that an unavailable state costs no draw.
  if (notAhead && CanEnter(StateID::TRANSFORM_STATE) && Roll(p.transorm_rate)) {
    task = TaskIndex::WantToTransform;
  } else if (CanEnter(StateID::POWER_UP_STATE) && Roll(p.powerup_rate)) {
    task = TaskIndex::WantToPowerUp;
  } else {
    if (atRange) {
      const float ki = fighter->KI();
      // With 15 KI the bot charges without a roll, with 50 it rolls charge_rate, and from 70 up it
      // goes on to the power-up roll.
      if (ki < kMustChargeKi || (ki < kMayChargeKi && Roll(p.charge_rate))) {
        task = TaskIndex::WantToChargeEnergy;
      } else if (Roll(p.powerup_rate)) {
        task = TaskIndex::WantToPowerUp;
      }
    }
    if (task == TaskIndex::None) {
      if (Roll(p.melee_rate)) {
        // This rest comes before setting out; a bot that then has to walk up rests again on
        // arrival, through RestBeforeAction.
        restTime = p.action_delay;
        task = ChooseMeleeTask();
      } else if (atRange) {
        // Later rates apply only to what the earlier ones left: with 40 for the normal and 50 for
        // the ultimate skill, the ultimate gets half of the remaining 60, so 30 percent.
        if (Roll(p.normal_skill_rate)) {
          task = TaskIndex::WantToNormalMove;
        } else if (Roll(p.ultimate_skill_rate)) {
          task = TaskIndex::WantToUltimateMove;
        } else if (Roll(p.special_skill_rate)) {
          task = TaskIndex::WantToSpecialMove;
        }
      }
    }
  }
  currentTask = task;
}

// ---- Decision points

void BOTControl::IdleStateThinking() {
  // Only this decision point checks for training; there the idle bot neither guards, rests nor
  // picks a task.
  if (_isTranningMode) return;
  // A combo started in reach is guarded against even while resting, as the charging bot does;
  // otherwise an idle bot stands still between the hits of a string and is hit again at once.
  if (!isChangingState && HasAlert(ATTACK_NORMAL) && GetOpDistance() < Param().defend_move_range &&
      Roll(Param().counter_atk_rate)) {
    BlockFor(kBlockHitByCombo);
    return;
  }
  // Runs down even while a delayed change is pending. The frame that uses up the rest still
  // returns, so the bot acts on the next one.
  if (restTime > 0) {
    restTime -= engine::Time::deltaTime();
    return;
  }
  if (isChangingState) return;
  NpcControl* fighter = _parent.Get();
  if (fighter == nullptr) return;
  if (const BaseCharacter* op = fighter->opponent.Get(); op != nullptr && op->IsDead()) {
    Enter(StateID::WIN_STATE);
    return;
  }
  // Choosing and acting take separate frames, which lets a rest set by GetNewTask run before the
  // task is carried out.
  if (currentTask == TaskIndex::None) {
    GetNewTask();
    return;
  }

  const BOTSetting& p = Param();
  const float d = GetOpDistance();
  // A skill the bot cannot afford yet turns into charging for it.
  auto skillOrCharge = [this](StateID skill) { Enter(CanEnter(skill) ? skill : StateID::CHARGE_KI_STATE); };
  // The task stays set after the state is entered. A melee task out of reach goes to the move
  // state, where MoveStateThinking uses it to decide what to do on arrival.
  switch (currentTask) {
    case TaskIndex::WantToAtk:
      Enter(d < p.melee_range ? StateID::ATTACK_COMBO_0_STATE : StateID::MOVE_STATE);
      break;
    case TaskIndex::WantToStrongAtk:
      if (d < p.strong_atk_range) {
        StartStrongRunIn();
      } else {
        Enter(StateID::MOVE_STATE);
      }
      break;
    case TaskIndex::WantToCounter:
      Enter(d < p.melee_range ? StateID::COUNTER_STATE : StateID::MOVE_STATE);
      break;
    case TaskIndex::WantToUltimateMove:
      skillOrCharge(StateID::ULTIMATE_KI_SKILL_STATE);
      break;
    case TaskIndex::WantToSpecialMove:
      skillOrCharge(StateID::SPECIAL_KI_SKILL_STATE);
      break;
    case TaskIndex::WantToTransform:
      Enter(StateID::TRANSFORM_STATE);
      break;
    case TaskIndex::WantToPowerUp:
      skillOrCharge(StateID::POWER_UP_STATE);
      break;
    case TaskIndex::WantToChargeEnergy:
      Enter(StateID::CHARGE_KI_STATE);
      break;
    case TaskIndex::WantToNormalMove:
      skillOrCharge(StateID::NORMAL_KI_SKILL_STATE);
      break;
    case TaskIndex::None:
      break;
  }
}

// Blocking is tried first, and answering with the same kind of skill only if that roll fails. With
// defend_rate 60 and a counter rate of 50, an ultimate the bot can match is blocked 60 times in
// 100, answered 20 times and ignored 20 times.
bool BOTControl::ReactToSkillAlerts() {
  const BOTSetting& p = Param();
  if (HasAlert(NORMAL_SKILL) && Roll(p.defend_rate)) {
    BlockFor(kBlockNormalSkill);
    return true;
  }
  if (HasAlert(ULTIMATE_SKILL)) {
    if (Roll(p.defend_rate)) {
      BlockFor(kBlockBigSkill);
      return true;
    }
    if (CanEnter(StateID::ULTIMATE_KI_SKILL_STATE) && Roll(p.counter_ultimate_skill_rate)) {
      ForceChangeTask(TaskIndex::WantToUltimateMove);
      return true;
    }
  }
  if (HasAlert(SPECIAL_SKILL)) {
    if (Roll(p.defend_rate)) {
      BlockFor(kBlockBigSkill);
      return true;
    }
    if (CanEnter(StateID::SPECIAL_KI_SKILL_STATE) && Roll(p.counter_special_skill_rate)) {
      ForceChangeTask(TaskIndex::WantToSpecialMove);
      return true;
    }
  }
  return false;
}

void BOTControl::MoveStateThinking() {
  if (isChangingState) return;
  NpcControl* fighter = _parent.Get();
  if (fighter == nullptr) return;
  // Comes before the range checks, so a skill alert can interrupt even an arrival.
  if (ReactToSkillAlerts()) return;

  const BOTSetting& p = Param();
  const float d = GetOpDistance();
  if (d < p.melee_range) {
    moveDirection = {0, 0};
    // Melee range is tested before the strong attack's own range, so any task other than combo or
    // counter is dropped this close and idle picks a new one.
    if (currentTask != TaskIndex::WantToAtk && currentTask != TaskIndex::WantToCounter) {
      EndCurrentTask();
      return;
    }
    if (RestBeforeAction()) return;
    Enter(currentTask == TaskIndex::WantToAtk ? StateID::ATTACK_COMBO_0_STATE : StateID::COUNTER_STATE);
    return;
  }
  if (d < p.strong_atk_range && currentTask == TaskIndex::WantToStrongAtk) {
    moveDirection = {0, 0};
    if (RestBeforeAction()) return;
    StartStrongRunIn();
    return;
  }
  const engine::Vector3 toOp = fighter->GetOpDirection();
  moveDirection = {toOp.x, toOp.y};
}

void BOTControl::ChargeEnergyStateThinking(bool isMaxKi) {
  if (isChangingState) return;
  // There is no return here: the checks below still run in this frame and may replace idle with a
  // block or a new task.
  if (isMaxKi) EndCurrentTask();
  if (ReactToSkillAlerts()) return;

  const BOTSetting& p = Param();
  // Skill alerts were answered at any distance; the reactions from here on need the opponent
  // close.
  if (GetOpDistance() >= p.defend_move_range) return;
  if (HasAlert(ATTACK_NORMAL) && Roll(p.counter_atk_rate)) {
    BlockFor(kBlockCombo);
    return;
  }
  if (HasAlert(ATTACK_STRONG) && Roll(p.counter_strong_atk_rate)) {
    ForceChangeTask(TaskIndex::WantToAtk);
    return;
  }
  if (HasAlert(COUNTER) && Roll(p.counter_counter_rate)) {
    ForceChangeTask(TaskIndex::WantToStrongAtk);
    return;
  }
  // Rolled on every close frame, so a low rate soon adds up: at 10 percent, ten rolls in a row all
  // fail only about 35 times in 100.
  if (Roll(p.melee_rate)) ForceChangeTask(ChooseMeleeTask());
}

void BOTControl::BlockStateThinking() {
  if (isChangingState) return;
  // Replaces the stored length rather than adding to it, so repeated hits do not pile up block
  // time.
  if (HasAlert(ATTACK_NORMAL)) blockTime = kBlockHitByCombo;
  const BOTSetting& p = Param();
  if (GetOpDistance() < p.melee_range && Roll(p.block_counter_rate)) ForceChangeTask(TaskIndex::WantToAtk);
}

void BOTControl::AtkComboThinking(StateID nextComboState, const AtkStateData& stateData, bool isHitOp,
                                  bool isHitBlock) {
  if (isChangingState) return;
  NpcControl* fighter = _parent.Get();
  if (fighter == nullptr) return;
  const BOTSetting& p = Param();

  if (isHitOp || isHitBlock) missedSteps_ = 0;
  if (isHitOp) {
    // A dash takes precedence over a push when the step asks for both. Either one carries the
    // fighter along first, with the next combo step queued behind it.
    if (stateData.needDash) {
      fighter->queueState = nextComboState;
      fighter->ChangeState(StateID::DASH_STATE,
                           MakeStateParam<DashSatetParam>(stateData.dashDirection, stateData.dashTime));
    } else if (!stateData.needPush) {
      fighter->ChangeState(nextComboState);
    } else {
      fighter->queueState = nextComboState;
      fighter->ChangeState(StateID::PUSH_MOVE_STATE,
                           MakeStateParam<PushMoveSatetParam>(PushType::STRONG_MOVE));
    }
    return;
  }
  if (!isHitBlock) {
    // Counted before the stop roll, so the miss that triggers the rush uses no draw.
    if (MissedTooOften()) return;
    if (Roll(p.stop_atk_rate)) {
      EndCurrentTask();
      return;
    }
    // A step that needed to land starts the combo over.
    ExecuteState(stateData.needHitEnemy ? StateID::ATTACK_COMBO_0_STATE : nextComboState, nullptr,
                 kMissedStepDelay);
    return;
  }
  // The swing was blocked: a strong attack may break the guard, and a failed roll leaves task and
  // state as they are.
  if (Roll(p.break_block_rate)) ForceChangeTask(TaskIndex::WantToStrongAtk);
}

bool BOTControl::MissedTooOften() {
  // The first two misses in a row return false and the third starts the rush. Ending a task does
  // not reset the count, so misses carry over into the next combo until a step lands or is
  // blocked.
  if (++missedSteps_ < kMissedStepsBeforeRush) return false;
  // Swinging again from where it stands has missed step after step (the opponent is beyond the
  // swings, straight above or below, say): the rush flies its strike to the opponent wherever it is.
  missedSteps_ = 0;
  ForceChangeTask(TaskIndex::WantToStrongAtk);
  return true;
}

void BOTControl::EndAtkComboThinking(bool isHitOp) {
  if (isChangingState) return;
  if (isHitOp) {
    missedSteps_ = 0;
  } else if (MissedTooOften()) {
    return;
  }
  if (isHitOp && CanEnter(StateID::DASH_ATTACK_STATE) && Roll(Param().dash_atk_combo_rate)) {
    DashAttackFollowUp(true);
    return;
  }
  // Only the task is cleared; unlike EndCurrentTask, this does not send the fighter to idle.
  currentTask = TaskIndex::None;
}

void BOTControl::EndAtkStrongThinging() {
  if (isChangingState) return;
  // Needs no hit, unlike the end of a combo, where only a last step that landed may lead to a dash
  // attack.
  if (CanEnter(StateID::DASH_ATTACK_STATE) && Roll(Param().dash_atk_strong_rate)) DashAttackFollowUp(true);
  // Idle until the delayed dash starts (the pending change keeps the idle decision quiet).
  EndCurrentTask();
}

void BOTControl::DashAtkThinging() {
  if (isChangingState) return;
  // Cleared first because the chaining branch below sets no task, while the two skill branches set
  // their own.
  currentTask = TaskIndex::None;
  const BOTSetting& p = Param();
  if (CanEnter(StateID::SPECIAL_KI_SKILL_STATE) && Roll(p.end_combo_with_special_rate)) {
    ForceChangeTask(TaskIndex::WantToSpecialMove);
  } else if (CanEnter(StateID::ULTIMATE_KI_SKILL_STATE) && Roll(p.end_combo_with_ultimate_rate)) {
    ForceChangeTask(TaskIndex::WantToUltimateMove);
  } else if (CanEnter(StateID::DASH_ATTACK_STATE)) {
    // Dash attacks chain while the bot can afford them and the opponent can be dash-attacked.
    DashAttackFollowUp(false);
  }
}

// While another blast stays possible, a stop rate of 5 lets the bot linger for 20 calls on
// average.
void BOTControl::NormalMoveThinging() {
  if (isChangingState) return;
  // Lingers in the finished blast until a stop roll succeeds or another blast is out of reach.
  if (CanEnter(StateID::NORMAL_KI_SKILL_STATE) && !Roll(Param().normal_skill_stop_rate)) return;
  EndCurrentTask();
}

// Like the three end decisions below, it returns early during a pending change, because going idle
// then would disturb a follow-up that is already on its way.
void BOTControl::EndSpecialSkillThinking() {
  if (isChangingState) return;
  EndCurrentTask();
}

void BOTControl::EndUltimateSkillThinking() {
  if (isChangingState) return;
  EndCurrentTask();
}

void BOTControl::EndPowerUpThinging() {
  if (isChangingState) return;
  EndCurrentTask();
}

void BOTControl::EndTransformThinging() {
  if (isChangingState) return;
  EndCurrentTask();
}
