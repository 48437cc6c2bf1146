/*
 * Owns the one pause event, built when first asked for.
 */
#include "fighters/BattlePause.h"

engine::Event<bool>& BattlePauseEvent() {
  static engine::Event<bool> event;
  return event;
}
