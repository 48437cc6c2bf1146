// The fighter's trail, draw order and camera shake, as the states ask for them.
#include "fighters/BaseCharacter.h"
#include "fighters/kit/GhostEffect.h"

// The colour comes from the current form, so the trail starts only once the form data is set.
void BaseCharacter::RunGhostTrail() {
  GhostEffect* ghost = ghostEffect.Get();
  if (ghost != nullptr && levelPowerInfo != nullptr) ghost->RunGhostFx(levelPowerInfo->ghostColor);
}

void BaseCharacter::StopGhostTrail() {
  if (GhostEffect* ghost = ghostEffect.Get()) ghost->StopGhostFx();
}

void BaseCharacter::SetSortingOrder(int order) {
  if (GhostEffect* ghost = ghostEffect.Get()) ghost->SetSprSortingOrder(order);
}

void BaseCharacter::ShakeCamera(bool strong) const {
  Battle().ShakeCamera(strong);
}

void BaseCharacter::ShowCloseUp() const {
  const engine::Transform* body = bodyTrans.Get();
  // The body's tilt is read separately because the target passed is the root. Without a body the
  // angle is 0.
  Battle().ShowTarget(cacheTrans.Get(), body != nullptr ? body->localEulerZ() : 0.0f);
}
