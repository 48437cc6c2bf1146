/*
 * Translates written key captions into the keys the player has now. RemappedCaption splits a
 * caption at its commas and looks each part up among the standard bindings, then shows the same
 * action's current key. PlayerBindings supplies both sets.
 */
#include "flow/controls/KeyCaptions.h"

#include <cctype>

#include "battle/controls/KeyRemap.h"
#include "engine/input/TouchControls.h"
#include "engine/resources/Resources.h"

namespace {

std::string Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ')
    s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ')
    s.remove_suffix(1);
  return std::string(s);
}

const engine::ButtonBindings* Named(const engine::InputBindings& bindings, std::string_view name) {
  for (const engine::ButtonBindings& b : bindings.buttons) {
    if (b.name == name) return &b;
  }
  return nullptr;
}

// The part as the action owning it shows it now; the part itself when no action owns it.
std::string Remapped(const std::string& part, const engine::InputBindings& defaults,
                     const engine::InputBindings& bindings) {
  for (const engine::ButtonBindings& standard : defaults.buttons) {
    // Only an action's first standard key is compared, and the first action that matches decides.
    if (standard.keys.empty() || KeyCaption(standard.keys.front()) != part) continue;
    const engine::ButtonBindings* now = Named(bindings, standard.name);
    // The action exists but has no key now, which shows as a dash, not as the old key.
    if (now == nullptr || now->keys.empty()) return "-";
    return KeyCaption(now->keys.front());
  }
  return part;
}

}  // namespace

std::string KeyCaption(engine::KeyCode key) {
  std::string out(engine::KeyCodeName(key));
  // The cast to unsigned char is needed because toupper is undefined for negative char values.
  for (char& c : out)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string RemappedCaption(std::string_view caption, const engine::InputBindings& defaults,
                            const engine::InputBindings& bindings) {
  std::string out;
  std::size_t start = 0;
  // With SPACE's action moved to K and L's left without a key, "SPACE, L" splits into "SPACE" and
  // " L", is trimmed, and comes out as "K, -".
  while (start <= caption.size()) {
    const std::size_t comma = caption.find(',', start);
    const std::size_t end = comma == std::string_view::npos ? caption.size() : comma;
    if (start > 0) out += ", ";
    out += Remapped(Trim(caption.substr(start, end - start)), defaults, bindings);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return out;
}

engine::InputBindings PlayerBindings(engine::InputBindings* standard) {
  engine::InputBindings defaults;
  const engine::TouchControls& kit = engine::TouchControls::Current();
  if (auto loaded =
          engine::InputBindings::LoadFile(engine::Resources::Root() / "Settings" / "Input.json", kit.names()))
    defaults = std::move(*loaded);
  engine::InputBindings now = KeyRemap::Stored(defaults);
  // Moved out only after Stored has read the defaults.
  if (standard != nullptr) *standard = std::move(defaults);
  return now;
}
