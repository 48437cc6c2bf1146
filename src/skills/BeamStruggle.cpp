// The struggle of two beams: both stop where they met; the player's beam waits for the tap on the
// power bar, the bot's draws a random power; the player's sequence decides for both, and the
// player wins ties.
#include <fmt/format.h>

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "fighters/BaseCharacter.h"
#include "fighters/BattleTrace.h"
#include "fighters/BeamPowerBar.h"
#include "skills/BeamSkill.h"

namespace {
constexpr int kBotPowerMin = 600;
constexpr int kBotPowerEnd = 1000;  // exclusive
constexpr float kResultShowTime = 1.0f;

std::string_view OwnerName(const BaseSkill* beam) {
  const BaseCharacter* owner = beam != nullptr ? beam->m_Owner.Get() : nullptr;
  return owner != nullptr ? std::string_view(owner->gameObject()->name()) : std::string_view();
}

// One record per decided struggle, from the player's side: both powers and who won.
void TraceDecision(const BaseSkill& mine, int playerPower, const BaseSkill* other, int botPower, bool isWin) {
  if (!BattleTrace::Enabled()) return;
  engine::Json record = BattleTrace::Record("struggle", OwnerName(&mine));
  record["playerPower"] = playerPower;
  record["botPower"] = botPower;
  record["winner"] = isWin ? OwnerName(&mine) : OwnerName(other);
  BattleTrace::Emit(record);
}
}  // namespace

BeamPowerBar* BeamSkill::PowerBar() const {
  const BaseCharacter* owner = m_Owner.Get();
  return owner != nullptr ? owner->Battle().PowerBar() : nullptr;
}

void BeamSkill::LockInStruggle(BaseSkill* other) {
  isStartedPowerFight = true;
  currentSpeed = 0;
  // The two tips are put into each other: the winner starts pushing, not rushing.
  isHittingKiBeam = true;
  opUltimateSkill = other;
  Trace("struggle", other->KindName());
  SendToOwnerState(false, true, false);
}

void BeamSkill::StartPowerSequence() {
  const BaseCharacter* owner = m_Owner.Get();
  if (owner != nullptr && owner->team == TEAM::BLUE) {
    if (BeamPowerBar* bar = PowerBar()) powerSequence_ = StartCoroutine(PlayerPower(bar));
  } else {
    powerSequence_ = StartCoroutine(BotPower());
  }
}

engine::Coroutine BeamSkill::PlayerPower(BeamPowerBar* bar) {
  OnPowerDrawStarts();
  barShown_ = true;
  bar->ActivePowerBar();
  co_await engine::NextFrame();
  // No time limit: the struggle waits for the tap.
  while (!bar->IsDone())
    co_await engine::NextFrame();
  skillPower = bar->GetPower();
  OnPowerDrawn();
  // A beam that has not drawn yet reports 0.
  BaseSkill* other = opUltimateSkill.Get();
  const int otherPower = other != nullptr ? other->GetSkillPower() : 0;
  const bool isWin = skillPower >= otherPower;
  TraceDecision(*this, skillPower, other, otherPower, isWin);
  bar->SetResult(fmt::format("{0} VS {1}", skillPower, otherPower), isWin ? "WIN" : "LOSE");
  co_await engine::WaitForSeconds(kResultShowTime);
  bar->DisablePowerBar();
  barShown_ = false;
  SetPowerFightResult(isWin);
  if ((other = opUltimateSkill.Get()) != nullptr) other->SetPowerFightResult(!isWin);
}

engine::Coroutine BeamSkill::BotPower() {
  OnPowerDrawStarts();
  co_await engine::NextFrame();
  skillPower = engine::Random::Range(kBotPowerMin, kBotPowerEnd);
  OnPowerDrawn();
}

void BeamSkill::SetPowerFightResult(bool isWin) {
  isEndPowerFight = true;
  isWinPowerFight = isWin;
  Trace(isWin ? "won" : "lost");
}

bool BeamSkill::OpponentLeftStruggle() const {
  const BaseSkill* other = opUltimateSkill.Get();
  return other == nullptr || other->endSkill;
}

void BeamSkill::StopPowerSequence() {
  if (powerSequence_) StopCoroutine(powerSequence_);
  powerSequence_ = {};
  if (BeamPowerBar* bar = barShown_ ? PowerBar() : nullptr) bar->DisablePowerBar();
  barShown_ = false;
}

void BeamSkill::ClaimAbandonedStruggle() {
  StopPowerSequence();
  OnPowerDrawn();
  SetPowerFightResult(true);
}
