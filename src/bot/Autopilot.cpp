#include "bot/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/input/ProgrammableSource.h"
#include "fighters/PlayerControl.h"

namespace {
// Distance between the fighters' positions below which blows reach.
constexpr float kMeleeRange = 85.0f;
// Distance below which the pilot starts to take an incoming attack seriously.
constexpr float kThreatRange = 140.0f;

// reaction, block %, counter % of answers, attack cadence, dash-attack %, charge below KI
constexpr Autopilot::Skill kSkills[Autopilot::kMaxSkill + 1] = {
    {24, 5, 0, 14, 0, 0},  // 0: mashes slowly, barely defends
    {16, 20, 10, 10, 10, 20}, {10, 40, 20, 8, 40, 30},
    {6, 60, 30, 6, 70, 40},   {3, 80, 35, 5, 95, 50},  // 4: reads attacks, chases every knock-down
};
}  // namespace

const Autopilot::Skill& Autopilot::SkillFor(int level) {
  return kSkills[std::clamp(level, 0, kMaxSkill)];
}

Autopilot::Autopilot(engine::ProgrammableSource& source, int level)
    : source_(source), level_(std::clamp(level, 0, kMaxSkill)), skill_(SkillFor(level)) {}

int Autopilot::Roll() {
  return engine::Random::Range(0, 10000) % 100;
}

bool Autopilot::IsAttacking(const BaseCharacter& fighter) {
  const StateID id = fighter.currentStateID();
  return IsComboState(id) || id == StateID::ATTACK_STRONG_STATE || id == StateID::DASH_ATTACK_STATE ||
         id == StateID::PUSH_MOVE_STATE || id == StateID::DASH_STATE;
}

void Autopilot::LetGo() {
  source_.Clear();
  threatTimer_ = -1;
  blockFrames_ = 0;
  charging_ = false;
}

void Autopilot::FlyTowards(const engine::Vector3& from, const engine::Vector3& to) {
  const engine::Vector2 d{to.x - from.x, to.y - from.y};
  // A small dead band keeps the stick from jittering when level with the opponent.
  source_.SetAxis("Horizontal", std::abs(d.x) > 8 ? (d.x > 0 ? 1.0f : -1.0f) : 0.0f);
  source_.SetAxis("Vertical", std::abs(d.y) > 12 ? (d.y > 0 ? 1.0f : -1.0f) : 0.0f);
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
  const engine::Vector3 me = player->transform()->position();
  const engine::Vector3 them = op->transform()->position();
  const float distance = glm::length(them - me);

  // Holding block: keep it until its time runs out.
  if (blockFrames_ > 0) {
    --blockFrames_;
    source_.SetAxis("Horizontal", 0);
    source_.SetAxis("Vertical", 0);
    source_.SetButton("BLOCK", blockFrames_ > 0);
    return;
  }
  source_.Release("BLOCK");

  // A threat: the opponent attacks within reach. Answer it after the reaction time.
  if (IsAttacking(*op) && distance < kThreatRange) {
    if (threatTimer_ < 0) {
      threatTimer_ = skill_.reactionFrames;
      answerBlock_ = Roll() < skill_.blockChance;
    }
  } else {
    threatTimer_ = -1;
  }
  if (threatTimer_ == 0 && answerBlock_) {
    threatTimer_ = -1;
    if (Roll() < skill_.counterChance && !op->canBeDashAtk) {
      source_.Tap("TELEPORT");  // no dash attack possible: the teleport button counters
    } else {
      blockFrames_ = 24 + skill_.reactionFrames;
      source_.Press("BLOCK");
    }
    return;
  }
  if (threatTimer_ > 0) --threatTimer_;

  // Chase a reeling opponent with a dash attack.
  if (op->canBeDashAtk && player->KI() >= 10 && Roll() < skill_.dashAttackChance) {
    source_.Tap("TELEPORT");
    return;
  }

  // Charge KI at a safe distance.
  const bool safe = distance > 3 * kMeleeRange && !IsAttacking(*op);
  if (charging_ && (!safe || player->IsMaxKi() || player->KI() >= 70)) charging_ = false;
  if (!charging_ && safe && player->KI() < static_cast<float>(skill_.chargeBelowKi)) charging_ = true;
  source_.SetButton("CHARGE", charging_);
  if (charging_) {
    source_.SetAxis("Horizontal", 0);
    source_.SetAxis("Vertical", 0);
    return;
  }

  if (distance > kMeleeRange) {
    FlyTowards(me, them);
    attackTimer_ = 0;
    return;
  }
  // In reach: stand and string the combo.
  source_.SetAxis("Horizontal", 0);
  source_.SetAxis("Vertical", 0);
  if (attackTimer_ > 0) {
    --attackTimer_;
    return;
  }
  source_.Tap("ATK");
  attackTimer_ = skill_.attackCadence;
}
