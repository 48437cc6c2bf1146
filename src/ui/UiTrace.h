#pragma once
// Screen and dialog records for the run's trace, through the same sink as the battle's records
// (nothing is built unless a sink is installed). Records carry "event", "frame" and "time":
//   {"event": "view", "view": "SettingView", "from": "MenuView", "back": false}
//      (one per switch request; "from" is the view current at that moment, NONE when there is none,
//      and "back" tells a step back through the history)
//   {"event": "view", "group": "InGameViewGroup"}          (the set of views was replaced)
//   {"event": "dialog", "dialog": "YesNoDialog", "what": "show" | "hide", "stack": 2}
//      ("stack": how many dialogs are listed afterwards)

#include <cstddef>

#include "data/ViewIndex.h"
#include "ui/DialogIndex.h"

namespace ui_trace {

void ViewSwitch(ViewIndex to, ViewIndex from, bool back);
void ViewGroupChange(ViewGroupIndex group);
void DialogShown(DialogIndex dialog, std::size_t stack);
void DialogHidden(DialogIndex dialog, std::size_t stack);

}  // namespace ui_trace
