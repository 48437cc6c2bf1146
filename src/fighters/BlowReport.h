#pragma once
// What the battle hears of every blow that reaches a fighter, after it is decided and before it is
// applied: tools around the fight (combo read-outs, training read-outs) read it; nothing in the
// fight depends on it.

#include "engine/core/Math.h"
#include "fighters/HitOutcome.h"

class BaseCharacter;

struct BlowReport {
  const BaseCharacter* attacker = nullptr;  // may be null (a blow without an opponent)
  const BaseCharacter* victim = nullptr;
  HitResult result = HitResult::DROPPED;
  // HP the blow takes; where nobody is hurt (training) the HP it would take had it landed.
  int damage = 0;
  engine::Vector3 position{0, 0, 0};  // where it struck (the victim's position when it has none)
};
