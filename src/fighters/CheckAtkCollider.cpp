#include "fighters/CheckAtkCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "fighters/BaseCharacter.h"

void CheckAtkCollider::Awake() {
  _trans = engine::Ref<engine::Transform>(transform());
  boxCollider = engine::Ref<engine::BoxCollider2D>(GetComponent<engine::BoxCollider2D>());
  BaseCharacter* fighter = GetComponentInParent<BaseCharacter>();
  parent = engine::Ref<BaseCharacter>(fighter);
  if (opMask == 0 && fighter != nullptr) opMask = fighter->opMask;
}

void CheckAtkCollider::OnEnable() {
  isChecked = false;
}

void CheckAtkCollider::Update() {
  CheckHit();
}

void CheckAtkCollider::CheckHit() {
  if (isChecked) return;
  BaseCharacter* fighter = parent.Get();
  // A fallen fighter's box stays armed but strikes nobody. A paused one's still strikes: a
  // transformation or an ultimate freezing the battle must not let an active blow pass through.
  if (fighter == nullptr || fighter->IsDead()) return;
  const engine::BoxCollider2D* box = boxCollider.Get();
  if (box == nullptr) {
    if (!warnedNoBox_) {
      engine::Log::Error("attack box '{}' of '{}': no BoxCollider2D on the object", gameObject()->name(),
                         fighter->gameObject()->name());
      warnedNoBox_ = true;
    }
    return;
  }
  // The collider's world box: the object's position and z angle, with the mirror of the body.
  const engine::OrientedBox2D area = box->worldBox();
  const engine::RaycastHit2D hit =
      engine::Physics2D::BoxCast(area.center, area.size, area.angleDeg, engine::Vector2(0, 0), 0, opMask);
  if (!hit) return;
  fighter->HitOpponent(engine::Vector3(hit.point.x, hit.point.y, 0));
  isChecked = true;
}
