/*
 * Rebinds the fight's actions inside an engine::InputBindings and keeps the outcome in the
 * preferences as a JSON difference from the defaults. BindKey and BindPad both run the Bind
 * template, which edits the caller's bindings in place; nothing lasts until Store writes what
 * DiffFrom yields. Stored reads that text back, and Apply rebuilds full bindings from a copy of
 * the defaults, checking names and inputs again because the text may be damaged. The table in
 * RemapActions decides which actions may change and which the duplicate check covers.
 */
#include "battle/controls/KeyRemap.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

engine::ButtonBindings* FindButton(engine::InputBindings& b, std::string_view name) {
  for (engine::ButtonBindings& button : b.buttons) {
    if (button.name == name) return &button;
  }
  return nullptr;
}

const engine::ButtonBindings* FindButton(const engine::InputBindings& b, std::string_view name) {
  // Shares the search above; the cast serves only that call, and the result is const again, so
  // nothing is written through it.
  return FindButton(const_cast<engine::InputBindings&>(b), name);
}

bool Rebindable(std::string_view name) {
  for (const RemapAction& a : RemapActions()) {
    if (a.button == name) return true;
  }
  return false;
}

// The pause belongs to Escape and the pad's Start whatever the bindings say.
bool Pauses(engine::KeyCode key) {
  return key == engine::KeyCode::Escape;
}

bool Pauses(engine::GamepadButton button) {
  return button == engine::GamepadButton::Start;
}

bool MovesWith(const engine::InputBindings& b, engine::KeyCode key) {
  for (const engine::AxisBindings& axis : b.axes) {
    for (const engine::KeyPairBinding& pair : axis.keys) {
      if (pair.negative == key || pair.positive == key) return true;
    }
  }
  return false;
}

bool MovesWith(const engine::InputBindings& b, engine::GamepadButton button) {
  for (const engine::AxisBindings& axis : b.axes) {
    for (const engine::GamepadButtonPairBinding& pair : axis.gamepadButtons) {
      if (pair.negative == button || pair.positive == button) return true;
    }
  }
  return false;
}

// Puts `input` first in `action`'s list of `T`; the action that held it gets the old first one in
// its place (or loses it when `action` had none). Shared by keys and pad buttons.
template <typename T>
RemapResult Bind(engine::InputBindings& bindings, std::string_view action, T input,
                 std::vector<T> engine::ButtonBindings::*list, std::string_view inputName) {
  RemapResult result;
  engine::ButtonBindings* target = FindButton(bindings, action);
  // The refusals all come before the first edit, so a result with `done` false leaves the bindings
  // as they were.
  if (target == nullptr || !Rebindable(action)) {
    result.message = fmt::format("{} cannot be changed", action);
    return result;
  }
  if (Pauses(input)) {
    result.message = fmt::format("{} pauses the fight; pick another", inputName);
    return result;
  }
  if (MovesWith(bindings, input)) {
    result.message = fmt::format("{} moves the fighter; pick another", inputName);
    return result;
  }
  std::vector<T>& mine = target->*list;
  const bool hadOne = !mine.empty();
  // With an empty list `old` is only a filler, and `hadOne` guards each use of it.
  const T old = hadOne ? mine.front() : input;
  if (hadOne && old == input) {
    result.done = true;
    return result;
  }
  // With own keys [H, K] and input K the list becomes [K, H]: exchanging the two keeps both, and
  // no other action is touched.
  if (auto own = std::find(mine.begin(), mine.end(), input); own != mine.end()) {
    // Already one of this action's own: it comes first.
    std::iter_swap(mine.begin(), own);
    result.done = true;
    return result;
  }
  for (engine::ButtonBindings& other : bindings.buttons) {
    // Buttons outside RemapActions are left alone, so one of them may go on sharing `input`.
    if (&other == target || !Rebindable(other.name)) continue;
    std::vector<T>& theirs = other.*list;
    auto it = std::find(theirs.begin(), theirs.end(), input);
    if (it == theirs.end()) continue;
    // With Attack on [H] and Block on [J], giving J to Attack leaves Block on [H]. Had Block been
    // on [J, H], J would be erased instead, so that H is not listed twice.
    if (hadOne && std::find(theirs.begin(), theirs.end(), old) == theirs.end()) {
      *it = old;
    } else {
      theirs.erase(it);
    }
    result.swappedWith = other.name;
  }
  if (mine.empty()) {
    mine.push_back(input);
  } else {
    // Only the first entry is replaced; alternates behind it stay.
    mine.front() = input;
  }
  result.done = true;
  result.message = result.swappedWith.empty()
                       ? std::string()
                       : fmt::format("{} was on {}: swapped", inputName, RemapLabel(result.swappedWith));
  return result;
}

}  // namespace

const std::vector<RemapAction>& RemapActions() {
  static const std::vector<RemapAction> actions{
      {"ATK", "Attack"},
      {"BLOCK", "Block"},
      {"KI", "Ki blast"},
      {"TELEPORT", "Teleport"},
      {"CHARGE", "Charge"},
      {"SPECIAL", "Special"},
      {"TRANSFORM_POWER", "Transform"},
  };
  return actions;
}

std::string_view RemapLabel(std::string_view button) {
  for (const RemapAction& a : RemapActions()) {
    if (a.button == button) return a.label;
  }
  // An unknown name comes back as the caller's own view, so the string behind it must outlive the
  // result.
  return button;
}

