/*
 * Keeps a fighter inside the stage box by arithmetic on its position. Update rebuilds the contact
 * flags each frame, while Move, MoveATK and Nudge trim a requested displacement before changing
 * the root's position. The flags use colliderSize and colliderOffset, whereas the trimming uses
 * the body box and kFootDepth, so the two sets of measures must agree for a resting fighter to
 * count as grounded. Awake has to run first, because it finds the stage, body box and shadow that
 * the rest relies on.
 */
#include "fighters/FighterMoveController2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Physics2D.h"

namespace {
// Distance of the position above the floor at which downward movement stops. The fighter's
// position is its ground contact plus this, whatever its body height.
constexpr float kFootDepth = 20.0f;

// Diagonals are returned with length 1.41 and NONE with a random length, so the caller must
// normalise the result.
engine::Vector2 DashOffsetDirection(Direction direction) {
  switch (direction) {
    case Direction::LEFT:
      return {-1, 0};
    case Direction::RIGHT:
      return {1, 0};
    case Direction::UP:
      return {0, 1};
    case Direction::DOWN:
      return {0, -1};
    case Direction::LEFT_UP:
      return {-1, 1};
    case Direction::LEFT_DOWN:
      return {-1, -1};
    case Direction::RIGHT_UP:
      return {1, 1};
    case Direction::RIGHT_DOWN:
      return {1, -1};
    case Direction::NONE:
      return {engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f)};
  }
  return {1, 0};
}
}  // namespace

void FighterMoveController2D::Awake() {
  engine::Transform* root = transform();
  _mTrans = engine::Ref<engine::Transform>(root);
  if (engine::GameObject* map = engine::GameObject::FindWithTag("MAP")) {
    mapInfo = engine::InterfaceRef<StageBounds>(map->GetComponent<StageBounds>());
  }
  if (mapInfo.Get() == nullptr) {
    engine::Log::Warning("{}: no stage (an object tagged MAP with a stage box) to move in",
                         gameObject()->name());
  }
  engine::Transform* body = root->Find("BODY");
  if (body != nullptr) {
    bodyBoxCollider =
        engine::Ref<engine::BoxCollider2D>(body->gameObject()->GetComponent<engine::BoxCollider2D>());
  }
  if (bodyBoxCollider.Get() == nullptr) {
    // Templates may keep the body box on the root; either serves the clipping.
    bodyBoxCollider = engine::Ref<engine::BoxCollider2D>(gameObject()->GetComponent<engine::BoxCollider2D>());
  }
  engine::Transform* shadow = body != nullptr ? body->Find("SHADOW") : nullptr;
  if (shadow == nullptr) shadow = root->Find("SHADOW");
  if (shadow != nullptr) shadowObj = engine::Ref<engine::GameObject>(shadow->gameObject());
  IsLive = true;

  // Hung under the first child so that the point follows that child's mirroring and tilt; a root
  // without children holds the point itself.
  engine::Transform* first = root->childCount() > 0 ? root->GetChild(0) : root;
  engine::GameObject* point = engine::GameObject::Create("DashPoint", first);
  point->transform()->SetLocalPosition({0, 0, 0});
  point->transform()->SetLocalScale({1, 1, 1});
  _dashPoint = engine::Ref<engine::Transform>(point->transform());
}

void FighterMoveController2D::Update() {
  // The old ground flag must be saved before the reset clears it, or landing could not be told
  // from standing. Since `below` starts false, a fighter already on the floor in its first frame
  // counts as landing.
  collisionState.wasGroundedLastFrame = collisionState.below;
  collisionState.reset();
  CheckMapCollider();
  if (!collisionState.wasGroundedLastFrame && collisionState.below)
    collisionState.becameGroundedThisFrame = true;
  if (engine::GameObject* shadow = shadowObj.Get()) {
    shadow->SetActive(collisionState.below && IsLive);
    // The shadow may hang under the tilting body, so its right axis is levelled again every frame.
    shadow->transform()->SetRight({1, 0, 0});
  }
}

void FighterMoveController2D::CheckMapCollider() {
  const StageBounds* map = mapInfo.Get();
  if (map == nullptr) return;
  const engine::Vector3 p = transform()->position() + engine::Vector3(colliderOffset, 0);
  const float hw = colliderSize.x * 0.5f;
  const float hh = colliderSize.y * 0.5f;
  // With the floor at 0, a lower edge at 1 is contact and one at exactly 2 is not; an edge beneath
  // the floor gives a negative gap and also counts. A fighter resting 20 above the floor is
  // grounded only if half of colliderSize.y minus colliderOffset.y exceeds 18.
  if ((p.y - hh) - map->MoveBottom() < checkMapValue) collisionState.below = true;
  if (map->MoveTop() - (p.y + hh) < checkMapValue) collisionState.above = true;
  if ((p.x - hw) - map->MoveLeft() < checkMapValue) collisionState.left = true;
  if (map->MoveRight() - (p.x + hw) < checkMapValue) collisionState.right = true;
}

