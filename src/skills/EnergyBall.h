#pragma once
// A ki ball like BigBang without the swell on release; it keeps flying while it swells away.

#include "skills/ExplodingTechnique.h"

class EnergyBall : public ExplodingTechnique {
 public:
  float startScale = 0.1f;
  float endScale = 1;
  float scaleTime = 1;

  void InitSkill(BaseCharacter* owner_, bool isActive_) override;
  void GetDestroy() override { SwellAndReturn(); }
  std::string_view KindName() const override { return "EnergyBall"; }

 protected:
  engine::Vector3 StrikeDirection(const engine::Vector3& toFighter) const override;
};
