#pragma once
// A flying fist: four strikes and a final blow, after which it flies on harmlessly until its life
// ends.

#include "skills/AreaTechnique.h"

class DragonPunch : public AreaTechnique {
 public:
  engine::Vector3 moveDirection{1, 0, 0};
  // Hit tests are still made.
  bool checkHitFlag = true;

  void InitSkill(BaseCharacter* owner_, bool isActive_) override;
  void GetDestroy() override { ReturnToPool(); }
  std::string_view KindName() const override { return "DragonPunch"; }

 protected:
  engine::Vector3 MoveDirection() const override { return moveDirection; }
  bool ChecksHits() const override { return checkHitFlag; }
  void StrikeFighter(BaseCharacter* fighter, const engine::Vector3& contact) override;
};