RemapResult KeyRemap::BindKey(engine::InputBindings& bindings, std::string_view action, engine::KeyCode key) {
  return Bind(bindings, action, key, &engine::ButtonBindings::keys, engine::KeyCodeName(key));
}

RemapResult KeyRemap::BindPad(engine::InputBindings& bindings, std::string_view action,
                              engine::GamepadButton button) {
  return Bind(bindings, action, button, &engine::ButtonBindings::gamepadButtons,
              engine::GamepadButtonName(button));
}

// Searches every button, rebindable or not, and gives the first in list order when several hold
// the key.
std::string KeyRemap::KeyOwner(const engine::InputBindings& bindings, engine::KeyCode key) {
  for (const engine::ButtonBindings& b : bindings.buttons) {
    if (std::find(b.keys.begin(), b.keys.end(), key) != b.keys.end()) return b.name;
  }
  return {};
}

std::string KeyRemap::PadOwner(const engine::InputBindings& bindings, engine::GamepadButton button) {
  for (const engine::ButtonBindings& b : bindings.buttons) {
    if (std::find(b.gamepadButtons.begin(), b.gamepadButtons.end(), button) != b.gamepadButtons.end())
      return b.name;
  }
  return {};
}

nlohmann::json KeyRemap::DiffFrom(const engine::InputBindings& bindings,
                                  const engine::InputBindings& defaults) {
  nlohmann::json diff = nlohmann::json::object();
  for (const engine::ButtonBindings& b : bindings.buttons) {
    const engine::ButtonBindings* d = FindButton(defaults, b.name);
    // Order counts here, so the same keys with a different one first are stored too. An entry
    // carries both lists whole even when one changed.
    if (d != nullptr && d->keys == b.keys && d->gamepadButtons == b.gamepadButtons) continue;
    nlohmann::json keys = nlohmann::json::array();
    for (engine::KeyCode k : b.keys)
      keys.push_back(engine::KeyCodeName(k));
    nlohmann::json pads = nlohmann::json::array();
    for (engine::GamepadButton p : b.gamepadButtons)
      pads.push_back(engine::GamepadButtonName(p));
    diff[b.name] = {{"keys", keys}, {"gamepadButtons", pads}};
  }
  return diff;
}

std::optional<engine::InputBindings> KeyRemap::Apply(const engine::InputBindings& defaults,
                                                     const nlohmann::json& diff) {
  if (!diff.is_object()) return std::nullopt;
  // Edits go to a copy, so a refusal halfway through never hands out half-applied bindings.
  engine::InputBindings out = defaults;
  for (const auto& [name, entry] : diff.items()) {
    engine::ButtonBindings* b = FindButton(out, name);
    if (b == nullptr || !Rebindable(name) || !entry.is_object()) return std::nullopt;
    for (const auto& [field, list] : entry.items()) {
      if (!list.is_array()) return std::nullopt;
      if (field == "keys") {
        // The stored list replaces the default one instead of adding to it; an empty array leaves
        // the action without a key.
        b->keys.clear();
        for (const auto& k : list) {
          const auto key = k.is_string() ? engine::ParseKeyCode(k.get<std::string>()) : std::nullopt;
          if (!key) return std::nullopt;
          b->keys.push_back(*key);
        }
      } else if (field == "gamepadButtons") {
        b->gamepadButtons.clear();
        for (const auto& p : list) {
          const auto pad = p.is_string() ? engine::ParseGamepadButton(p.get<std::string>()) : std::nullopt;
          if (!pad) return std::nullopt;
          b->gamepadButtons.push_back(*pad);
        }
      } else {
        return std::nullopt;
      }
    }
  }
  // No key and no pad button may do two of the actions one may rebind.
  std::set<engine::KeyCode> keys;
  std::set<engine::GamepadButton> pads;
  // This has to wait until all entries are in. A swap is two entries, say ATK [J] and BLOCK [H],
  // and after the first alone J would still be on both. An input listed twice within one action is
  // refused as well.
  for (const RemapAction& a : RemapActions()) {
    const engine::ButtonBindings* b = FindButton(out, a.button);
    if (b == nullptr) continue;
    for (engine::KeyCode k : b->keys) {
      if (!keys.insert(k).second || MovesWith(out, k)) return std::nullopt;
    }
    for (engine::GamepadButton p : b->gamepadButtons) {
      if (!pads.insert(p).second) return std::nullopt;
    }
  }
  return out;
}

engine::InputBindings KeyRemap::Stored(const engine::InputBindings& defaults) {
  const std::string text = engine::PlayerPrefs::GetString(kPrefsKey);
  // Empty text means no changes, so it skips the warning below.
  if (text.empty()) return defaults;
  // The `false` turns off parse exceptions: broken text becomes a discarded value, which is not an
  // object, so Apply refuses it like any other wrong shape.
  if (auto bindings = Apply(defaults, nlohmann::json::parse(text, nullptr, false))) return *bindings;
  engine::Log::Warning("key bindings: the stored bindings are damaged; using the defaults");
  return defaults;
}

void KeyRemap::Store(const engine::InputBindings& bindings, const engine::InputBindings& defaults) {
  // Bindings equal to the defaults are written as `{}`, which reads back as the defaults.
  engine::PlayerPrefs::SetString(kPrefsKey, DiffFrom(bindings, defaults).dump());
  engine::PlayerPrefs::Save();
}

// Touches only the preferences; bindings already in use keep their changes until the caller
// replaces them.
void KeyRemap::Reset() {
  engine::PlayerPrefs::DeleteKey(kPrefsKey);
  engine::PlayerPrefs::Save();
}
