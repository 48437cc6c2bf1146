/*
 * Scales the ball at three moments: launch, release and end.
 */
#include "skills/BigBang.h"

#include "engine/tween/Tween.h"

namespace {
constexpr float kReleaseSwellTime = 0.5f;
}

void BigBang::InitSkill(BaseCharacter* owner_, bool isActive_) {
  ExplodingTechnique::InitSkill(owner_, isActive_);
  GrowTowardOpponent(0, startScale, startScaleTime);
}

void BigBang::OnActiveSkill(bool isActive_) {
  if (isActive_) ScaleTo(moveScale, kReleaseSwellTime, engine::Ease::InOutQuint);
  ExplodingTechnique::OnActiveSkill(isActive_);
}

void BigBang::GetDestroy() {
  // Set before the swell-away begins; EnergyBall leaves it out and keeps flying meanwhile.
  endSkill = true;
  SwellAndReturn();
}
