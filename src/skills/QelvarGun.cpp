#include "skills/QelvarGun.h"

void QelvarGun::ReadSpriteWidths() {
  midSprWidth = SpriteWidth(midPoint.Get());
}

void QelvarGun::ResetForLaunch() {
  WaitForGetPower = false;
  currentDistance = startDistance;
}

void QelvarGun::MeetBeam(BaseSkill* /*other*/) {
  // It stops where it is; the other beam finds this one in its own hit test.
  StartPowerSequence();
}
