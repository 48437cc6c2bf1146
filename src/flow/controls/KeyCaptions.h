#pragma once
// The controls help's key caps are written with the standard keys ("J", "SPACE, L"); each part
// naming an action's standard first key is shown as that action's key now. Parts naming no
// rebindable action ("W A S D", "ESC", "TAP") stay as written.

#include <string>
#include <string_view>

#include "engine/input/InputBindings.h"

// A key as a cap shows it: "Space" is "SPACE".
std::string KeyCaption(engine::KeyCode key);

// `caption` (comma-separated parts) with each standard key of `defaults` shown as in `bindings`.
std::string RemappedCaption(std::string_view caption, const engine::InputBindings& defaults,
                            const engine::InputBindings& bindings);

// The player's keys now (the stored remap over content/Settings/Input.json); `standard`, when
// given, receives the standard ones.
engine::InputBindings PlayerBindings(engine::InputBindings* standard);
