#pragma once
// The ki balls among the area techniques (BigBang, EnergyBall): four strikes, then an explosion
// that swells the ball and lands the final strike when the swell is over.

#include "skills/AreaTechnique.h"

class ExplodingTechnique : public AreaTechnique {
 public:
  float explosionScale = 1.5f;
  float explosionScaleTime = 0.3f;

 protected:
  void StrikeFighter(BaseCharacter* fighter, const engine::Vector3& contact) override;
  void EndAfterClash() override { GetDestroy(); }

  // The attack direction of the first strikes, from the vector to the fighter.
  virtual engine::Vector3 StrikeDirection(const engine::Vector3& toFighter) const = 0;
  // Swells to explosionScale, then returns to the pool.
  void SwellAndReturn();

 private:
  void Explode(BaseCharacter* fighter, const engine::Vector3& contact);

  // The final strike waiting for the swell to end.
  engine::Ref<BaseCharacter> explodeVictim_;
  engine::Vector3 explodeContact_{0};
};
