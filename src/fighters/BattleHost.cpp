/*
 * Provides one shared NoBattle, built on the first call to I().
 */
#include "fighters/BattleHost.h"

NoBattle& NoBattle::I() {
  static NoBattle none;
  return none;
}
