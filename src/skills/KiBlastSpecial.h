#pragma once
// A ki blast that grows from startScale to endScale while it waits where it was placed, then,
// once released, flies at constant speed at the opponent.

#include "skills/SmallKiBlast.h"

class KiBlastSpecial : public SmallKiBlast {
 public:
  float startScale = 0.1f;
  float endScale = 1;
  // Seconds the growth takes.
  float scaleTime = 1;

  // Starts the growth and aims at the opponent.
  void InitSkill(BaseCharacter* owner_, bool isActive_) override;
  // Aims at the opponent again before it lets go.
  void OnActiveSkill(bool isActive_) override;
  std::string_view KindName() const override { return "KiBlastSpecial"; }

 protected:
  void _Update() override;
  void OnDespawned(engine::SpawnPool& pool) override;
  HitDataIndexName HitIndex() const override { return HitDataIndexName::SPECIAL_SKILL_END; }

 private:
  void AimAtOpponent();
};
