/*
 * Plays the battle controls by simple fixed rules: do nothing, sweep and mash, or fly to a spot
 * above the opponent. Each Drive call sets the controls for one frame, and outside a running fight
 * it clears them.
 */
#include "bot/ScriptedPilots.h"

#include <cmath>

#include "engine/input/ProgrammableSource.h"
#include "fighters/ButtonNames.h"
#include "fighters/PlayerControl.h"

namespace {
// A fighter and an opponent, both standing, and the fight not over.
bool InFight(const PlayerControl* player) {
  if (player == nullptr || player->IsDead()) return false;
  const BaseCharacter* op = player->opponent.Get();
  return op != nullptr && !op->IsDead() && player->currentStateID() != StateID::WIN_STATE;
}

// Full stick towards `gap`, none within the slack: the fighters read only the stick's direction.
float Steer(float gap, float slack) {
  // The slack stops the stick from flipping back and forth around the target.
  if (std::abs(gap) <= slack) return 0.0f;
  return gap > 0 ? 1.0f : -1.0f;
}
}  // namespace

void IdlePilot::Drive(PlayerControl*) {
  source_.Clear();
}

MasherPilot::MasherPilot(engine::ProgrammableSource& source, std::uint64_t seed)
    : source_(source), random_(seed) {
  // Range excludes its upper bound, so this draws 0 or 1, and the limits below need + 1 to include
  // the maximum.
  sweep_ = random_.Range(0, 2) == 0 ? -1.0f : 1.0f;
  sweepLeft_ = random_.Range(kMinSweepFrames, kMaxSweepFrames + 1);
  teleportLeft_ = random_.Range(kMinTeleportFrames, kMaxTeleportFrames + 1);
}

void MasherPilot::Drive(PlayerControl* player) {
  if (!InFight(player)) {
    source_.Clear();
    return;
  }
  if (--sweepLeft_ <= 0) {
    sweep_ = -sweep_;
    sweepLeft_ = random_.Range(kMinSweepFrames, kMaxSweepFrames + 1);
  }
  source_.SetAxis(kAxisHorizontal, sweep_);
  source_.SetAxis(kAxisVertical, 0);
  // Taps on the first fighting frame and then on every kAttackEvery-th; frames outside the fight
  // are not counted.
  if (frame_++ % kAttackEvery == 0) source_.Tap(kButtonAtk);
  if (--teleportLeft_ <= 0) {
    source_.Tap(kButtonTeleport);
    teleportLeft_ = random_.Range(kMinTeleportFrames, kMaxTeleportFrames + 1);
  }
}

void HoverPilot::Drive(PlayerControl* player) {
  // Once arrived, the pilot stays put even if the opponent moves away.
  if (arrived_ || !InFight(player)) {
    source_.Clear();
    return;
  }
  const engine::Vector3 me = player->transform()->position();
  const engine::Vector3 them = player->opponent->transform()->position();
  const float x = Steer(them.x - me.x, kSlack);
  const float y = Steer(them.y + kHeight - me.y, kSlack);
  if (x == 0 && y == 0) {
    arrived_ = true;
    source_.Clear();
    return;
  }
  source_.SetAxis(kAxisHorizontal, x);
  source_.SetAxis(kAxisVertical, y);
}
