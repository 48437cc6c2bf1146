#include "bot/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/input/ProgrammableSource.h"
#include "fighters/ButtonNames.h"
#include "fighters/CharacterInfo.h"
#include "fighters/PlayerControl.h"
#include "fighters/states/UltimateSkillStates.h"

namespace {
// reaction, block %, counter % of answers, attack cadence, dash-attack %, charge below KI,
// aim slack, pause %, breathe frames, ki %, charge up to
constexpr Autopilot::Skill kSkills[Autopilot::kMaxSkill + 1] = {
    {26, 8, 0, 16, 5, 0, 30, 30, 50, 0, 70},  // 0: mashes slowly from wherever it is, barely defends
    {16, 25, 10, 12, 20, 20, 22, 20, 38, 0, 70},
    {8, 45, 20, 8, 45, 30, 14, 12, 22, 15, 70},
    {5, 65, 30, 6, 75, 40, 10, 6, 22, 30, 100},
    {3, 85, 35, 5, 95, 50, 6, 2, 16, 40, 100},  // 4: reads attacks, lines up, chases, spends its KI
};

// Frames a block is held at least once raised; then as long as the opponent keeps attacking.
constexpr int kMinBlockFrames = 20;
// Frames between two rolls of the pause chance, and how long a pause lasts.
constexpr int kDecideFrames = 30;
constexpr int kPauseFrames = 24;
// The blows' reach between positions, a little short of the boxes' edge.
constexpr float kReach = 76.0f;
// Closer than this the bodies overlap and the boxes swing past each other: step back first.
constexpr float kTooClose = 34.0f;
// A thumb does not flick the stick every frame: a steering change holds at least this long.
constexpr int kMinSteerFrames = 4;
// Frames it watches a struggle's power bar before tapping: this many, plus up to kStruggleSpread
// more. The bar tops out about a second into its first sweep; a player who has seen it before taps
// around there, sometimes a little early or late.
constexpr int kStruggleWatchFrames = 40;
constexpr int kStruggleSpread = 20;

bool IsReeling(StateID id) {
  return id == StateID::HIT_NORMAL_STATE || id == StateID::HIT_HARD_STATE;
}

float Sign(float v) {
  return v > 0 ? 1.0f : -1.0f;
}
}  // namespace

const Autopilot::Skill& Autopilot::SkillFor(int level) {
  return kSkills[std::clamp(level, 0, kMaxSkill)];
}

Autopilot::Autopilot(engine::ProgrammableSource& source, int level, std::uint64_t seed)
    : source_(source), random_(seed), level_(std::clamp(level, 0, kMaxSkill)), skill_(SkillFor(level)) {}

bool Autopilot::TapInStruggle(const PlayerControl& player) {
  const auto* ultimate = dynamic_cast<const UltimateSkillStateBase*>(player.currentState);
  if (ultimate == nullptr || !ultimate->m_IsHitOtherUltimate) {
    struggleFrames_ = -1;
    return false;
  }
  if (struggleFrames_ < 0) {
    struggleFrames_ = 0;
    struggleTapAt_ = kStruggleWatchFrames + Roll() * kStruggleSpread / 100;
  }
  // Tapping on until the struggle is decided: a tap the bar is not ready for is not taken.
  if (++struggleFrames_ >= struggleTapAt_) source_.Tap(kButtonScreenTab);
  return true;
}

int Autopilot::Roll() {
  return random_.Range(0, 10000) % 100;
}

bool Autopilot::IsAttacking(const BaseCharacter& fighter) {
  const StateID id = fighter.currentStateID();
  return IsComboState(id) || id == StateID::ATTACK_STRONG_STATE || id == StateID::DASH_ATTACK_STATE ||
         id == StateID::PUSH_MOVE_STATE || id == StateID::DASH_STATE || id == StateID::COUNTER_ACTIVE_STATE;
}

void Autopilot::LetGo() {
  source_.Clear();
  steerX_ = steerY_ = 0;
  steerHold_ = 0;
  threatTimer_ = -1;
  blockFrames_ = 0;
  pauseFrames_ = 0;
  charging_ = false;
}

