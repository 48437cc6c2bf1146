// The hit rules shared by both fighters. A blow is decided once into a HitOutcome (DecideBlow for
// an attack box's blow, DecideHit for the victim's side), then applied: the attacker's side
// (HitOpponent), the trace, the victim's side (OnGetHit's three branches and the damage). A
// counter's strike back and a fatal blow's death wait in HitFollowUps until the blow has been
// applied.
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "fighters/BaseCharacter.h"
#include "fighters/BattleTrace.h"
#include "fighters/BlowReport.h"
#include "fighters/EnumNames.h"
#include "fighters/HitOutcome.h"
#include "fighters/kit/FighterEffectSpam.h"

namespace {

bool IsComboStep(StateID id) {
  return id == StateID::ATTACK_COMBO_0_STATE || id == StateID::ATTACK_COMBO_1_STATE ||
         id == StateID::ATTACK_COMBO_2_STATE || id == StateID::ATTACK_COMBO_3_STATE;
}

// A fighter standing in its counter stance with the window open, against a hit that allows it.
bool CountersHit(const BaseCharacter& defender, const HitData& hit) {
  return defender.canCounterAtk && defender.currentStateID() == StateID::COUNTER_STATE && hit.canCounter;
}

std::string_view NameOf(const BaseCharacter* fighter) {
  return fighter != nullptr && fighter->gameObject() != nullptr
             ? std::string_view(fighter->gameObject()->name())
             : std::string_view("<none>");
}

// Damage of `damageType` dealt by `attacker` (its damage_base times the multiplier, truncated).
int DamageOf(const BaseCharacter* attacker, HitDamageType damageType) {
  if (attacker == nullptr) return 0;
  const float product =
      static_cast<float>(attacker->damage_base) * static_cast<float>(static_cast<int>(damageType));
  // The margin keeps factors without an exact float (1.15 × 20) from losing a point.
  return product > 0 ? static_cast<int>(product + 1e-3f) : static_cast<int>(product);
}

void TraceHit(const BaseCharacter* attacker, const BaseCharacter* victim, const HitOutcome& outcome) {
  if (!BattleTrace::Enabled()) return;
  engine::Json record = BattleTrace::Record("hit", NameOf(attacker));
  record["attacker"] = NameOf(attacker);
  record["victim"] = NameOf(victim);
  record["index"] = static_cast<int>(outcome.index);
  record["indexName"] = EnumName(outcome.index);
  record["type"] = outcome.hit != nullptr ? EnumName(outcome.hit->hitType) : std::string_view();
  record["result"] = HitResultName(outcome.result);
  record["damage"] = outcome.damage;
  BattleTrace::Emit(record);
}

// The block and counter steps of a normal or hard hit on `victim`. True when the hit was taken
// by the block or turned by the counter (no damage).
bool AbsorbHit(BaseCharacter& victim, const HitOutcome& outcome, const engine::Vector3& position) {
  if (outcome.result == HitResult::BLOCKED) {
    if (victim.currentState != nullptr) victim.currentState->RefreshState(nullptr);
    return true;
  }
  if (outcome.result != HitResult::COUNTERED) return false;
  // The window is spent, so the strike back cannot be countered back into this stance.
  victim.canCounterAtk = false;
  const HitData* counter = outcome.strikeBack;
  if (counter == nullptr) {
    engine::Log::Error(
        "{}: /hitDataList has no hit with index COUNTER (11), needed by fighter '{}' to counter",
        victim.levelPowerInfo != nullptr ? victim.levelPowerInfo->sourceFile : "<no form>", NameOf(&victim));
  } else if (BaseCharacter* attacker = victim.opponent.Get()) {
    // Struck once the countered blow is applied, not from inside the attacker's resolution.
    HitFollowUps::Defer(
        [target = engine::Ref<BaseCharacter>(attacker), counter, direction = victim.GetOpDirection()] {
          if (BaseCharacter* struck = target.Get())
            struck->OnGetHit(counter, engine::Vector3(0, 0, 0), direction);
        });
  }
  HitFollowUps::Defer(
      [self = engine::Ref<BaseCharacter>(&victim), counter, position, spark = outcome.counterSpark] {
        BaseCharacter* fighter = self.Get();
        if (fighter == nullptr) return;
        // Struck back in turn (the attacker countered the counter), the stance is already left.
        if (fighter->currentStateID() == StateID::COUNTER_STATE) fighter->currentState->RefreshState(nullptr);
        if (spark && counter != nullptr && !counter->hitFx.empty()) {
          if (FighterEffectSpam* spam = fighter->effectSpam.Get()) {
            if (engine::Transform* fx = spam->SpawnPrefab(counter->hitFx))
              fx->SetPosition(position + fighter->GetOpDirection());
          }
        }
      });
  return true;
}

struct FollowUpPass {
  std::vector<HitFollowUps::Step> waiting;  // a stack: the back runs next
  std::vector<HitFollowUps::Step> raised;   // queued by the running step, in order
  int steps = 0;
};

FollowUpPass* activePass = nullptr;

void RunStep(FollowUpPass& pass, const HitFollowUps::Step& step) {
  ++pass.steps;
  step();
  // What the step queued runs next, in its order, ahead of what was queued before it.
  pass.waiting.insert(pass.waiting.end(), std::make_move_iterator(pass.raised.rbegin()),
                      std::make_move_iterator(pass.raised.rend()));
  pass.raised.clear();
}

}  // namespace

