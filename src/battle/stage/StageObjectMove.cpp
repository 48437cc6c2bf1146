/*
 * Steps a prop's local x by speed times frame time and wraps it back to its start.
 */
#include "battle/stage/StageObjectMove.h"

#include "engine/core/Time.h"

void StageObjectMove::Awake() {
  _trans = transform();
}

void StageObjectMove::Update() {
  engine::Transform* t = _trans.Get();
  if (t == nullptr || (moveDirection != Direction::LEFT && moveDirection != Direction::RIGHT)) return;
  engine::Vector3 p = t->localPosition();
  const float step = engine::Time::deltaTime() * moveSpeed;
  if (moveDirection == Direction::LEFT) {
    // The jump comes one update after x reaches or passes endPosition, which allows an overshoot
    // of under one step.
    p.x = p.x > endPosition ? p.x - step : startPosition;
  } else {
    p.x = p.x < endPosition ? p.x + step : startPosition;
  }
  t->SetLocalPosition(p);
}
