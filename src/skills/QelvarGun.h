#pragma once
// A beam with a fixed start length that is also its retreat limit. It keeps testing hits during a
// struggle (frozen only while its own power is drawn), strikes fighters even while it touches
// another beam, gives the final blow right after the fifth strike, joins a struggle only through
// its own hit test and cannot be broken.

#include "skills/BeamSkill.h"

class QelvarGun : public BeamSkill {
 public:
  // Length at launch and the retreat limit.
  float startDistance = 0;
  // Taken off the length when the body is stretched.
  float midPadding = 0;
  // Frozen while its own power is being drawn.
  bool WaitForGetPower = false;

  std::string_view KindName() const override { return "QelvarGun"; }

 protected:
  void ReadSpriteWidths() override;
  void ResetForLaunch() override;
  float BodyLength(float d) const override { return d - midPadding; }
  bool IsFrozen() const override { return endSkill || WaitForGetPower; }
  float RetreatLimit() const override { return startDistance; }
  bool BeamsShieldFighters() const override { return false; }
  float FinalBlowWait() const override { return -1.0f; }
  void MeetBeam(BaseSkill* other) override;
  void OnPowerDrawStarts() override { WaitForGetPower = true; }
  void OnPowerDrawn() override { WaitForGetPower = false; }
};
