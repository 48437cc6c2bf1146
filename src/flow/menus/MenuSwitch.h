#pragma once
// Menu screens change behind the view curtain: the curtain rises, the switch happens once it is
// opaque, and the new screen lowers it when it has walked in.

#include "data/ViewIndex.h"
#include "ui/UI2D.h"

namespace menu_switch {

// Raises the view curtain, then switches to `view` (pushing the current screen on the history).
void To(ViewIndex view);
// Raises the view curtain, then clears the history and switches to `view`.
void ClearedTo(ViewIndex view);
// The new screen has walked in: lower the curtain.
void Arrived();
// Shows one menu scenery behind the views, when the menu scene has them.
void Scenery(UI2D ui);

}  // namespace menu_switch
