// Facing the opponent and the geometric queries the states and skills use.

#include <glm/geometric.hpp>

#include "fighters/BaseCharacter.h"
#include "fighters/FighterMoveController2D.h"

namespace {

const engine::Vector3 kWorldRight{1, 0, 0};

// Unit vector along `v`, or (0, 0, 0) for a vector too short to have a direction.
engine::Vector3 Normalized(const engine::Vector3& v) {
  const float length = glm::length(v);
  return length > 1e-5f ? v / length : engine::Vector3(0, 0, 0);
}

}  // namespace

void BaseCharacter::FaceOpponent(bool alwaysTilt) {
  engine::Transform* body = bodyTrans.Get();
  engine::Transform* self = cacheTrans.Get();
  BaseCharacter* other = opponent.Get();
  if (body == nullptr || self == nullptr || other == nullptr || other->cacheTrans.Get() == nullptr) return;
  const engine::Vector3 me = self->position();
  const engine::Vector3 op = other->cacheTrans->position();
  isFacingRight = op.x > me.x;
  body->SetLocalScale(isFacingRight ? engine::Vector3(1, 1, 1) : engine::Vector3(-1, 1, 1));
  const FighterMoveController2D* mover = moveHandler.Get();
  const bool grounded = mover != nullptr && mover->IsGrounded();
  if (!alwaysTilt && grounded) {
    body->SetRight(kWorldRight);
    return;
  }
  // The mirrored body points its front at the opponent when its right axis runs away from it.
  const engine::Vector3 tilt = Normalized(isFacingRight ? op - me : me - op);
  body->SetRight(tilt == engine::Vector3(0, 0, 0) ? kWorldRight : tilt);
}

void BaseCharacter::UpdateFacingEnemy() {
  FaceOpponent(false);
}
void BaseCharacter::ForceFacingEnemy() {
  FaceOpponent(true);
}

void BaseCharacter::StopFacingEnemy() {
  if (engine::Transform* body = bodyTrans.Get()) body->SetRight(kWorldRight);
}

engine::Vector3 BaseCharacter::CalculatorSpawnPosition(const engine::Vector3& offset) {
  engine::Transform* point = tmpTrans.Get();
  if (point == nullptr) return cacheTrans.Get() != nullptr ? cacheTrans->position() + offset : offset;
  point->SetLocalPosition(offset);
  return point->position();
}

engine::Vector3 BaseCharacter::GetOpDirection() const {
  const BaseCharacter* other = opponent.Get();
  if (other == nullptr || cacheTrans.Get() == nullptr || other->cacheTrans.Get() == nullptr) return {0, 0, 0};
  return Normalized(other->cacheTrans->position() - cacheTrans->position());
}

float BaseCharacter::GetOpHight() const {
  const BaseCharacter* other = opponent.Get();
  if (other == nullptr || cacheTrans.Get() == nullptr || other->cacheTrans.Get() == nullptr) return 0;
  return other->cacheTrans->position().y - cacheTrans->position().y;
}

engine::Vector3 BaseCharacter::GetAtkDirection() const {
  const FighterMoveController2D* mover = moveHandler.Get();
  const engine::Transform* self = cacheTrans.Get();
  if (mover != nullptr && mover->IsGrounded() && self != nullptr) {
    return isFacingRight ? self->right() : -self->right();
  }
  return GetOpDirection();
}
