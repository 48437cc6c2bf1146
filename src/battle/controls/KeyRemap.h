#pragma once
// The player's own keys and pad buttons for the fight's actions, over the defaults of
// content/Settings/Input.json. Binding a key or pad button another action already uses swaps the
// two (that action takes over the old one), so no input ever does two things; a key the stick's
// directions use, and the pause (Escape, the pad's Start), are refused. Stored in the preferences ("InputBindings": only the actions that
// differ from the defaults); a damaged entry gives the defaults (logged).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/input/Gamepad.h"
#include "engine/input/InputBindings.h"
#include "engine/input/KeyCode.h"

struct RemapAction {
  const char* button;  // the kit's button name
  const char* label;   // as the remap screen names it
};

// The actions the player may rebind, in the screen's order.
const std::vector<RemapAction>& RemapActions();
std::string_view RemapLabel(std::string_view button);

struct RemapResult {
  bool done = false;
  // The other action that held the input and now has the old one; empty when none did.
  std::string swappedWith;
  // Why it was refused (done false), or what was swapped, as the screen says it.
  std::string message;
};

class KeyRemap {
 public:
  static constexpr const char* kPrefsKey = "InputBindings";

  // `action`'s first key becomes `key`.
  static RemapResult BindKey(engine::InputBindings& bindings, std::string_view action, engine::KeyCode key);
  // `action`'s first pad button becomes `button`.
  static RemapResult BindPad(engine::InputBindings& bindings, std::string_view action,
                             engine::GamepadButton button);
  // The action whose keys hold `key`, or empty.
  static std::string KeyOwner(const engine::InputBindings& bindings, engine::KeyCode key);
  static std::string PadOwner(const engine::InputBindings& bindings, engine::GamepadButton button);

  // The actions whose keys or pad buttons differ from `defaults`:
  // {"ATK": {"keys": ["H", "Keypad1"], "gamepadButtons": ["X"]}}.
  static nlohmann::json DiffFrom(const engine::InputBindings& bindings,
                                 const engine::InputBindings& defaults);
  // `defaults` with `diff` applied; nullopt for a diff of the wrong shape, an unknown action, key or
  // button, or one that binds an input twice.
  static std::optional<engine::InputBindings> Apply(const engine::InputBindings& defaults,
                                                    const nlohmann::json& diff);

  static engine::InputBindings Stored(const engine::InputBindings& defaults);
  static void Store(const engine::InputBindings& bindings, const engine::InputBindings& defaults);
  // Back to the defaults (the stored entry goes).
  static void Reset();
};
