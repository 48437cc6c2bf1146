#pragma once
// A large ki blast that ploughs through: it tests its whole box each frame, wipes out opposing
// ki blasts in its way, strikes a fighter four times while slowing to a crawl and then once more
// with a final hit, and crashes into beams and ki balls, where it shows its explosion for a
// second before it goes.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "skills/BaseSkill.h"

class BigKiblast : public BaseSkill {
 public:
  // Normal strikes before the final one, and the spacing of the strikes.
  static constexpr int kNormalHits = 4;
  static constexpr float kNormalHitSpacing = 0.15f;
  static constexpr float kFinalHitSpacing = 0.1f;
  // Speed after the first strike, and how long the explosion shows after a crash.
  static constexpr float kStruckSpeed = 30;
  static constexpr float kCrashShowTime = 1;

  engine::Transform* m_Trans = nullptr;
  // Its size is the box tested each frame; the object's own collider unless the template says.
  engine::Ref<engine::BoxCollider2D> boxCollider2D;
  float moveSpeed = 500;
  float lifeTime = 5;
  float runTime = 0;
  float currentSpd = 500;
  // The explosion look, shown once the blast strikes.
  engine::Ref<engine::GameObject> COLLISION_OBJ;
  // Game time of the last strike on a fighter, and the strikes dealt.
  double lastHitTime = 0;  // game seconds; double, so the spacing does not depend on how long the run is
  int hitTime = 0;
  const HitData* hitNormal = nullptr;
  const HitData* hitEnd = nullptr;

  void InitSkill(BaseCharacter* owner_, bool isActive_) override;
  void GetDestroy() override;
  std::string_view KindName() const override { return "BigKiblast"; }

 protected:
  void Awake() override;
  void _Update() override;

 private:
  void HitTest();
  // Handles one collider found by the box; false once the blast has ended.
  bool Touch(engine::BoxCollider2D* collider);
  void StrikeFighter(BaseCharacter* victim, const engine::BoxCollider2D* collider);
  // Stopped by a beam or a ball: shows the explosion, then goes after kCrashShowTime.
  void StrikeEnding(const BaseSkill& crashedInto);
  void ShowExplosion(bool show);
};
