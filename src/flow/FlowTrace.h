#pragma once
// Scene-flow records for the run's trace, through the battle trace's sink (nothing is built unless
// a sink is installed). Records carry "event", "frame" and "time":
//   {"event": "scene", "scene": "EmptyScene", "what": "loaded", "direction": "MENU_TO_INGAME"}
//      (one per scene load; "direction" only for the empty scene)
//   {"event": "save", "key": "SAVE_GAME_DATA"}        (one per write that reached the store)
//   {"event": "curtain", "curtain": "LoadMainMenu", "what": "raise" | "opaque" | "lower" | "hidden"}
//   {"event": "menu", "what": "interactive", "sinceStart": 1.23}
//      (the main menu takes input; "sinceStart": seconds of the process's clock since it started)

#include <string_view>

namespace engine {
class Engine;
}

namespace flow_trace {

// Sends scene and save records from now on (once per engine).
void Attach(engine::Engine& engine);
void Curtain(std::string_view curtain, std::string_view what);
void MenuInteractive(double sinceStart);

}  // namespace flow_trace