std::string_view HitResultName(HitResult result) {
  switch (result) {
    case HitResult::DROPPED:
      return "dropped";
    case HitResult::BLOCKED:
      return "blocked";
    case HitResult::COUNTERED:
      return "countered";
    case HitResult::LANDED:
      return "landed";
  }
  return "dropped";
}

HitOutcome DecideHit(const BaseCharacter& victim, const HitData& hit) {
  HitOutcome outcome;
  outcome.index = hit.index;
  outcome.hit = &hit;
  // A fallen fighter is past every reaction.
  if (victim.IsDead()) return outcome;
  outcome.shake = hit.hitAnimation != HitAnimation::NONE;
  const HitType type = hit.hitType;
  if (type != HitType::NORMAL && type != HitType::HARD && type != HitType::BROKEN) return outcome;
  const bool guarded = type != HitType::BROKEN;
  if (guarded && victim.currentStateID() == StateID::BLOCK_STATE) {
    outcome.result = HitResult::BLOCKED;
  } else if (guarded && CountersHit(victim, hit)) {
    outcome.result = HitResult::COUNTERED;
    outcome.strikeBack = victim.GetHitData(HitDataIndexName::COUNTER);
    outcome.counterSpark = type == HitType::NORMAL;
  } else {
    outcome.result = HitResult::LANDED;
    outcome.hurts = !victim.IsTraining();
    outcome.damage = outcome.hurts ? DamageOf(victim.opponent.Get(), hit.damageType) : 0;
    outcome.fatal = outcome.hurts && victim.HP() - outcome.damage <= 0;
    outcome.reaction = type == HitType::HARD ? StateID::HIT_HARD_STATE : StateID::HIT_NORMAL_STATE;
    outcome.refreshReaction = victim.currentStateID() == outcome.reaction;
  }
  return outcome;
}

HitOutcome DecideBlow(const BaseCharacter& attacker) {
  const BaseCharacter& op = *attacker.opponent.Get();
  const StateID own = attacker.currentStateID();
  const HitData* hit = attacker.GetHitData(attacker.currentHitDataIndex);
  const bool pushedIntoAttack = own == StateID::PUSH_MOVE_STATE && IsComboStep(op.currentStateID());
  if (pushedIntoAttack || hit == nullptr) {
    HitOutcome dropped;
    dropped.index = attacker.currentHitDataIndex;
    dropped.hit = hit;
    dropped.stopsAtAttacker = true;
    dropped.lacksHit = hit == nullptr && !pushedIntoAttack;
    return dropped;
  }
  HitOutcome outcome = DecideHit(op, *hit);
  // The attacker judges by the victim's stance alone: a broken hit on a block looks blocked, a
  // block-breaking one landed, whatever the victim then takes.
  if (CountersHit(op, *hit)) {
    outcome.attackerSees = HitResult::COUNTERED;
  } else if (op.currentStateID() == StateID::BLOCK_STATE && !hit->canBreakBlock) {
    outcome.attackerSees = HitResult::BLOCKED;
    outcome.attackNews = true;
  } else {
    outcome.attackerSees = HitResult::LANDED;
    outcome.attackNews = IsComboStep(own) || own == StateID::DASH_ATTACK_STATE;
  }
  outcome.runInReached = attacker.currentHitDataIndex == HitDataIndexName::STRONG_ATK_MOVE;
  return outcome;
}

