#pragma once
// A large ki ball: it grows into place at launch, swells again on release, strikes four times and
// explodes on the last strike.

#include "skills/ExplodingTechnique.h"

class BigBang : public ExplodingTechnique {
 public:
  float startScale = 0.1f;
  float startScaleTime = 1;
  float moveScale = 1;

  void InitSkill(BaseCharacter* owner_, bool isActive_) override;
  void OnActiveSkill(bool isActive_) override;
  void GetDestroy() override;
  std::string_view KindName() const override { return "BigBang"; }

 protected:
  // Not normalised: the push grows with the distance.
  engine::Vector3 StrikeDirection(const engine::Vector3& toFighter) const override { return toFighter; }
};
