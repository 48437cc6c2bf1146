#pragma once
// The standard beam: its length starts at muzzle plus head, the stretched body fills the rest. It
// stops for the whole of an undecided struggle, meets the other beam halfway and pulls it into
// the struggle, shows its clash look while struggling or broken, and a big blast or a technique
// can break it.

#include "engine/core/GameObject.h"
#include "skills/BeamSkill.h"

class EnergyBeam : public BeamSkill {
 public:
  // Shown while the beam struggles or is broken.
  engine::Ref<engine::GameObject> BEAM_FIGHT_OBJ;
  float startSprWidth = 0;
  float endSprWidth = 0;
  float offsetWidth = 0;

  std::string_view KindName() const override { return "EnergyBeam"; }
  void StartBeamFight(BaseSkill* opUltimateSkill, const engine::Vector3& fightPoint) override;
  void SpecialHitBeam() override;

  // How long a broken beam shows its clash look before it is squashed.
  static constexpr float kBrokenShowTime = 1.0f;

 protected:
  void ReadSpriteWidths() override;
  void ResetForLaunch() override;
  float BodyLength(float d) const override { return d - offsetWidth; }
  bool IsFrozen() const override { return endSkill || (isStartedPowerFight && !isEndPowerFight); }
  float RetreatLimit() const override { return startSprWidth; }
  bool BeamsShieldFighters() const override { return true; }
  float FinalBlowWait() const override { return 0.1f; }
  void MeetBeam(BaseSkill* other) override;
  void OnPowerDrawStarts() override { ShowClash(true); }

 private:
  void ShowClash(bool shown);
  // Sets the length to reach `point` (plus the overlap) and draws.
  void ReachTo(const engine::Vector3& point);
  engine::Coroutine Broken();
};