void HitFollowUps::Run(const Step& step) {
  if (activePass != nullptr) {
    step();
    return;
  }
  // One pass at a time: its lists keep their storage from blow to blow.
  static FollowUpPass pass;
  pass.waiting.clear();
  pass.raised.clear();
  pass.steps = 0;
  activePass = &pass;
  // A step that throws must not leave the next blow queuing into a dead pass.
  struct Close {
    ~Close() { activePass = nullptr; }
  } close;
  RunStep(pass, step);
  while (!pass.waiting.empty()) {
    Step next = std::move(pass.waiting.back());
    pass.waiting.pop_back();
    RunStep(pass, next);
  }
}

void HitFollowUps::Defer(Step step) {
  if (activePass == nullptr) {
    step();
    return;
  }
  activePass->raised.push_back(std::move(step));
}

int HitFollowUps::CurrentStep() {
  return activePass != nullptr ? activePass->steps : 0;
}

void BaseCharacter::HitOpponent(const engine::Vector3& position) {
  BaseCharacter* op = opponent.Get();
  if (op == nullptr || _isDead) return;
  const auto blow = [this, op, &position] {
    const HitOutcome outcome = DecideBlow(*this);
    if (outcome.stopsAtAttacker) {
      if (outcome.lacksHit) {
        engine::Log::Error("{}: /hitDataList has no hit with index {} ({}), used by fighter '{}'",
                           levelPowerInfo != nullptr ? levelPowerInfo->sourceFile : std::string("<no form>"),
                           EnumName(outcome.index), static_cast<int>(outcome.index), FighterName());
      }
      TraceHit(this, op, outcome);
      return;
    }
    ShowBlow(outcome, position);
    op->TakeHit(outcome, position, GetOpDirection());
  };
  // By reference: the step fits in the function's own storage instead of the heap.
  HitFollowUps::Run(std::cref(blow));
}

void BaseCharacter::ShowBlow(const HitOutcome& outcome, const engine::Vector3& position) {
  // The look follows what the blow did: a blow the guard stopped (a block-breaking one too) sparks
  // where it met the guard, whichever attack threw it; one that went through, a broken hit on a
  // block included, shows as landed. The attacker's news below still goes by its own view.
  const bool decided = outcome.result == HitResult::BLOCKED || outcome.result == HitResult::LANDED;
  const HitResult look = decided ? outcome.result : outcome.attackerSees;
  if (look == HitResult::BLOCKED) {
    if (FighterEffectSpam* spam = effectSpam.Get()) spam->SpawnBlockFX(position);
    PlaySound(SoundIndex::HIT_3);
  } else if (look == HitResult::LANDED) {
    if (!outcome.hit->hitFx.empty()) {
      if (FighterEffectSpam* spam = effectSpam.Get()) {
        if (engine::Transform* fx = spam->SpawnPrefab(outcome.hit->hitFx))
          fx->SetPosition(position + 10.0f * GetOpDirection());
      }
    }
    PlaySound(outcome.hit->hitSound);
  }
  if (outcome.attackerSees == HitResult::BLOCKED) {
    if (currentState != nullptr) currentState->RefreshState(MakeStateParam<AtkStateParam>(false, true));
  } else if (outcome.attackerSees == HitResult::LANDED) {
    if (outcome.attackNews && currentState != nullptr)
      currentState->RefreshState(MakeStateParam<AtkStateParam>(true, false));
  }
  // The strong attack's run-in learns that it reached the opponent.
  if (outcome.runInReached && currentState != nullptr) currentState->RefreshState(nullptr);
}