void Autopilot::Stick(float x, float y) {
  source_.SetAxis(kAxisHorizontal, x);
  source_.SetAxis(kAxisVertical, y);
}

void Autopilot::Steer(float x, float y) {
  if ((x != steerX_ || y != steerY_) && steerHold_ > 0) {
    --steerHold_;
    Stick(steerX_, steerY_);
    return;
  }
  if (x != steerX_ || y != steerY_) steerHold_ = kMinSteerFrames - 1;
  steerX_ = x;
  steerY_ = y;
  Stick(x, y);
}

bool Autopilot::LineUp(const engine::Vector3& me, const engine::Vector3& them) {
  const float slack = static_cast<float>(skill_.aimSlack);
  const float gapX = them.x - me.x;
  const float gapY = them.y - me.y;
  // Stay on the side it is on; the striking spot is level with the opponent.
  const float side = gapX > 0 ? -1.0f : 1.0f;
  const float toX = them.x + side * kStrikeSpacing - me.x;
  const bool tooClose = std::abs(gapX) < kTooClose && std::abs(gapY) < kTooClose;
  const bool levelY = std::abs(gapY) <= slack;
  const bool inReach = std::abs(gapX) <= kReach + slack * 0.25f && !tooClose;
  if (levelY && inReach && std::abs(toX) <= slack + 6.0f) {
    Steer(0, 0);
    return true;
  }
  const float x = std::abs(toX) > 6.0f ? Sign(toX) : 0.0f;
  const float y = std::abs(gapY) > std::min(slack, 10.0f) ? Sign(gapY) : 0.0f;
  Steer(x, y);
  return false;
}

bool Autopilot::Defend(PlayerControl& player, const BaseCharacter& op, float distance) {
  const bool threat = IsAttacking(op) && distance < kThreatRange;
  // Holding block: keep it for its minimum and while the blows keep coming.
  if (source_.IsHeld(kButtonBlock)) {
    if (blockFrames_ > 0) --blockFrames_;
    if (blockFrames_ > 0 || threat) {
      Stick(0, 0);
      return true;
    }
    source_.Release(kButtonBlock);
  }
  if (!threat) {
    threatTimer_ = -1;
    return false;
  }
  if (threatTimer_ < 0) {
    threatTimer_ = skill_.reactionFrames;
    answerBlock_ = Roll() < skill_.blockChance;
  }
  if (threatTimer_ > 0) {
    --threatTimer_;
    return false;
  }
  if (!answerBlock_) return false;
  // Answered once per attack: a missed answer stays missed until the attack ends.
  answerBlock_ = false;
  const StateID mine = player.currentStateID();
  const bool free = mine == StateID::IDLE_STATE || mine == StateID::MOVE_STATE;
  if (free && Roll() < skill_.counterChance && !op.canBeDashAtk) {
    Stick(0, 0);
    // No dash attack possible: the teleport button takes the counter stance.
    source_.Tap(kButtonTeleport);
    return true;
  }
  blockFrames_ = kMinBlockFrames;
  Stick(0, 0);
  source_.Press(kButtonBlock);
  return true;
}

bool Autopilot::UseKi(const PlayerControl& player, float distance) {
  if (skill_.kiChance == 0 || player.levelPowerInfo == nullptr) return false;
  if (--kiTimer_ > 0) return false;
  kiTimer_ = kDecideFrames;
  if (Roll() >= skill_.kiChance) return false;
  const CharacterInfo& form = *player.levelPowerInfo;
  const float ki = player.KI();
  const StateID mine = player.currentStateID();
  // What a player would pick on seeing the bar: the biggest thing it pays for.
  if (mine == StateID::CHARGE_KI_STATE) {
    if (ki < form.ultimateMoveData.kiCost) return false;
    source_.Tap(kButtonKi);
    return true;
  }
  // The stick stays as it is: a fighter on the move that lets go of it stops before it looks at
  // the special or transform press.
  if (player.canTransform && ki >= form.chargeEnergyData.tranformNeedKi && Roll() < 50) {
    source_.Tap(kButtonTransformPower);
    return true;
  }
  if (player.canPowerUp && player.IsMaxKi()) {
    Stick(0, 0);
    source_.Tap(kButtonCharge);
    return true;
  }
  if (player.hasSpecialSkill && ki >= form.specialSkillData.kiCost && distance < 8 * kReach) {
    source_.Tap(kButtonSpecial);
    return true;
  }
  // A blast is fired on the way in: the stick keeps steering.
  if (ki >= form.normalMoveData.kiCost && distance > 2 * kReach) source_.Tap(kButtonKi);
  return false;
}