void FighterMoveController2D::ClipHorizontal(float& dx) const {
  const StageBounds* map = mapInfo.Get();
  const engine::BoxCollider2D* box = bodyBoxCollider.Get();
  if (map == nullptr) return;
  const float halfWidth = box != nullptr ? box->size().x * 0.5f : 0.0f;
  const float x = transform()->position().x;
  if (dx <= 0) {
    const float edge = x - halfWidth;
    // With the left side at 0, x 50 and half width 20, a dx of -50 becomes -30. If the edge is
    // already outside, at -5, a dx of -1 becomes 5 and brings the body back in.
    if (edge + dx < map->MoveLeft()) dx = map->MoveLeft() - edge;
  } else {
    const float edge = x + halfWidth;
    if (edge + dx > map->MoveRight()) dx = map->MoveRight() - edge;
  }
}

void FighterMoveController2D::ClipVertical(float& dy) const {
  const StageBounds* map = mapInfo.Get();
  const engine::BoxCollider2D* box = bodyBoxCollider.Get();
  if (map == nullptr) return;
  const float y = transform()->position().y;
  if (dy <= 0) {
    const float edge = y - kFootDepth;
    if (edge + dy < map->MoveBottom()) dy = map->MoveBottom() - edge;
  } else {
    // The top of the body box wherever it sits on the fighter, so no part of the body rises
    // past the limit (the box is not always centred on the position).
    const float edge = box != nullptr ? box->bounds().max.y : y;
    if (edge + dy > map->MoveTop()) dy = map->MoveTop() - edge;
  }
}

void FighterMoveController2D::Apply(const engine::Vector2& delta) {
  engine::Transform* root = transform();
  root->SetPosition(root->position() + engine::Vector3{delta.x, delta.y, 0});
  const float dt = engine::Time::deltaTime();
  // Velocity comes from the trimmed displacement, so pushing against a wall reads as 0. A frame of
  // zero length keeps the previous value.
  if (dt > 0) velocity = delta / dt;
}

void FighterMoveController2D::Move(const engine::Vector2& deltaMovement) {
  engine::Vector2 delta = deltaMovement;
  // An axis without movement is skipped, because clipping a 0 could still shift a body that is
  // past the edge.
  if (delta.x != 0) ClipHorizontal(delta.x);
  if (delta.y != 0) ClipVertical(delta.y);
  Apply(delta);
}

void FighterMoveController2D::MoveATK(const engine::Vector2& deltaMovement) {
  engine::Vector2 delta = deltaMovement;
  if (delta.x != 0) ClipHorizontal(delta.x);
  if (delta.y != 0) ClipVertical(delta.y);
  if (delta.x != 0 || delta.y != 0) {
    const float len = glm::length(delta);
    const engine::BoxCollider2D* box = bodyBoxCollider.Get();
    const float hw = box != nullptr ? box->size().x * 0.5f : 0.0f;
    const engine::Vector3 p = transform()->position();
    const engine::Vector2 origin{p.x, p.y};
    // The ray starts at the position, so it is lengthened by the half width to cover what the
    // body's front will reach.
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast(origin, delta / len, len + hw, EnemyMask);
    if (hit) {
      const float d = glm::length(hit.point - origin);
      // For a delta of (30, 0), half width 10 and a hit 25 away, the factor is (25 - 10) / 30 =
      // 0.5, so the fighter moves 15 and its front stops at the hit.
      delta = d <= hw ? engine::Vector2{0, 0} : delta * ((d - hw) / len);
    }
  }
  Apply(delta);
}

void FighterMoveController2D::Nudge(float dx) {
  if (dx == 0) return;
  ClipHorizontal(dx);
  engine::Transform* root = transform();
  root->SetPosition(root->position() + engine::Vector3{dx, 0, 0});
}

engine::Vector3 FighterMoveController2D::CalDashPosition(const engine::Vector2& direction) const {
  engine::Vector3 p = transform()->position();
  const float len = glm::length(direction);
  // A zero direction has no unit vector, so the target is then the current position. Direction (3,
  // 4) has length 5 and adds (120, 160).
  if (len > 0) {
    p.x += direction.x / len * dashDistance;
    p.y += direction.y / len * dashDistance;
  }
  if (const StageBounds* map = mapInfo.Get()) {
    // The clamp applies to the position alone, without the body's half width, so the target can
    // lie closer to a side than Move would let the fighter go.
    p.x = std::clamp(p.x, map->MoveLeft(), map->MoveRight());
    p.y = std::clamp(p.y, map->MoveBottom(), map->MoveTop());
  }
  return p;
}

engine::Vector3 FighterMoveController2D::CalDashAtkPosition(Direction dashDirection) {
  engine::Vector2 dir = DashOffsetDirection(dashDirection);
  const float len = glm::length(dir);
  dir = len > 0 ? dir / len : engine::Vector2{1, 0};
  engine::Transform* point = _dashPoint.Get();
  if (point == nullptr) {
    const engine::Vector3 p = transform()->position();
    return {p.x + dir.x * dashWidth, p.y + dir.y * dashWidth, p.z};
  }
  // Set locally and read back in world space: LEFT_UP gives about (-10.6, 10.6), and a mirrored
  // parent turns the x to the other side. The fallback above has no parent to mirror it.
  point->SetLocalPosition({dir.x * dashWidth, dir.y * dashWidth, 0});
  return point->position();
}
