#pragma once
// A flying disc: placed unreleased, it arms itself after activeTime unless its launcher releases
// it first, then cuts twice and flies on harmlessly.

#include "skills/AreaTechnique.h"

class KengZang : public AreaTechnique {
 public:
  float startScale = 0.1f;
  float endScale = 1;
  float scaleTime = 1;
  float activeTime = 5;
  // Hit tests are still made.
  bool checkHitFlag = true;

  // Always placed unreleased, whatever the launcher asks.
  void InitSkill(BaseCharacter* owner_, bool isActive_) override;
  void GetDestroy() override;
  std::string_view KindName() const override { return "KengZang"; }

 protected:
  bool ChecksHits() const override { return checkHitFlag; }
  void WaitForRelease() override;
  bool StoppedByOwnTeamBall() const override { return false; }
  void StrikeFighter(BaseCharacter* fighter, const engine::Vector3& contact) override;
};
