#pragma once
// A speeding ki blast aimed at the opponent, its aim point moved up or down by a random amount so
// that a volley of them spreads.

#include "skills/SmallKiBlast.h"

class KiBlastVorlax : public SmallKiBlast {
 public:
  // Units per second squared.
  float acc = 10;
  // Largest vertical offset of the aim point from the opponent's position.
  static constexpr float kAimSpread = 10;

  // Aims once per launch.
  void InitSkill(BaseCharacter* owner_, bool isActive_) override;
  std::string_view KindName() const override { return "KiBlastVorlax"; }

 protected:
  void _Update() override { Fly(acc); }
  HitDataIndexName HitIndex() const override { return HitDataIndexName::SPECIAL_SKILL_END; }
};
