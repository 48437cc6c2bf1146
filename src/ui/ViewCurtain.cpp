/*
 * Holds the one installed curtain and passes screen changes through it, or runs them directly when
 * it is empty.
 */
#include "ui/ViewCurtain.h"

#include <utility>

namespace view_curtain {
namespace {
Raiser& Installed() {
  static Raiser raiser;
  return raiser;
}
}  // namespace

void Behind(Action action) {
  if (!action) return;
  if (const Raiser& raiser = Installed()) {
    raiser(std::move(action));
  } else {
    action();
  }
}

void SetRaiser(Raiser raiser) {
  Installed() = std::move(raiser);
}

}  // namespace view_curtain
