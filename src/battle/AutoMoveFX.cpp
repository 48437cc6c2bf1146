/*
 * Awake caches the transform that Update moves, and Update does nothing while that reference is
 * empty.
 */
#include "battle/AutoMoveFX.h"

#include "engine/core/Time.h"

void AutoMoveFX::Awake() {
  m_trans = engine::Ref<engine::Transform>(transform());
}

void AutoMoveFX::Update() {
  if (engine::Transform* t = m_trans.Get()) t->Translate(moveDirection * speed * engine::Time::deltaTime());
}
