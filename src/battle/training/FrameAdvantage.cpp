/*
 * Notes the first frame each side is free after a blow and subtracts the two.
 */
#include "battle/training/FrameAdvantage.h"

void FrameAdvantageClock::OnBlow(bool attackerIsPlayer, int /*frame*/) {
  open_ = true;
  attackerIsPlayer_ = attackerIsPlayer;
  attackerFree_.reset();
  defenderFree_.reset();
}

void FrameAdvantageClock::Tick(int frame, bool attackerFree, bool defenderFree) {
  if (!open_) return;
  if (attackerFree && !attackerFree_) attackerFree_ = frame;
  if (defenderFree && !defenderFree_) defenderFree_ = frame;
  if (!attackerFree_ || !defenderFree_) return;
  // Attacker free at 110 and defender at 114 gives +4; the result stays until another exchange
  // closes.
  advantage_ = *defenderFree_ - *attackerFree_;
  open_ = false;
}
