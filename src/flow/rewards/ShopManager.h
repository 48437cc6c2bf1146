#pragma once
// The shop's game-wide presence; the shop's state lives with its screen.

#include "data/SingletonMono.h"

class ShopManager : public SingletonMono<ShopManager> {
 public:
  ShopManager() { SkipFrameCallbacks(); }
};
