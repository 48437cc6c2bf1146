#pragma once
// The normal ki blast: flies where the launcher placed it, speeding up as it goes.

#include "skills/SmallKiBlast.h"

class KiBlast : public SmallKiBlast {
 public:
  // Units per second squared.
  float acc = 10;

  std::string_view KindName() const override { return "KiBlast"; }

 protected:
  void _Update() override { Fly(acc); }
  HitDataIndexName HitIndex() const override { return HitDataIndexName::NORMAL_MOVE; }
  bool TurnsHitEffect() const override { return true; }
};