void Autopilot::Drive(PlayerControl* player) {
  BaseCharacter* op = player != nullptr ? player->opponent.Get() : nullptr;
  if (player == nullptr || op == nullptr || player->IsDead() || op->IsDead()) {
    LetGo();
    return;
  }
  const StateID mine = player->currentStateID();
  if (mine == StateID::NULL_STATE || mine == StateID::WIN_STATE) {
    LetGo();
    return;
  }
  if (TapInStruggle(*player)) return;
  const engine::Vector3 me = player->transform()->position();
  const engine::Vector3 them = op->transform()->position();
  const float distance = glm::length(them - me);

  if (IsReeling(mine)) {
    // Nothing answers while reeling; a person lets go and waits.
    LetGo();
    attackTimer_ = skill_.reactionFrames / 2;
    return;
  }
  if (Defend(*player, *op, distance)) {
    charging_ = false;
    return;
  }

  // In a combo: keep pressing at its cadence; chase the finisher with a dash attack.
  if (IsComboState(mine)) {
    breathe_ = skill_.breatheFrames;
    Stick(0, 0);
    if (mine == StateID::ATTACK_COMBO_3_STATE && op->canBeDashAtk) {
      if (--attackTimer_ <= 0) {
        if (Roll() < skill_.dashAttackChance) source_.Tap(kButtonTeleport);
        attackTimer_ = skill_.attackCadence;
      }
    } else if (--attackTimer_ <= 0) {
      source_.Tap(kButtonAtk);
      attackTimer_ = skill_.attackCadence;
    }
    return;
  }
  const bool free = mine == StateID::IDLE_STATE || mine == StateID::MOVE_STATE;
  if (!free && mine != StateID::CHARGE_KI_STATE) {
    Stick(0, 0);  // a dash, a push or a stance runs its course
    return;
  }

  // Chase a reeling opponent with a dash attack (decided once per knock-down).
  if (op->canBeDashAtk && IsReeling(op->currentStateID()) && player->KI() >= 10) {
    if (attackTimer_ <= 0) {
      attackTimer_ = skill_.attackCadence * 2;
      if (Roll() < skill_.dashAttackChance) {
        Stick(0, 0);
        source_.Tap(kButtonTeleport);
        return;
      }
    }
  }

  // Now and then a hesitant player just stands there a moment.
  if (pauseFrames_ > 0) {
    --pauseFrames_;
    Stick(0, 0);
    return;
  }
  if (--decideTimer_ <= 0) {
    decideTimer_ = kDecideFrames;
    if (Roll() < skill_.pauseChance) {
      pauseFrames_ = kPauseFrames;
      Stick(0, 0);
      return;
    }
  }

  if (UseKi(*player, distance)) {
    charging_ = false;
    return;
  }

  // Charge KI at a safe distance.
  const bool safe = distance > 3 * kReach && !IsAttacking(*op);
  const bool enough = player->IsMaxKi() || player->KI() >= static_cast<float>(skill_.chargeUpTo);
  if (charging_ && (!safe || enough)) charging_ = false;
  if (!charging_ && safe && player->KI() < static_cast<float>(skill_.chargeBelowKi)) charging_ = true;
  source_.SetButton(kButtonCharge, charging_);
  if (charging_) {
    Stick(0, 0);
    return;
  }

  if (!LineUp(me, them)) {
    attackTimer_ = std::max(attackTimer_ - 1, skill_.reactionFrames / 3);
    return;
  }
  // Lined up: swing after a beat, and not straight after the last string.
  if (breathe_ > 0) --breathe_;
  if (--attackTimer_ > 0 || breathe_ > 0) return;
  source_.Tap(kButtonAtk);
  attackTimer_ = skill_.attackCadence;
}
