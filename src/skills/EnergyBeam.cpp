/*
 * Sizes the standard beam and runs its side of a struggle. The beam that finds the other works out
 * one meeting point, and both stretch to it and start their power sequences.
 */
#include "skills/EnergyBeam.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void EnergyBeam::ReadSpriteWidths() {
  startSprWidth = SpriteWidth(startPoint.Get());
  midSprWidth = SpriteWidth(midPoint.Get());
  endSprWidth = SpriteWidth(endPoint.Get());
  // Makes the body start at its natural width: with muzzle 20, body 10 and head 30 the offset is
  // 40, and the launch length 50 leaves 10.
  offsetWidth = startSprWidth + endSprWidth - midSprWidth;
}

void EnergyBeam::ResetForLaunch() {
  ShowClash(false);
  // The last launch ended squashed.
  engine::Vector3 scale = transform()->localScale();
  scale.y = 1;
  transform()->SetLocalScale(scale);
  currentDistance = startSprWidth + endSprWidth;
}

void EnergyBeam::ShowClash(bool shown) {
  if (engine::GameObject* clash = BEAM_FIGHT_OBJ.Get()) clash->SetActive(shown);
}

void EnergyBeam::ReachTo(const engine::Vector3& point) {
  currentDistance = glm::distance(engine::Vector2(StartPosition()), engine::Vector2(point)) + kMeetOverlap;
  Draw();
}

void EnergyBeam::MeetBeam(BaseSkill* other) {
  const engine::Vector3 meetingPoint = (GetBeamEndPoint() + other->GetBeamEndPoint()) * 0.5f;
  ReachTo(meetingPoint);
  StartPowerSequence();
  other->StartBeamFight(this, meetingPoint);
}

void EnergyBeam::StartBeamFight(BaseSkill* opUltimateSkill, const engine::Vector3& fightPoint) {
  // A beam already struggling or ending keeps its state.
  if (isStartedPowerFight || endSkill || opUltimateSkill == nullptr) return;
  LockInStruggle(opUltimateSkill);
  ReachTo(fightPoint);
  StartPowerSequence();
}

void EnergyBeam::SpecialHitBeam() {
  if (endSkill) return;
  // Otherwise a player's sequence would go on waiting for the tap with the bar showing.
  StopPowerSequence();
  ShowClash(true);
  endSkill = true;
  Trace("broken");
  StartCoroutine(Broken());
}

engine::Coroutine EnergyBeam::Broken() {
  co_await engine::WaitForSeconds(kBrokenShowTime);
  SquashThenFinish();
}