void BaseCharacter::OnGetHit(const HitData* hitData, const engine::Vector3& hitPosition,
                             const engine::Vector3& atkDirection) {
  if (hitData == nullptr) {
    engine::Log::Error("fighter '{}': struck by a hit without hit data; ignored", FighterName());
    return;
  }
  const auto strike = [&] { TakeHit(DecideHit(*this, *hitData), hitPosition, atkDirection); };
  // By reference: the step fits in the function's own storage instead of the heap.
  HitFollowUps::Run(std::cref(strike));
}

void BaseCharacter::TakeHit(const HitOutcome& outcome, const engine::Vector3& hitPosition,
                            const engine::Vector3& atkDirection) {
  TraceHit(opponent.Get(), this, outcome);
  if (outcome.hit != nullptr) {
    BlowReport report;
    report.attacker = opponent.Get();
    report.victim = this;
    report.result = outcome.result;
    const bool spared = !outcome.hurts && outcome.result == HitResult::LANDED;
    report.damage = spared ? DamageOf(opponent.Get(), outcome.hit->damageType) : outcome.damage;
    const bool placed = hitPosition.x != 0 || hitPosition.y != 0;
    report.position = placed ? hitPosition : transform()->position();
    Battle().ReportBlow(report);
  }
  if (outcome.result == HitResult::DROPPED) {
    if (outcome.shake) ShakeCamera(false);
    return;
  }
  auto hitParam = MakeStateParam<HitSatetParam>(outcome.hit, atkDirection);
  switch (outcome.hit->hitType) {
    case HitType::NORMAL:
      OnGetNormalHit(outcome, hitParam, hitPosition);
      break;
    case HitType::HARD:
      OnGetHardHit(outcome, hitParam, hitPosition);
      break;
    case HitType::BROKEN:
      OnGetBrokenHit(outcome, hitParam, hitPosition);
      break;
  }
  if (!outcome.shake) return;
  // After a strike back or a death the shake waits for them, as it always came after them.
  if (outcome.result == HitResult::COUNTERED || outcome.fatal) {
    HitFollowUps::Defer([self = engine::Ref<BaseCharacter>(this)] {
      if (const BaseCharacter* fighter = self.Get()) fighter->ShakeCamera(false);
    });
  } else {
    ShakeCamera(false);
  }
}

void BaseCharacter::OnGetNormalHit(const HitOutcome& outcome, const std::shared_ptr<HitSatetParam>& hitParam,
                                   const engine::Vector3& position) {
  if (AbsorbHit(*this, outcome, position)) return;
  OnGetDame(outcome);
  EnterReaction(outcome, hitParam);
}

void BaseCharacter::OnGetHardHit(const HitOutcome& outcome, const std::shared_ptr<HitSatetParam>& hitParam,
                                 const engine::Vector3& position) {
  if (AbsorbHit(*this, outcome, position)) return;
  OnGetDame(outcome);
  EnterReaction(outcome, hitParam);
}

void BaseCharacter::OnGetBrokenHit(const HitOutcome& outcome, const std::shared_ptr<HitSatetParam>& hitParam,
                                   const engine::Vector3& /*position*/) {
  OnGetDame(outcome);
  EnterReaction(outcome, hitParam);
}

void BaseCharacter::EnterReaction(const HitOutcome& outcome, const std::shared_ptr<HitSatetParam>& hitParam) {
  // A fatal blow leaves the fighter to its death handler, queued by SetHP.
  if (outcome.fatal) return;
  if (outcome.refreshReaction) {
    if (currentState != nullptr) currentState->RefreshState(hitParam);
  } else {
    ChangeState(outcome.reaction, hitParam);
  }
}

void BaseCharacter::OnGetDame(const HitOutcome& outcome) {
  if (!outcome.hurts) return;
  SetHP(HP() - outcome.damage);
}
