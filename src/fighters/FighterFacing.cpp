// Facing the opponent and the geometric queries the states and skills use.

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "fighters/BaseCharacter.h"
#include "fighters/CheckAtkCollider.h"
#include "fighters/FighterMoveController2D.h"

namespace {

const engine::Vector3 kWorldRight{1, 0, 0};

// Unit vector along `v`, or (0, 0, 0) for a vector too short to have a direction.
engine::Vector3 Normalized(const engine::Vector3& v) {
  const float length = glm::length(v);
  return length > 1e-5f ? v / length : engine::Vector3(0, 0, 0);
}

// The attack box the current clip has switched on, or null.
const engine::Transform* ActiveAttackBox(const engine::Transform& body) {
  for (int i = 0; i < body.childCount(); ++i) {
    const engine::Transform* child = body.GetChild(i);
    if (child->gameObject()->activeSelf() && child->gameObject()->GetComponent<CheckAtkCollider>() != nullptr)
      return child;
  }
  return nullptr;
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

engine::Vector3 BaseCharacter::AimAttackBox() {
  engine::Transform* body = bodyTrans.Get();
  const engine::Transform* self = cacheTrans.Get();
  const BaseCharacter* other = opponent.Get();
  const FighterMoveController2D* otherMover = other != nullptr ? other->moveHandler.Get() : nullptr;
  const engine::BoxCollider2D* target = otherMover != nullptr ? otherMover->bodyBoxCollider.Get() : nullptr;
  const engine::Transform* box = body != nullptr ? ActiveAttackBox(*body) : nullptr;
  if (box == nullptr || self == nullptr || target == nullptr || other->cacheTrans.Get() == nullptr) {
    UpdateFacingEnemy();
    return GetAtkDirection();
  }
  const engine::Vector3 me = self->position();
  const engine::Vector2 toBody = target->worldBox().center - engine::Vector2(me.x, me.y);
  // The box in the body's frame (its collider's offset included), mirrored with the body.
  engine::Vector2 strike{box->localPosition().x, box->localPosition().y};
  if (const auto* boxCollider = box->gameObject()->GetComponent<engine::BoxCollider2D>())
    strike += boxCollider->offset();
  const float distance = glm::length(toBody);
  const float reach = glm::length(strike);
  if (distance < 1.0f || reach < 1.0f) {
    UpdateFacingEnemy();
    return GetAtkDirection();
  }
  isFacingRight = other->cacheTrans->position().x > me.x;
  const float side = isFacingRight ? strike.y : -strike.y;
  const engine::Vector2 to = toBody / distance;
  engine::Vector2 travel;
  float turn;
  if (distance > reach) {
    // Far: the box's line of flight, parallel to the body's forward axis, runs through the
    // body's centre; the forward axis turns off the line to it by the angle the box's lift is
    // seen at from there.
    turn = -std::atan2(side, std::sqrt(distance * distance - side * side));
  } else {
    // Within the box's reach no such line exists: point the box itself at the centre and back
    // off along the line until the box sits on it (the two cases meet where distance equals
    // reach).
    turn = -std::atan2(side, strike.x);
    travel = -to;
  }
  const engine::Vector2 forward{to.x * std::cos(turn) - to.y * std::sin(turn),
                                to.x * std::sin(turn) + to.y * std::cos(turn)};
  if (distance > reach) travel = forward;
  body->SetLocalScale(isFacingRight ? engine::Vector3(1, 1, 1) : engine::Vector3(-1, 1, 1));
  body->SetRight(isFacingRight ? engine::Vector3(forward, 0) : engine::Vector3(-forward, 0));
  return {travel.x, travel.y, 0};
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
