#pragma once
// Game-wide scratch values that outlive scene changes.

#include <cstdint>

#include "data/SingletonMono.h"

class GlobalData : public SingletonMono<GlobalData> {
 public:
  GlobalData() { SkipFrameCallbacks(); }

  // Warrior id the shop selects when it opens; 0 for none.
  std::int32_t char_id = 0;

 protected:
  void Awake() override;
};
